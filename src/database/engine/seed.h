// The seed database "seedv3.mdb": the project that a new project is copied from. Every table of the
// field table, one T0 row, the setting records, a T2 row for every rainfall zone and return period
// the windows offer, and a starter catalogue of pipes and structures in both unit systems.
#pragma once

#include <string>
#include <vector>

namespace pz {

// The zones ("1" to "11") and return periods in years ("2" ... "100") that the system header
// window offers; T2 holds one row for each pair.
const std::vector<std::string>& idf_zones();
const std::vector<std::string>& idf_frequencies();

// Writes the seed database to path, replacing a file of that name. The file is built beside
// path and renamed into place, so a failed run leaves no half-written seed.
void write_seed_database(const std::string& path);

}  // namespace pz
