// The storm tabulation report's template and selection. No Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pz {

// "T60v11.RPT" (English, IDF equation), "T60v11u.RPT" (English, a user table or the built-in
// curve: any method but 0), "T60v11m.RPT" (metric, every method).
std::string storm_tab_template(bool english, int intensity_method);

// {T60.SYSTEM} = '<system>', an apostrophe in the name doubled (the engine compares it as text).
std::string storm_tab_formula(const std::string& system);

// The design storm of a system (its T16 row) as the sheet's heading names it.
struct SheetStorm {
    int method = 0;                          // T16.INTENSITY_METHOD: 0 IDF, 1 user table, 2 built-in curve
    int zone = 0;                            // T16.ZONE (method 0)
    int frequency_years = 0;                 // T16.FREQ (method 0)
    std::string table_location;              // T16.LOCATION (method 1)
    std::string table_frequency;             // T16.FREQUENCY (method 1)
    std::optional<double> tailwater_ft;      // T16.OUT_TW in ft; none when not given
};

// The heading lines of a storm tabulation sheet, in the sheet's units:
//   "System: MAIN   Design storm: IDF zone 3, 10-year frequency   Tailwater: 12.50 ft"
// (a user table names its location and frequency; the built-in curve is named so; a tailwater not
// given reads "not given").
std::vector<std::string> storm_tab_notes(const std::string& system, const SheetStorm& storm, bool metric_sheet);

}  // namespace pz
