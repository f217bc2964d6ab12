#include "hydraulics/engine/french_drain.h"

#include "platform/vb/format.h"

#include <cmath>

namespace pz {

namespace {

// Friction slope of a circular pipe of diameter d (ft) carrying q (cfs) with Manning's n.
double friction_slope(double n, double q, double d) {
    return 4.61 * n * n * q * q / std::pow(d, 5.33);
}

// text right-aligned in width; a longer text keeps its leftmost characters.
std::string text_field(const std::string& text, int width) {
    if (static_cast<int>(text.size()) >= width) return text.substr(0, static_cast<std::size_t>(width));
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string field(double value, const char* pattern, int width) { return text_field(vb::Format(value, pattern), width); }

}  // namespace

int french_drain_step_count(double drain_length) {
    int n = static_cast<int>(std::floor(0.15 * drain_length)) + 21;
    if (n < 25) n = 25;
    if (n > 80) n = 80;
    return n;
}

void VARIED_FLOW_FRICTION(const std::string& REACH_NAME, float PIPE_HEIGHT, double OUTSIDE_LENGTH,
                          double DRAIN_LENGTH, float FLOW, float ROUGHNESS, double K1, double K2, double K3,
                          double& LAYER1_TERM, double D1, double D2, double D3, float UPSTREAM_HGL,
                          float UPSTREAM_FLOW_LINE, double GROUND_EL, double DESIGN_GW_EL,
                          double& FLOW_REDUCTION, int& FAILED, double& STEP_COUNT,
                          const MessageLineSink& add_line) {
    FAILED = 0;
    if (!(ROUGHNESS > 0.0f) || !(FLOW > 0.0f) || !(PIPE_HEIGHT > 0.0f) || !(DRAIN_LENGTH > 0.0) ||
        static_cast<float>(DESIGN_GW_EL) > UPSTREAM_HGL) {
        FLOW_REDUCTION = 0.0;
        FAILED = -1;
        return;
    }

    const double n = ROUGHNESS;
    const double d = PIPE_HEIGHT;
    double sf = friction_slope(n, FLOW, d);
    // Half the length outside the drain lies upstream of it.
    double g = UPSTREAM_HGL - (OUTSIDE_LENGTH / 2.0) * sf;
    const double r1 = DESIGN_GW_EL - (GROUND_EL - D1);
    LAYER1_TERM = r1;

    const int steps = french_drain_step_count(DRAIN_LENGTH);
    STEP_COUNT = steps;
    const double dx = DRAIN_LENGTH / steps;

    FLOW_REDUCTION = 0.0;
    double qx = FLOW;
    double h = 0.0;
    // Positions dx, 2·dx, ..., L; the margin keeps rounding from dropping the last step.
    for (double x = dx; x <= DRAIN_LENGTH + 0.1 * dx; x += dx) {
        h = g - DESIGN_GW_EL;
        const double q = (2.0 * K1 * h * (h / 2.0 + r1) + 2.0 * K2 * (D2 - D1) * h + 2.0 * K3 * (D3 - D2) * h) * dx;
        FLOW_REDUCTION += q;
        qx -= q;
        sf = friction_slope(n, qx, d);
        g -= sf * dx;
    }

    if (add_line) {
        std::string name = REACH_NAME.substr(0, 8);
        name.resize(8, ' ');
        add_line(name + field(PIPE_HEIGHT, "0.00", 4) + field(OUTSIDE_LENGTH, "0", 4) + field(DRAIN_LENGTH, "0", 4) +
                 field(FLOW, "0.00", 6) + field(ROUGHNESS, "0.0000", 6) + field(K1, "0.0000", 6) + field(h, "0.00", 6) +
                 field(r1, "0.00", 6) + field(D1, "0.00", 6) + field(UPSTREAM_HGL, "0.00", 6) + field(UPSTREAM_FLOW_LINE, "0.00", 6) +
                 field(GROUND_EL, "0.00", 6) + field(DESIGN_GW_EL, "0.00", 6) + field(FLOW_REDUCTION, "0.00", 6) +
                 text_field(FAILED == -1 ? "TRUE" : "FALSE", 6) + field(STEP_COUNT, "0.0", 6));
    }
}

}  // namespace pz
