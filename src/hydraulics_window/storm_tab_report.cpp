#include "hydraulics_window/storm_tab_report.h"

#include "platform/report/selection_formula.h"

namespace pz {

std::string storm_tab_template(bool english, int intensity_method) {
    if (!english) return "T60v11m.RPT";
    return intensity_method == 0 ? "T60v11.RPT" : "T60v11u.RPT";
}

// The formula is parsed by the report engine into a condition with a bound value; the name's
// apostrophes are doubled so that it selects exactly that system.
std::string storm_tab_formula(const std::string& system) { return "{T60.SYSTEM} = " + report::text_constant(system); }

}  // namespace pz
