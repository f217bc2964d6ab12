#include "hydraulics/engine/loader.h"

#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/flow_order.h"
#include "platform/vb/text.h"

#include <limits>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>

namespace pz {

namespace {

constexpr int kMaxRecords = std::numeric_limits<std::int16_t>::max();  // NODAL_COUNT is 16-bit

void stop(RunReporter& reporter, const std::string& text) {
    reporter.message_box({"INVALID DATA", text, MessageIcon::critical, true});
}

// A reach's name for the message of a node with two outgoing reaches: its NAME and its downstream node.
std::string reach_label(const jet::Recordset& reaches, const std::string& to) {
    // Appended piece by piece: a literal + std::string&& draws GCC 12's false -Wrestrict in Release.
    std::string label = "'";
    label += vb::Trim(field_reads::as_text(reaches, "NAME").value_or(""));
    label += "' (to '";
    label += vb::Trim(to);
    label += "')";
    return label;
}

}  // namespace

std::string two_outgoing_reaches_text(const std::string& node, const std::string& first, const std::string& second) {
    return "Node '" + node + "' is the upstream node of more than one reach: " + first + " and " + second + "." +
           "\r" + "A node has one outgoing reach: correct the reaches and rerun this calculation.";
}

namespace {

// The load from a recordset of reach rows: those whose SYSTEM is the system (of_system), or every row.
bool load_reaches(jet::Recordset& reaches, bool of_system, NodalArray& nodal, RunReporter& reporter,
                  const std::string& system, const RecordFiller& fill, const LoaderTexts& texts) {
    std::vector<std::string> names;
    std::vector<std::string> to;
    std::vector<jet::Bookmark> rows;
    // UCase(Trim(NODE1)) -> its first reach's index, its entries in one arena.
    struct Outgoing {
        std::pmr::monotonic_buffer_resource arena;
        std::pmr::unordered_map<std::string, int> first{&arena};
    };
    auto outgoing_rows = std::make_unique<Outgoing>();
    std::pmr::unordered_map<std::string, int>& outgoing = outgoing_rows->first;
    const field_reads::Field NODE1 = field_reads::field_of(reaches, "NODE1");
    const field_reads::Field NODE2 = field_reads::field_of(reaches, "NODE2");
    const field_reads::Field SYSTEM = field_reads::field_of(reaches, "SYSTEM");
    const auto first = [&] {
        if (of_system) return field_reads::find_text(reaches, SYSTEM, system);
        if (reaches.bof() && reaches.eof()) return false;   // no rows: "has no reaches" below
        reaches.move_first();
        return !reaches.eof();
    };
    const auto next = [&] {
        if (of_system) return field_reads::find_text(reaches, SYSTEM, system, true);
        reaches.move_next();
        return !reaches.eof();
    };
    for (bool found = first(); found; found = next()) {
        const auto node1 = field_reads::as_text(reaches, NODE1);
        const auto node2 = field_reads::as_text(reaches, NODE2);
        if (!node1 || !node2 || vb::Trim(*node1).empty() || vb::Trim(*node2).empty()) {
            const std::string reach = vb::Trim(field_reads::as_text(reaches, "NAME").value_or(node1.value_or("")));
            stop(reporter, "Reach '" + reach + "' of system '" + system +
                               "' has no upstream or no downstream node." + "\r" +
                               " Correct this reach and rerun this calculation.");
            return false;
        }
        if (static_cast<int>(names.size()) == kMaxRecords) {
            stop(reporter, "System '" + system + "' has more than " + std::to_string(kMaxRecords) +
                               " reaches, more than a computation can hold.");
            return false;
        }
        names.push_back(fixed_text(*node1, 8));
        to.push_back(fixed_text(*node2, 8));
        rows.push_back(reaches.bookmark());
        // A node drains through one reach: a second one (or a duplicated row) would lose its flow.
        const auto [first, added] =
            outgoing.emplace(vb::UCase(vb::Trim(names.back())), static_cast<int>(names.size()) - 1);
        if (!added) {
            const std::size_t earlier = static_cast<std::size_t>(first->second);
            const std::string second = reach_label(reaches, to.back());
            reaches.set_bookmark(rows[earlier]);
            stop(reporter, two_outgoing_reaches_text(vb::Trim(names[earlier]), reach_label(reaches, to[earlier]), second));
            return false;
        }
    }
    const int count = static_cast<int>(names.size());
    if (count == 0) {
        stop(reporter, "System '" + system + "' has no reaches." + "\r" +
                           " Add its reaches and rerun this calculation.");
        return false;
    }

    // Sort.
    reporter.status_text("Sorting pipe nodal array in flow direction order");
    reporter.progress(14);
    FlowOrder order = flow_direction_order(names, to);

    // Loop check.
    reporter.status_text("Checking for circular references");
    reporter.progress(18);
    nodal.NODAL_COUNT = count;
    nodal.FLOW_ORDER_NAMES.assign(static_cast<std::size_t>(count) + 1, std::string());
    for (std::size_t k = 0; k < order.order.size(); ++k) nodal.FLOW_ORDER_NAMES[k + 1] = names[order.order[k]];
    nodal.PIPE_NODAL_ARRAY.assign(static_cast<std::size_t>(count) + 1, NODAL_RECORD{});
    if (!order.unplaced.empty()) {
        // The array as the sort leaves it: load order, placed records marked.
        for (int i = 0; i < count; ++i) {
            nodal.record(i + 1).NAME = names[i];
            nodal.record(i + 1).TO = to[i];
        }
        for (int i : order.order) nodal.record(i + 1).TO = std::string(PLACED_MARKER);
        std::string list;
        for (int i : order.unplaced) list += vb::Trim(to[i]) + " ";
        stop(reporter, texts.loop_text + "\r" + "\r" + "Pipes: " + list);
        return false;
    }

    // The load's own lists are done with: their memory goes before the caller's rows are read.
    std::vector<std::string>().swap(names);
    std::vector<std::string>().swap(to);
    std::vector<jet::Bookmark>().swap(rows);
    outgoing_rows.reset();
    order = FlowOrder{};

    // Master reload: record i takes the i-th node of the flow order; the caller fills the rest.
    reporter.status_text("Sorting master node array");
    reporter.progress(20);
    for (int i = 1; i <= count; ++i) {
        NODAL_RECORD& record = nodal.record(i);
        record.NAME = nodal.FLOW_ORDER_NAMES[static_cast<std::size_t>(i)];
        record.TO = std::string(PLACED_MARKER);
        if (fill && !fill(i, record)) return false;
    }
    return true;
}

void start_load(NodalArray& nodal, RunReporter& reporter) {
    reporter.status_text("Loading pipe nodal array");
    reporter.progress(7);
    nodal.clear();
}

}  // namespace

bool LOAD_NODAL_ARRAY(ProjectCursors& cursors, NodalArray& nodal, RunReporter& reporter,
                      const std::string& system, const RecordFiller& fill, const LoaderTexts& texts,
                      const std::vector<std::string>& read_with) {
    start_load(nodal, reporter);
    // The fields the load reads of every row, and the caller's, read with the rows.
    std::vector<std::string> fields = {"SYSTEM", "NODE1", "NODE2", "NAME"};
    fields.insert(fields.end(), read_with.begin(), read_with.end());
    jet::DataControl& control = cursors.Data52;
    if (!control.database()) throw jet::JetError(jet::err::INVALID_ARGUMENT, "the data control has no database");
    jet::Recordset& reaches = control.requeried(
        field_reads::present_fields(*control.database(), control.record_source().table_name(), fields));
    return load_reaches(reaches, true, nodal, reporter, system, fill, texts);
}

bool LOAD_NODAL_ARRAY(jet::Recordset& system_reaches, NodalArray& nodal, RunReporter& reporter,
                      const std::string& system, const RecordFiller& fill, const LoaderTexts& texts) {
    start_load(nodal, reporter);
    return load_reaches(system_reaches, false, nodal, reporter, system, fill, texts);
}

void check_every_node_has_its_reach(jet::Recordset& nodes, const NodalArray& nodal, const std::string& outfall,
                                    const std::string& system) {
    const auto key = [](const std::string& name) { return vb::UCase(vb::Trim(name)); };
    std::pmr::monotonic_buffer_resource arena;   // the set's entries, freed at once
    std::pmr::unordered_set<std::string> starts(&arena);
    starts.reserve(static_cast<std::size_t>(nodal.NODAL_COUNT));
    for (int i = 1; i <= nodal.NODAL_COUNT; ++i) starts.insert(key(nodal.record(i).NAME));
    const std::string outfall_key = key(outfall);
    const field_reads::Field NAME = field_reads::field_of(nodes, "NAME");
    if (nodes.bof() && nodes.eof()) return;
    for (nodes.move_first(); !nodes.eof(); nodes.move_next()) {
        const std::string node = vb::Trim(field_reads::as_text(nodes, NAME).value_or(""));
        const std::string node_key = vb::UCase(node);
        if (node_key.empty() || node_key == outfall_key || starts.count(node_key)) continue;
        throw field_reads::UnusableValue("NODE row '" + node + "' has no outgoing reach: no REACH row of system '" +
                                         vb::Trim(system) + "' has NODE1 '" + node +
                                         "', and the node's area and flow would be left out." + "\r" +
                                         " Add the node's reach, or delete the node, and rerun this calculation.");
    }
}

}  // namespace pz
