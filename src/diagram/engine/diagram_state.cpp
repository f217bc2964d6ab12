#include "diagram/engine/diagram_state.h"

namespace pz {

bool DIAGRAM_DRAWING = false;
std::int32_t DIAGRAM_OBJECT_ID = 0;
bool COORDINATES_VALID = false;
float MAX_X = 0;
float MAX_Y = 0;
std::string NEW_NODE_CLASS_NAME;
std::string NEW_NODE_NAME;
std::string NEW_NODE_STRUCT_NAME;

void reset_diagram_state() {
    DIAGRAM_DRAWING = false;
    DIAGRAM_OBJECT_ID = 0;
    COORDINATES_VALID = false;
    MAX_X = 0;
    MAX_Y = 0;
    NEW_NODE_CLASS_NAME.clear();
    NEW_NODE_NAME.clear();
    NEW_NODE_STRUCT_NAME.clear();
}

}  // namespace pz
