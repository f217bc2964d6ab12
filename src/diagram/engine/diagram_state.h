// Shared state of the diagram module: the drawing flag that the entity-moved handler tests, the
// coordinate state of the last drawing, the object id counter and the results of the new-node
// dialog. The diagram window's loaded flag DIAGRAM_WINDOW_LOADED is one of the shell's window flags
// (shell/shell_globals.h). reset_diagram_state() is for tests.
#pragma once

#include <cstdint>
#include <string>

namespace pz {

// True while DRAW_DIAGRAM adds the system's shapes; the entity-moved handler then writes no
// coordinates. Cleared on every way out of a drawing.
extern bool DIAGRAM_DRAWING;

// The last id handed out by NEXT_DIAGRAM_ID; 0 at start, never reset while the program runs.
extern std::int32_t DIAGRAM_OBJECT_ID;

// True when the last coordinate check found every position in 0..5000, or the node coordinate
// verification window saved repaired positions.
extern bool COORDINATES_VALID;

// The largest easting and northing (diagram units) of the last drawing that fitted the zoom.
extern float MAX_X;
extern float MAX_Y;

// The entity class of the shape being added; read by the new-node dialog to choose its structures.
extern std::string NEW_NODE_CLASS_NAME;
// The name chosen in the new-node dialog ("" when it was cancelled).
extern std::string NEW_NODE_NAME;
// The structure chosen in the new-node dialog ("" when it was cancelled).
extern std::string NEW_NODE_STRUCT_NAME;

// Back to the values at program start. For tests only: the program never resets the id counter.
void reset_diagram_state();

}  // namespace pz
