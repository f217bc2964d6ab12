// The catalogue lists of the editor: structures of the project's units (Combo1 and Combo10), pipes
// (Combo2, in the order of the pipe cursor), the distinct IDF zones of T2 (Combo11(0)). An empty
// table gives an empty list; a row whose zone is Null is skipped. With keep_shown a list shows again
// what it showed before (the project opening refills the lists of a window already filled).
#pragma once

namespace pz {
class EDIT_NR;
}

namespace pz::editor {

void fill_structure_lists(EDIT_NR& w, bool keep_shown);
void fill_pipe_list(EDIT_NR& w, bool keep_shown);
void fill_zone_list(EDIT_NR& w, bool keep_shown);

}  // namespace pz::editor
