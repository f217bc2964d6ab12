// The catalogue name lists that other windows take from the structure and pipe catalogues:
// PIPE_NAMES, the pipe names of the project's units in pipe-size group and flow-area order, and
// LOAD_CATALOGUE_NAME_LISTS, which reloads them and re-queries the main window's structure and pipe
// cursors. No Qt.
#pragma once

#include "database/engine/project_cursors.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pz {

// The NAME of every T7 row of the project's units (ENG_MET 1 when METRIC_UNITS, else 0), ordered by
// GROUPP then AREA; each entry left-aligned in 8 characters (padded with blanks, a longer name cut).
// Entries 1..PIPE_NAME_COUNT are PIPE_NAMES[0..PIPE_NAME_COUNT-1]; callers trim an entry to show it.
extern std::vector<std::string> PIPE_NAMES;
extern std::int16_t PIPE_NAME_COUNT;
// While false, LOAD_CATALOGUE_NAME_LISTS does nothing. Set by the project open and by the catalogue
// windows as they close, just before they call it; nothing clears it.
extern bool RELOAD_PIPE_NAMES;

// When RELOAD_PIPE_NAMES: refreshes Data6 with its current record source, points Data7 at the pipe
// catalogue of the project's units (left past its last row) and rebuilds PIPE_NAMES from it.
void LOAD_CATALOGUE_NAME_LISTS(ProjectCursors& cursors);

void reset_catalogue_names();

}  // namespace pz
