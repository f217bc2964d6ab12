// Diagram positions of a system: XD (easting) and YD (northing) of its NODE rows and of its T16 row
// (the outfall), in diagram units, Null where a node has no position.
//
// - Check: every position must lie in 0..5000 on both axes (a Null passes).
// - Extents: the smallest and largest easting and northing of the nodes and the named outfall, Null
//   counted as 0.
// - Shift: when the extents leave 1..10000 on either axis, every position moves so that the smallest
//   easting and northing become 50.
// - Defaults: the k-th missing easting (northing) becomes 50k + 50 before the shift.
// - Write-back: every node row and the system's T16 row get the final positions (a row whose
//   position does not change is not written).
#pragma once

#include "database/engine/project_cursors.h"

#include <string>
#include <utility>

namespace pz {

// The largest easting and northing the check accepts.
constexpr int ACCEPTED_MAX_POSITION = 5000;

// Where a node or outfall placed on the diagram (dropped or moved) is stored, and so drawn: a Left
// below 0 becomes 5, a Top below 5 becomes 5, and neither goes past the accepted range, so that the
// check of the next drawing finds it in range.
std::pair<int, int> placed_position(int left, int top);

// True when every node of the system and its T16 row lie in the accepted range. `system` is used
// as given.
bool coordinates_in_range(ProjectCursors& cursors, const std::string& system);

struct CoordinateExtents {
    double min_x = 999999999, max_x = -999999999;
    double min_y = 999999999, max_y = -999999999;
    bool shift = false;   // the extents leave the working range
};

// The extents of the system's nodes (while Data51 has rows) and of its outfall (when it is named).
CoordinateExtents coordinate_extents(ProjectCursors& cursors, const std::string& system);

// Writes the normalised positions of every node and of the system's T16 row, in one transaction.
// A position beyond 16 bits is stored as computed.
void normalise_coordinates(ProjectCursors& cursors, const std::string& system, const CoordinateExtents& extents);

}  // namespace pz
