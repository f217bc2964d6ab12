#include "hydraulics/engine/section_geometry.h"

#include <array>
#include <cmath>
#include <numbers>

namespace pz {

namespace {

constexpr double kPi = std::numbers::pi;  // the program's PI, 4 arctan 1

// Ratios of flow area to full area and of wetted perimeter to full perimeter of the elliptical
// pipe at relative depths 0, 0.1, ..., 1.
constexpr std::array<double, 11> kEllipseArea{0,        0.039513, 0.131709, 0.244732, 0.369608, 0.5,
                                              0.630392, 0.755268, 0.868291, 0.960487, 1};
constexpr std::array<double, 11> kEllipsePerimeter{0,        0.471431, 0.640851, 0.752551, 0.831649, 0.888689,
                                                   0.930085, 0.959916, 0.981051, 0.994971, 1};

// Length of a bank of rise h and side slope z.
double bank(double h, double z) { return std::sqrt((h * z) * (h * z) + h * h); }

// Flow area and wetted perimeter of a circular section of radius r filled to y > 0; false, with
// both left as they were or set to 0, when it has no area.
bool circle_area(double r, double y, float& area, float& perimeter) {
    if (r <= 0) return false;
    double theta = 0;
    if (y >= 2 * r) {
        theta = 2 * kPi;
    } else {
        theta = 2 * ARCCOS(1 - y / r);
        // No surface width (2 r sin(theta / 2) <= 0): for theta in [0, 2 pi) that is theta = 0
        // with a finite radius (an infinite one gives a NaN width, which passes).
        if (theta == 0 && std::isfinite(r)) return false;
    }
    perimeter = static_cast<float>(theta * r);
    area = static_cast<float>(r * r / 2 * (theta - std::sin(theta)));
    if (perimeter <= 0) {
        area = perimeter = 0;
        return false;
    }
    return true;
}

// The same with the hydraulic radius.
bool circle(double r, double y, float& area, float& perimeter, float& radius) {
    if (!circle_area(r, y, area, perimeter)) return false;
    radius = area / perimeter;
    return true;
}

}  // namespace

double ARCCOS(double c) {
    if (c > -1 && c < 1) return std::atan(-c / std::sqrt(-c * c + 1)) + kPi / 2;
    if (c == -1) return kPi;
    return 0;  // c = 1, and outside the range
}

float SECTION_AREA(const Section& SECTION, float DEPTH) {
    float area = 0;
    float perimeter = 0;
    if (SECTION.kind == 0) {
        if (DEPTH > 0) circle_area(static_cast<double>(SECTION.HEIGHT) / 2, DEPTH, area, perimeter);
        return area;
    }
    float radius = 0;
    SECTION_GEOMETRY(SECTION, DEPTH, area, perimeter, radius);
    return area;
}

void SECTION_GEOMETRY(const Section& SECTION, float DEPTH, float& FLOW_AREA, float& WETTED_PERIMETER,
                      float& HYDRAULIC_RADIUS) {
    const int kind = SECTION.kind;
    const float WIDTH = SECTION.WIDTH;
    const float HEIGHT = SECTION.HEIGHT;
    const int DITCH_TYPE = SECTION.DITCH_TYPE;
    const double D0 = SECTION.DITCH_DIM[0], D1 = SECTION.DITCH_DIM[1], D2 = SECTION.DITCH_DIM[2],
                 D3 = SECTION.DITCH_DIM[3], D4 = SECTION.DITCH_DIM[4], D5 = SECTION.DITCH_DIM[5],
                 D6 = SECTION.DITCH_DIM[6];
    FLOW_AREA = WETTED_PERIMETER = HYDRAULIC_RADIUS = 0;
    const double y = DEPTH;
    if (!(y > 0)) return;

    switch (kind) {
    case 0:
        circle(static_cast<double>(HEIGHT) / 2, y, FLOW_AREA, WETTED_PERIMETER, HYDRAULIC_RADIUS);
        return;
    case 1: {
        if (!(HEIGHT > 0)) return;
        const float q = DEPTH / HEIGHT;
        const double full_area = kPi * (WIDTH / 2.0) * (HEIGHT / 2.0);
        const double full_perimeter = kPi * (static_cast<double>(WIDTH) + HEIGHT) / 2;
        if (q <= 0) return;
        double area = full_area;
        double perimeter = full_perimeter;
        if (q < 1) {
            const int i = static_cast<int>(10.0 * q);
            const double f = (q - i / 10.0) / 0.1;
            area = full_area * (kEllipseArea[i] + (kEllipseArea[i + 1] - kEllipseArea[i]) * f);
            perimeter = full_perimeter * (kEllipsePerimeter[i] + (kEllipsePerimeter[i + 1] - kEllipsePerimeter[i]) * f);
        }
        FLOW_AREA = static_cast<float>(area);
        WETTED_PERIMETER = static_cast<float>(perimeter);
        if (WETTED_PERIMETER <= 0) {
            FLOW_AREA = WETTED_PERIMETER = 0;
            return;
        }
        HYDRAULIC_RADIUS = FLOW_AREA / WETTED_PERIMETER;
        return;
    }
    case 2:
        break;
    default:
        return;
    }

    // Ditch shapes.
    double A = 0;
    double P = 0;
    auto trapezoid = [&](double z1, double bottom, double z2) {
        A = y * bottom + z1 * y * y / 2 + z2 * y * y / 2;
        P = bank(y, z1) + bottom + bank(y, z2);
    };
    switch (DITCH_TYPE) {
    case 0:
        trapezoid(D0, D1, D2);
        break;
    case 1:
        A = D1 * y * y / 2 + D0 * y * y / 2;
        P = bank(y, D1) + bank(y, D0);
        break;
    case 2:
        A = y * D0;
        P = 2 * y + D0;
        break;
    case 3:
        circle(D0, y, FLOW_AREA, WETTED_PERIMETER, HYDRAULIC_RADIUS);
        return;
    case 4:
        if (!(static_cast<float>(D4) < DEPTH)) {
            trapezoid(D0, D1, D2);
        } else {
            const double above = y - D4;
            A = D0 * y * y / 2 + y * D1 + D2 * D4 * D4 / 2 + above * above * D3 / 2 + above * D2 * D4;
            P = bank(y, D0) + D1 + bank(D4, D2) + bank(above, D3);
        }
        break;
    case 5: {
        A = y * D3;
        P = D3;
        if (static_cast<float>(D2) < DEPTH) {
            const double above = y - D2;
            A += D1 * D2 * D2 / 2 + D0 * above * above / 2 + above * D1 * D2;
            P += bank(D2, D1) + bank(above, D0);
        } else {
            A += D1 * y * y / 2;
            P += bank(y, D1);
        }
        if (static_cast<float>(D6) < DEPTH) {
            const double above = y - D6;
            A += D4 * D6 * D6 / 2 + D5 * above * above / 2 + above * D6 * D4;
            P += bank(D6, D4) + bank(above, D5);
        } else {
            A += D4 * y * y / 2;
            P += bank(y, D4);
        }
        break;
    }
    default:
        return;
    }
    FLOW_AREA = static_cast<float>(A);
    WETTED_PERIMETER = static_cast<float>(P);
    HYDRAULIC_RADIUS = WETTED_PERIMETER == 0 ? 0.0f : FLOW_AREA / WETTED_PERIMETER;
}

}  // namespace pz
