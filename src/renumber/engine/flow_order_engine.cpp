#include "renumber/engine/flow_order_engine.h"

#include "platform/vb/number.h"
#include "platform/vb/text.h"

namespace pz::renumber {
namespace {

std::string text_of(const jet::Value& v) { return trimmed_text(v); }

std::string number_of(const FlowNames& names, std::size_t position) {
    return vb::number_text(vb::Val(names.start_text) + static_cast<double>(position));
}

// The system of the first row of rs named `name` in a system other than `system`, or empty. One
// recordset serves every name, so its index of NAME is built once.
std::string other_system(jet::Recordset& rs, const std::string& name, const std::string& system) {
    if (!rs.find_first(jet::eq("NAME", name) && jet::ne("SYSTEM", system))) return {};
    return text_of(rs.field("SYSTEM"));
}

}  // namespace

std::vector<std::string> system_node_names(ProjectCursors& cursors, const std::string& system) {
    std::vector<std::string> names;
    jet::Recordset& nodes = cursors.Data51.recordset();
    const jet::Criteria of_system = jet::eq("SYSTEM", system);
    for (bool found = nodes.find_first(of_system); found; found = nodes.find_next(of_system))
        names.push_back(text_of(nodes.field("NAME")));
    return names;
}

std::optional<NodeLinks> node_links(ProjectCursors& cursors, const std::string& system, const std::string& node) {
    const jet::Criteria leaving = jet::eq("NODE1", node) && jet::eq("SYSTEM", system);
    jet::Recordset& reaches = cursors.Data52.recordset();
    if (!reaches.find_first(leaving)) return std::nullopt;
    NodeLinks links;
    links.reach = text_of(reaches.field("NAME"));
    jet::Recordset& bypasses = cursors.Data30.recordset();
    if (bypasses.find_first(leaving)) links.bypass = text_of(bypasses.field("NAME"));
    return links;
}

std::string flow_node_name(const FlowNames& names, std::size_t position) {
    return vb::Trim(names.node_prefix) + number_of(names, position);
}

std::string flow_reach_name(const FlowNames& names, std::size_t position) {
    return vb::Trim(names.reach_prefix) + number_of(names, position);
}

std::optional<FlowRefusal> check_flow_names(const std::shared_ptr<jet::Database>& db, const std::string& system,
                                            const FlowNames& names, std::size_t count) {
    jet::Recordset nodes(db, jet::Source::table("NODE"));
    jet::Recordset reaches(db, jet::Source::table("REACH"));
    for (std::size_t k = 0; k < count; ++k) {
        const std::string node = flow_node_name(names, k);
        const std::string reach = flow_reach_name(names, k);
        for (const std::string& name : {node, reach})
            if (vb::Len(name) > max_name_length)
                return FlowRefusal{"NAME TOO LONG", "'" + name + "' is longer than " + std::to_string(max_name_length) +
                                                        " characters. Shorten the prefix or the start number."};
        if (std::string s = other_system(nodes, node, system); !s.empty())
            return FlowRefusal{"DUPLICATE NODE NAME", "Node '" + node + "' is assigned to system '" + s + "'."};
        if (std::string s = other_system(reaches, reach, system); !s.empty())
            return FlowRefusal{"DUPLICATE REACH NAME", "Reach '" + reach + "' is assigned to system '" + s + "'."};
    }
    return std::nullopt;
}

RenameOutcome apply_flow_order(const std::shared_ptr<jet::Database>& db, const std::string& system,
                               const std::vector<std::string>& node_order, const std::vector<std::string>& reaches,
                               const FlowNames& names, RunReporter& reporter) {
    RenameRequest request;
    request.reach_key = ReachKey::name;
    request.outfalls = false;
    request.step_texts = false;
    for (std::size_t k = 0; k < node_order.size(); ++k)
        request.nodes.push_back({system, node_order[k], flow_node_name(names, k), "Position " + std::to_string(k + 1)});
    for (std::size_t k = 0; k < reaches.size(); ++k)
        request.reaches.push_back({system, reaches[k], flow_reach_name(names, k), "Position " + std::to_string(k + 1)});
    return apply_renames(db, request, reporter);
}

}  // namespace pz::renumber
