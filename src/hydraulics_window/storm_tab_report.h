// The storm tabulation report's template and selection. No Qt.
#pragma once

#include <string>

namespace pz {

// "T60v11.RPT" (English, IDF equation), "T60v11u.RPT" (English, a user table or the built-in
// curve: any method but 0), "T60v11m.RPT" (metric, every method).
std::string storm_tab_template(bool english, int intensity_method);

// {T60.SYSTEM} = '<system>', an apostrophe in the name doubled (the engine compares it as text).
std::string storm_tab_formula(const std::string& system);

}  // namespace pz
