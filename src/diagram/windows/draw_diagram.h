// DRAW_DIAGRAM: draws the current system on the diagram window's control. In one call it checks the
// system's diagram positions (offering the node coordinate verification window when one is out of
// range), loads the palette file into the control, normalises and stores the positions, empties the
// diagram, adds one entity per node and one for the outfall, one relation per reach, each with its
// label, and, when asked, fits the zoom. Errors are reported through ERROR_TRAP; DIAGRAM_DRAWING is
// cleared on every way out.
#pragma once

#include <string>

namespace pz {

// The entity classes the drawing knows, compared exactly.
bool is_diagram_entity_class(const std::string& class_name);

void DRAW_DIAGRAM(bool fit);

}  // namespace pz
