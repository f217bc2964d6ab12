// What the divide and combine window does before it rewrites systems: the node and reach editor's
// pending edits are written back, then the diagram window and the editor are unloaded with their
// frames and their loaded flags cleared. The main window's system change loads them again.
#pragma once

namespace pz {

void unload_diagram_and_editor();

}  // namespace pz
