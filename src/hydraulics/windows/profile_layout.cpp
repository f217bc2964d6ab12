#include "hydraulics/windows/profile_layout.h"

#include "platform/vb/format.h"
#include "platform/vb/text.h"

#include <algorithm>
#include <cmath>

namespace pz {

ProfileValues profile_values(const NODAL_RECORD& r, bool metric) {
    ProfileValues v;
    v.name = vb::Trim(r.NAME);
    v.to = vb::Trim(r.TO);
    v.full = vb::UCase(vb::Trim(r.FLOW_TYPE)) == "FULL";
    v.V = v.full ? r.VELOCITY : r.NORMAL_VELOCITY;
    v.INLET = r.INLET_ELEV;
    v.ELEV1 = r.ELEV1;
    v.ELEV2 = r.ELEV2;
    v.CL_UP = r.CL_UP;
    v.CL_DN = r.CL_DN;
    v.HGL_UP = r.HGL_UP;
    v.HGL_DN = r.HGL_DN;
    v.HGL_AT_NODE = r.HGL_AT_NODE;
    v.EGL_UP = r.EGL_UP;
    v.EGL_DN = r.EGL_DN;
    v.Dc = r.P_CRIT_DEPTH;
    v.L = r.CALC_LENGTH;
    v.Q = r.Q;
    v.CAPACITY = r.CAPACITY;
    v.pipe = vb::Trim(r.PIPE_NAME);
    v.barrels = r.BARRELS;
    if (metric) {
        for (double* x : {&v.V, &v.INLET, &v.ELEV1, &v.ELEV2, &v.CL_UP, &v.CL_DN, &v.HGL_UP, &v.HGL_DN,
                          &v.HGL_AT_NODE, &v.EGL_UP, &v.EGL_DN, &v.Dc, &v.L})
            *x *= FEET_TO_METRES;
        v.Q *= CFS_TO_CMS;
        v.CAPACITY *= CFS_TO_CMS;
    }
    return v;
}

std::string zero_field_message(const NODAL_RECORD& r) {
    const struct {
        const char* label;
        double value;
    } fields[] = {{"Length = ", r.CALC_LENGTH},
                  {"HGL at Node = ", r.HGL_AT_NODE},
                  {"Inlet Elevation = ", r.INLET_ELEV},
                  {"HGL at upstream end of pipe = ", r.HGL_UP},
                  {"Flow (Q) = ", r.Q}};
    std::string lines;
    for (const auto& f : fields)
        if (f.value == 0) lines += std::string("\r") + f.label + vb::Format(f.value, "0.0000");
    if (lines.empty()) return {};
    return "Node " + vb::Trim(r.NAME) + " contains zero in the following fields:" + lines;
}

ProfileWindow profile_window(const ProfileValues& v, double f) {
    ProfileWindow w;
    // The picture spans the inlet and the downstream invert, and both ends' grade lines and the
    // grade line at the node wherever they stand (a surcharged line above the inlet, say). A grade
    // line of the marker above 8000 (not drawn) does not count, nor one stored as 0 (none computed).
    double high = v.INLET, low = v.ELEV2;
    if (!(v.HGL_UP > 8000)) {
        for (double g : {v.HGL_UP, v.HGL_DN, v.HGL_AT_NODE, v.EGL_UP, v.EGL_DN}) {
            if (!std::isfinite(g) || g == 0) continue;
            high = std::max(high, g);
            low = std::min(low, g);
        }
    }
    w.R = std::fabs(high - low);
    w.S = std::fabs(v.L);
    if (!(w.R > 0) || !std::isfinite(w.R)) w.R = f;
    if (!(w.S > 0) || !std::isfinite(w.S)) w.S = f;
    w.top = high + w.R / 10;
    w.bottom = low - w.R / 5;
    w.left = 0 - w.S / 5;
    w.right = v.L + w.S / 8;
    if (!(w.right > w.left)) w.right = w.left + w.S + w.S / 5 + w.S / 8;
    return w;
}

double elevation_step(double R, bool english) {
    const double f = english ? 1.0 : FEET_TO_METRES;
    if (R <= 4 * f) return english ? 0.5 : 0.2;
    if (R >= 4.00001 * f && R <= 7 * f) return english ? 1 : 0.4;
    if (R >= 7.00001 * f && R <= 14 * f) return english ? 2 : 0.5;
    if (R > 14 * f) return english ? 3 : 1;
    return 1;
}

double station_step(double S, bool english) {
    const double f = english ? 1.0 : FEET_TO_METRES;
    struct Row {
        double upper;   // the row holds up to this span (times f)
        double english, metric;
    };
    static const Row rows[] = {{60, 5, 2}, {120, 10, 3}, {240, 20, 5}, {360, 30, 10}, {500, 40, 12}};
    if (S < 20 * f) return english ? 2 : 0.5;
    for (const Row& row : rows)
        if (S <= row.upper * f) return english ? row.english : row.metric;
    return english ? 50 : 15;
}

std::vector<double> grid_positions(double from, double step, double to, int max_lines) {
    std::vector<double> out;
    if (!std::isfinite(from) || !std::isfinite(to) || !(step > 0) || to < from) return out;
    while ((to - from) / step + 1 > max_lines) step *= 10;
    for (long k = 0;; ++k) {
        const double x = from + static_cast<double>(k) * step;
        if (x > to + step * 1e-9) break;
        out.push_back(x);
    }
    return out;
}

bool LabelBox::overlaps(const LabelBox& o) const {
    const bool apart_x = x + w <= o.x || o.x + o.w <= x;
    const bool apart_y = y - h >= o.y || o.y - o.h >= y;
    return !(apart_x || apart_y);
}

bool LabelPlacer::free(const LabelBox& box) const {
    for (const LabelBox& p : placed_)
        if (box.overlaps(p)) return false;
    return true;
}

bool LabelPlacer::inside(const LabelBox& box) const {
    if (!bounded_) return true;
    // A hair of tolerance, so that a label resting exactly on an edge counts as inside.
    const double ex = area_.w * 1e-9, ey = area_.h * 1e-9;
    return box.x >= area_.x - ex && box.x + box.w <= area_.x + area_.w + ex && box.y <= area_.y + ey &&
           box.y - box.h >= area_.y - area_.h - ey;
}

LabelBox LabelPlacer::moved_inside(const LabelBox& box) const {
    if (!bounded_) return box;
    LabelBox b = box;
    // Right and bottom edges first, so that a label wider or taller than the area keeps its
    // left end or its top in view.
    b.x = std::min(b.x, area_.x + area_.w - b.w);
    b.x = std::max(b.x, area_.x);
    b.y = std::max(b.y, area_.y - area_.h + b.h);
    b.y = std::min(b.y, area_.y);
    return b;
}

bool LabelPlacer::place_fixed(const LabelBox& box) {
    if (!inside(box) || !free(box)) return false;
    placed_.push_back(box);
    return true;
}

LabelBox LabelPlacer::place(const LabelBox& asked) {
    const LabelBox box = moved_inside(asked);
    if (free(box)) {
        placed_.push_back(box);
        return box;
    }
    const double quarter = box.h / 4;
    // Nearest first, up or down, within three heights; in a bounded area as far as the area goes
    // (a label under a control near the picture's edge may have to go further).
    int steps = 12;
    if (bounded_ && quarter > 0 && std::isfinite(area_.h / quarter))
        steps = std::max(steps, std::min(4000, static_cast<int>(std::ceil(area_.h / quarter))));
    for (int k = 1; k <= steps; ++k) {
        for (double sign : {1.0, -1.0}) {
            LabelBox moved = box;
            moved.y += sign * k * quarter;
            if (inside(moved) && free(moved)) {
                placed_.push_back(moved);
                return moved;
            }
        }
    }
    placed_.push_back(box);
    return box;
}

}  // namespace pz
