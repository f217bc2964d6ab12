// Renaming nodes and reaches of the project in one transaction: the shared core of the renumber
// table's run (run.h) and of the flow-order panel (flow_order_engine.h).
//
// Every row is found once, in a snapshot of NODE (SYSTEM, NAME), REACH (SYSTEM, NAME, NODE1, NODE2)
// and T16 (SYSTEM, OUT_NODE) read before anything is written; names match as the database matches
// them, T16.OUT_NODE too (name_key: blanks around them ignored, letter case ignored).
// A rename touches only the rows of its own system. Nothing is written until every check passed:
// a new name of more than 8 characters, or a new name that another node (reach) of the project would
// hold as well, refuses the whole request. The writes then go in two passes (temporary names, then
// the new names) inside one transaction, each row addressed by its position in the snapshot, so no
// temporary name is ever looked up and none can be confused with a real name. A system with a
// renamed node loses its T60 rows (results under the old names). Any failure rolls everything back.
#pragma once

#include "hydraulics/engine/run_reporter.h"
#include "platform/jet/jet.h"

#include <memory>
#include <string>
#include <vector>

namespace pz::renumber {

// How a renaming ended, for the window that started it.
enum class RenumberResult {
    completed,  // every write is committed (rows that found nothing are listed in `skipped`)
    refused,    // a check failed before anything was written; `refusals` says why
    failed,     // an error part way; everything rolled back; `error` says what
};

// One node that takes a new name: the node of `system` named `old_name`, the reach ends (NODE1,
// NODE2) of that system that name it and, when outfalls are renamed too, T16.OUT_NODE of the system;
// names and systems compare trimmed and without regard to letter case, as the database compares them.
struct NodeRename {
    std::string system;
    std::string old_name;
    std::string new_name;
    std::string label;   // how a report line names the request, e.g. "Line 30"
};

// How a reach to rename is found within its system.
enum class ReachKey {
    upstream_node,  // the reach whose NODE1 named `key` before the renaming (the reach leaving a node)
    name,           // the reach whose NAME is `key`
};

struct ReachRename {
    std::string system;
    std::string key;
    std::string new_name;
    std::string label;
};

struct RenameRequest {
    std::vector<NodeRename> nodes;
    std::vector<ReachRename> reaches;
    ReachKey reach_key = ReachKey::upstream_node;
    bool outfalls = true;    // T16.OUT_NODE follows a node's new name
    bool step_texts = true;  // the status line shows each step ("Section 1: Pass 1: ...")
};

struct RenameOutcome {
    RenumberResult result = RenumberResult::completed;
    std::vector<std::string> refusals;   // why nothing was written
    std::vector<std::string> skipped;    // requests that found no row (completed runs)
    std::string error;                   // the error of a failed run
};

// The longest name a NODE, REACH or T16 name field holds.
inline constexpr long max_name_length = 8;

// A text field's value without surrounding blanks; "" for Null.
std::string trimmed_text(const jet::Value& value);

// The temporary name of a name: every character from blank to '}' replaced by the one 17 codes
// higher ("S-12" -> "d>BC"), others kept, then trimmed.
std::string temporary_name(const std::string& name);

// Applies the request to db. reporter gets the step texts and percentages (status and progress
// are cleared on every way out); it is not asked for message boxes.
RenameOutcome apply_renames(const std::shared_ptr<jet::Database>& db, const RenameRequest& request,
                            RunReporter& reporter);

}  // namespace pz::renumber
