#include "systems/engine/catalogue_names.h"

#include "database/engine/globals.h"
#include "database/engine/project_open.h"
#include "platform/vb/text.h"

#include <limits>

namespace pz {

std::vector<std::string> PIPE_NAMES;
std::int16_t PIPE_NAME_COUNT = 0;
bool RELOAD_PIPE_NAMES = false;

void LOAD_CATALOGUE_NAME_LISTS(ProjectCursors& cursors) {
    if (!RELOAD_PIPE_NAMES) return;
    cursors.Data6.refresh();
    cursors.Data7.set_record_source(pipe_catalogue_source(METRIC_UNITS));
    cursors.Data7.refresh();
    std::vector<std::string> names;
    jet::Recordset& pipes = cursors.Data7.recordset();
    for (; !pipes.eof(); pipes.move_next()) {
        // The count is a 16-bit number: a catalogue of one unit system holds at most 32,767 names.
        if (names.size() >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) break;
        names.push_back(vb::fixed_length(pipes.field("NAME").to_string(), 8));
    }
    PIPE_NAMES = std::move(names);
    PIPE_NAME_COUNT = static_cast<std::int16_t>(PIPE_NAMES.size());
}

void reset_catalogue_names() {
    PIPE_NAMES.clear();
    PIPE_NAME_COUNT = 0;
    RELOAD_PIPE_NAMES = false;
}

}  // namespace pz
