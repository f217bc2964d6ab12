#include "hydraulics/windows/storm_tab_report.h"

#include "platform/report/selection_formula.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace pz {

std::string storm_tab_template(bool english, int intensity_method) {
    if (!english) return "T60v11m.RPT";
    return intensity_method == 0 ? "T60v11.RPT" : "T60v11u.RPT";
}

// The formula is parsed by the report engine into a condition with a bound value; the name's
// apostrophes are doubled so that it selects exactly that system.
std::string storm_tab_formula(const std::string& system) { return "{T60.SYSTEM} = " + report::text_constant(system); }

std::vector<std::string> storm_tab_notes(const std::string& system, const SheetStorm& storm, bool metric_sheet) {
    std::string design;
    switch (storm.method) {
        case 0:
            design = "IDF zone " + std::to_string(storm.zone) + ", " + std::to_string(storm.frequency_years) +
                     "-year frequency";
            break;
        case 1:
            design = "time-intensity table " + vb::Trim(storm.table_location) + ", " + vb::Trim(storm.table_frequency);
            break;
        default:
            design = "built-in time-intensity curve";
            break;
    }
    std::string tailwater = "not given";
    if (storm.tailwater_ft)
        tailwater = metric_sheet ? vb::Format(*storm.tailwater_ft * 0.3048, "0.00") + " m"
                                 : vb::Format(*storm.tailwater_ft, "0.00") + " ft";
    return {"System: " + system + "   Design storm: " + design + "   Tailwater: " + tailwater};
}

}  // namespace pz
