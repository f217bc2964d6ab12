#include "hydraulics/engine/results_warnings.h"

#include "database/engine/globals.h"
#include "database/engine/reach_type.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace pz {

namespace {

constexpr double CFS_TO_CMS = 0.028317;
constexpr double FT_TO_M = 0.3048;

}  // namespace

std::vector<std::string> result_warning_lines(const NODAL_RECORD& r, bool metric) {
    std::vector<std::string> lines;
    const std::string head = "Node: " + vb::Trim(r.NAME);

    if (r.REACH_TYPE == 0 || r.REACH_TYPE == 1) {
        const float q = r.LOCAL_Q;
        const float c = r.MAX_INLET_HYD_CAPACITY;
        if (q > c) {
            if (c > 0.0f) {
                const float excess = static_cast<float>(static_cast<double>(q) - c);
                const double percent = static_cast<double>(excess) / c * 100.0;
                std::string line = head + "  Inlet capacity exceeded by " + vb::Format(percent, "0") + "%.  Runoff(Q) = ";
                if (metric)
                    line += vb::Format(q * CFS_TO_CMS, "0.000") + "(cms)  Capacity(Q) = " + vb::Format(c * CFS_TO_CMS, "0.000") + "(cms)";
                else
                    line += vb::Format(q, "0.00") + "(cfs)  Capacity(Q) = " + vb::Format(c, "0.00") + "(cfs)";
                lines.push_back(line);
            } else {
                lines.push_back(head + "  Inlet capacity = " +
                                (metric ? vb::Format(c * CFS_TO_CMS, "0.000") + "(cms)" : vb::Format(c, "0.00") + "(cfs)"));
            }
        }
        const float d = static_cast<float>(static_cast<double>(r.INLET_ELEV) - r.HGL_AT_NODE);
        if (d < r.HGL_CLEAR) {
            const double e = static_cast<double>(r.HGL_CLEAR) - d;
            lines.push_back(head + "  Min HGL clearence exceeded by " +
                            (metric ? vb::Format(e * FT_TO_M, "0.000") + " meters." : vb::Format(e, "0.00") + " feet."));
        }
    } else if (is_ditch_reach(r.REACH_TYPE)) {
        if (r.WARN_VELOCITY_MAX_OPTION == -1 && r.NORMAL_VELOCITY > r.WARN_VELOCITY_MAX)
            lines.push_back(head + "  Max Ditch flow velocity exceeded by " +
                            vb::Format(static_cast<double>(r.NORMAL_VELOCITY) - r.WARN_VELOCITY_MAX, "0.00") + " fps.");
        if (r.WARN_NORMAL_DEPTH_MAX_OPTION == -1 && r.P_NORMAL_DEPTH > r.WARN_NORMAL_DEPTH_MAX)
            lines.push_back(head + "  Max Ditch normal flow depth exceeded by " +
                            vb::Format(static_cast<double>(r.P_NORMAL_DEPTH) - r.WARN_NORMAL_DEPTH_MAX, "0.00") + " feet.");
        if (r.WARN_EGL_DEPTH_MAX_OPTION == -1) {
            const double h = static_cast<double>(r.NORMAL_VELOCITY) * r.NORMAL_VELOCITY / (2.0 * GRAVITY) +
                             r.P_NORMAL_DEPTH;
            if (static_cast<float>(h) > r.WARN_EGL_DEPTH_MAX)
                lines.push_back(head + "  Max Ditch EGL exceeded by " + vb::Format(h - r.WARN_EGL_DEPTH_MAX, "0.00") + " feet.");
        }
    }
    return lines;
}

}  // namespace pz
