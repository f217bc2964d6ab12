#include "hydraulics/engine/verify.h"

#include "hydraulics/engine/impossible_values.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pz {

namespace {

constexpr int MAX_INCOMING = 4;   // as many incoming reaches as the network loader takes

// Names compare as the database compares text: blanks at both ends and letter case do not count.
std::string key(const std::string& name) { return vb::UCase(vb::Trim(name)); }

struct NodeRow {
    std::string name;   // as stored
    bool stub_has_flow = false;
    std::string impossible;   // the first area below zero, "" when none
};

struct ReachRow {
    std::string name;   // as stored
    jet::Value node1, node2, length, hyd_length, barrels;
};

// A field's number, 0 when Null or not a number (as the computations read it).
double number_of(const jet::Value& v) {
    if (v.is_null()) return 0.0;
    try {
        return v.as_double();
    } catch (const jet::JetError&) {
        return 0.0;
    }
}

bool nonzero(const jet::Value& v) { return number_of(v) != 0.0; }

// The verification's line for a value no network can have: the stop text's first line.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\r')); }

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "," : "") + names[i];
    return text;
}

}  // namespace

std::int16_t VERIFY_NODE_REACH_DATA(ProjectCursors& cursors, RunReporter& reporter, VerificationList& list,
                                    const std::string& system_argument) {
    const std::string system = vb::Trim(system_argument);
    const std::shared_ptr<jet::Database>& db = cursors.db;
    list.show_for_system(system);
    std::int16_t result = -1;
    auto finding = [&](const std::string& line) {
        list.add_line(line);
        result = 0;
    };

    std::vector<NodeRow> nodes;
    {
        jet::Recordset rs(db, jet::Source::table("NODE").where("SYSTEM", system));
        for (; !rs.eof(); rs.move_next()) {
            NodeRow n;
            n.name = rs.field("NAME").to_string();
            const jet::Value a1 = rs.field("P_C1DA"), a2 = rs.field("P_C2DA"), a3 = rs.field("P_C3DA");
            n.stub_has_flow = nonzero(a1) || nonzero(a2) || nonzero(a3) || nonzero(rs.field("BASE_FLOW"));
            n.impossible = first_line(below_zero(
                "NODE", n.name, {{"P_C1DA", number_of(a1)}, {"P_C2DA", number_of(a2)}, {"P_C3DA", number_of(a3)}}));
            nodes.push_back(std::move(n));
        }
    }
    if (nodes.empty()) {
        reporter.message_box({"INVALID DATA", "Nodes for system '" + system + "' could not be found.",
                              MessageIcon::exclamation, true});
        return 0;
    }

    std::string outfall;
    {
        jet::Recordset rs(db, jet::Source::table("T16").where("SYSTEM", system));
        if (!rs.eof()) outfall = vb::Trim(rs.field("OUT_NODE").to_string());
    }

    std::vector<ReachRow> reaches;
    std::unordered_map<std::string, std::vector<std::string>> outgoing, incoming;
    {
        jet::Recordset rs(db, jet::Source::table("REACH").where("SYSTEM", system));
        for (; !rs.eof(); rs.move_next()) {
            ReachRow r{rs.field("NAME").to_string(), rs.field("NODE1"), rs.field("NODE2"), rs.field("LENGTH"),
                       rs.field("HYD_LENGTH"), rs.field("BARRELS")};
            if (!r.node1.is_null()) outgoing[key(r.node1.as_string())].push_back(r.name);
            if (!r.node2.is_null()) incoming[key(r.node2.as_string())].push_back(r.name);
            reaches.push_back(std::move(r));
        }
    }
    std::unordered_set<std::string> node_names;
    for (const NodeRow& n : nodes) node_names.insert(key(n.name));
    const auto reaches_of = [](const auto& map, const std::string& node) {
        const auto it = map.find(key(node));
        return it == map.end() ? std::vector<std::string>{} : it->second;
    };

    // Pass 1: the nodes.
    int counter = 0;
    for (const NodeRow& n : nodes) {
        ++counter;
        reporter.status_text("Verifying node and reach data integrity (pass 1) . . ." + n.name);
        if (counter <= 100) reporter.progress(counter);
        const std::string node = vb::Trim(n.name);
        const std::vector<std::string> out = reaches_of(outgoing, node);
        const std::vector<std::string> in = reaches_of(incoming, node);
        if (out.empty())
            finding("Node '" + node + "' has no outgoing reach (in system '" + system + "').");
        else if (out.size() >= 2)
            finding("Node '" + node + "' has more (" + std::to_string(out.size()) + ") than one outgoing reach (in system '" +
                    system + "'). Reaches: " + joined(out) + ".");
        if (in.size() > MAX_INCOMING)
            finding("Node '" + node + "' has to many incoming reaches (" + std::to_string(in.size()) +
                    "). Max. allowed is " + std::to_string(MAX_INCOMING) + ".");
        if (in.empty() && !n.stub_has_flow)
            finding("Node '" + node +
                    "' is a stub pipe AND has no area or baseflow, therefore it will generate no (ZERO) flow.");
        if (!n.impossible.empty()) finding(n.impossible);
        if (in.size() > MAX_INCOMING)
            finding("Node '" + node + "' has more (" + std::to_string(in.size()) + ") than one incoming reach (in system '" +
                    system + "'). Reaches: " + joined(in) + ".");
    }

    if (reaches.empty()) {
        reporter.message_box({"INVALID DATA", "Reaches for system '" + system + "' could not be found.",
                              MessageIcon::exclamation, true});
        return 0;
    }

    // Pass 2: the reaches.
    counter = 1;
    for (const ReachRow& r : reaches) {
        ++counter;
        reporter.status_text("Verifying node and reach data integrity (pass 2) . . ." + r.name);
        if (counter <= 100) reporter.progress(counter);
        const std::string reach = vb::Trim(r.name);

        std::string from;
        const bool has_from = !r.node1.is_null();
        if (!has_from) {
            finding("Reach '" + reach + "' is missing the 'from' node name.");
        } else {
            from = vb::Trim(r.node1.as_string());
            if (!node_names.count(key(from))) finding("Reach '" + reach + "' has an invalid from node '" + from + "'.");
        }

        if (r.node2.is_null()) {
            finding("Reach '" + reach + "' is missing the 'to' node name.");
        } else {
            const std::string to = vb::Trim(r.node2.as_string());
            if (has_from && from == to)
                finding("Reach '" + reach + "' has the same node '" + to + "' for both to and from node names.");
            if (to != outfall && !node_names.count(key(to)))
                finding("Reach '" + reach + "' has an invalid to node '" + to + "'.");
        }

        if (r.length.is_null() || (r.length.is_text() && r.length.as_string().empty())) {
            finding("Reach '" + reach + "' is missing a length value.");
        } else {
            const double length = vb::Val(r.length.as_string());
            if (length <= 0.0) finding("Reach '" + reach + "' has an invalid length (" + vb::Format(length, "0.00") + ")");
        }
        if (const std::string impossible = below_zero(
                "REACH", reach, {{"HYD_LENGTH", number_of(r.hyd_length)}, {"BARRELS", number_of(r.barrels)}});
            !impossible.empty())
            finding(first_line(impossible));
    }

    list.add_line("Verification Complete.");
    reporter.progress(0);
    reporter.status_text("");
    return result;
}

}  // namespace pz
