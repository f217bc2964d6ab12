#include "hydraulics_window/storm_tab_report.h"

namespace pz {

std::string storm_tab_template(bool english, int intensity_method) {
    if (!english) return "T60v11m.RPT";
    return intensity_method == 0 ? "T60v11.RPT" : "T60v11u.RPT";
}

std::string storm_tab_formula(const std::string& system) { return "{T60.SYSTEM} = '" + system + "'"; }

}  // namespace pz
