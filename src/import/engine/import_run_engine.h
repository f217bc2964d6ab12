// The import run, without Qt: the listed rows of the import grid become nodes or reaches of the
// destination system, each found by name or created, and the row's other columns fill its fields.
//
// - The name is looked up in every system, so a system never receives a second node or reach of
//   one name: a name found in another system gets the other-system line.
// - A row whose name is empty or longer than 8 characters, or that lies beyond the grid, is
//   refused with a log line; a number cell that goes on with a digit after the number that was read
//   ("1,025.40") keeps that number and gets a log line.
// - The whole run is one transaction: a failure (a value a field refuses, say) leaves the project as
//   it was, and the run's log lines are dropped with it.
// Log lines begin with "Node: " or "Reach: " and the row's trimmed name.
#pragma once

#include "database/engine/project_cursors.h"
#include "import/engine/import_file_engine.h"
#include "import/engine/log_lines.h"

#include <string>
#include <vector>

namespace pz::exchange {

struct ImportOptions {
    std::string destination;               // the destination system as shown (Combo3)
    bool nodes = true;                     // nodes (Option4(0)), else reaches
    bool overwrite_nodes = true;           // SSCheck1(0)
    bool overwrite_reaches = true;         // SSCheck1(1)
    std::string rows;                      // the row listing (Text6)
    std::string setup;                     // the set-up selector's text (Combo2)
    std::string default_structure;         // Combo4 as shown
    std::string default_pipe;              // Combo5 as shown
    std::vector<std::string> destinations; // the destination of import columns 1..C
};

struct ImportOutcome {
    enum class Kind { Done, Refused, Failed };
    Kind kind = Kind::Done;
    std::string message;                   // the refusal's or failure's message box text
    LogLines log;                          // the lines the run adds to the log (Done only)
    std::string system;                    // the destination system as stored (Done only)
};

// Runs the import on the project of `cursors`: the system cursor Data16 finds the destination,
// the structure and pipe cursors Data6 and Data7 check linked names, T177 gives the links.
ImportOutcome run_import(ProjectCursors& cursors, const ImportGrid& grid, const ImportOptions& options);

// The refusal texts of the destination checks.
std::string no_destination_text();
std::string destination_not_found_text(const std::string& trimmed);

}  // namespace pz::exchange
