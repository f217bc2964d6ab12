// Fills the main window's diagram hooks with the diagram window and its services, then recomputes
// which commands the main window enables.
#pragma once

namespace pz {

void register_diagram();

}  // namespace pz
