// The flow-order panel's engine: the names its lists hold (a system's nodes, the reach leaving a
// node, the bypass segment starting at it), the name checks before applying, and the renaming of
// the current system's nodes and reaches in the new order (rename_engine.h, without outfalls).
#pragma once

#include "database/engine/project_cursors.h"
#include "renumber/engine/rename_engine.h"

#include <optional>
#include <string>
#include <vector>

namespace pz::renumber {

// The NAMEs of the system's NODE rows in the order of cursors.Data51 (its rows, whichever they hold).
std::vector<std::string> system_node_names(ProjectCursors& cursors, const std::string& system);

// What the panel lists beside a node: the NAME of the first reach that cursors.Data52 finds leaving
// it (NODE1), and of the first bypass segment of cursors.Data30 starting at it, or empty. No reach:
// nullopt. Looked up within the system where the cursors hold other systems too.
struct NodeLinks {
    std::string reach;
    std::string bypass;
};
std::optional<NodeLinks> node_links(ProjectCursors& cursors, const std::string& system, const std::string& node);

// The new names of a flow order: prefix (trimmed) followed by the number text of start + position.
struct FlowNames {
    std::string node_prefix;   // Text2
    std::string reach_prefix;  // Text3
    std::string start_text;    // Text4, read as its leading number
};
std::string flow_node_name(const FlowNames& names, std::size_t position);
std::string flow_reach_name(const FlowNames& names, std::size_t position);

// A check that refuses the Apply: the message box's title and text.
struct FlowRefusal {
    std::string title;
    std::string text;
};
// The names of `count` positions against the names of the other systems (the first conflict, a
// node name before the reach name of its number), and against the 8 characters a name holds.
std::optional<FlowRefusal> check_flow_names(const std::shared_ptr<jet::Database>& db, const std::string& system,
                                            const FlowNames& names, std::size_t count);

// Renames the listed nodes (and the reach ends of the system naming them) and the listed reaches of
// the system, position k taking the number start + k. One transaction.
RenameOutcome apply_flow_order(const std::shared_ptr<jet::Database>& db, const std::string& system,
                               const std::vector<std::string>& node_order, const std::vector<std::string>& reaches,
                               const FlowNames& names, RunReporter& reporter);

}  // namespace pz::renumber
