#include "renumber/engine/rename_engine.h"

#include "database/engine/names.h"

#include "platform/vb/text.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>

namespace pz::renumber {
namespace {

std::string fold(const std::string& s) { return name_key(s); }

std::string key(const std::string& system, const std::string& name) {
    return fold(system) + '\x1f' + fold(name);
}

std::string text_of(const jet::Value& v) { return trimmed_text(v); }

struct NodeRow {
    jet::Bookmark bookmark = 0;
    std::string system, name;
    std::string final_name;   // empty: unchanged
};
struct ReachRow {
    jet::Bookmark bookmark = 0;
    std::string system, name, node1, node2;
    std::string final_name, final_node1, final_node2;
};
struct OutfallRow {
    jet::Bookmark bookmark = 0;
    std::string system, out_node;
    std::string final_node;
};

// Row positions by a key, in table order; `next` hands out the first one not yet taken.
struct Index {
    std::unordered_map<std::string, std::vector<std::size_t>> rows;
    void add(const std::string& k, std::size_t i) { rows[k].push_back(i); }
    const std::vector<std::size_t>* find(const std::string& k) const {
        auto it = rows.find(k);
        return it == rows.end() ? nullptr : &it->second;
    }
};

struct Snapshot {
    std::vector<NodeRow> nodes;
    std::vector<ReachRow> reaches;
    std::vector<OutfallRow> outfalls;
};

Snapshot read_snapshot(const std::shared_ptr<jet::Database>& db) {
    Snapshot s;
    {
        jet::Recordset rs(db, jet::Source::table("NODE"));
        rs.prefetch({"SYSTEM", "NAME"});
        for (; !rs.eof(); rs.move_next())
            s.nodes.push_back({rs.bookmark(), text_of(rs.field("SYSTEM")), text_of(rs.field("NAME")), {}});
    }
    {
        jet::Recordset rs(db, jet::Source::table("REACH"));
        rs.prefetch({"SYSTEM", "NAME", "NODE1", "NODE2"});
        for (; !rs.eof(); rs.move_next())
            s.reaches.push_back({rs.bookmark(), text_of(rs.field("SYSTEM")), text_of(rs.field("NAME")),
                                 text_of(rs.field("NODE1")), text_of(rs.field("NODE2")), {}, {}, {}});
    }
    {
        jet::Recordset rs(db, jet::Source::table("T16"));
        rs.prefetch({"SYSTEM", "OUT_NODE"});
        for (; !rs.eof(); rs.move_next())
            s.outfalls.push_back({rs.bookmark(), text_of(rs.field("SYSTEM")), text_of(rs.field("OUT_NODE")), {}});
    }
    return s;
}

const std::string& final_or(const std::string& final_name, const std::string& name) {
    return final_name.empty() ? name : final_name;
}

// Refusals for names that two entities of the project would hold after the renaming, where at least
// one of them takes a new name. entries: (final name, system, changed).
struct NameUse {
    std::string name, system;
    bool changed;
};
void check_unique(const std::vector<NameUse>& uses, const char* what, std::vector<std::string>& refusals) {
    std::unordered_map<std::string, std::vector<std::size_t>> by_name;
    for (std::size_t i = 0; i < uses.size(); ++i)
        if (!uses[i].name.empty()) by_name[fold(uses[i].name)].push_back(i);
    std::set<std::string> reported;
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (!uses[i].changed || uses[i].name.empty()) continue;
        const auto& same = by_name[fold(uses[i].name)];
        if (same.size() < 2 || !reported.insert(fold(uses[i].name)).second) continue;
        std::string systems;
        for (std::size_t j : same) systems += (systems.empty() ? "" : ", ") + uses[j].system;
        refusals.push_back(std::string(what) + " name '" + uses[i].name + "' would be held " +
                           std::to_string(same.size()) + " times (systems " + systems + ").");
    }
}

// Progress over the writes: `total` steps, percent at most 100.
struct Progress {
    RunReporter& reporter;
    double total;
    double done = 0;
    int last = -1;
    void step(double base, double span) {
        done += 1;
        const int percent = static_cast<int>(std::min(100.0, base + span * done / std::max(1.0, total)));
        if (percent != last) {
            last = percent;
            reporter.progress(percent);
        }
    }
};

void write(jet::Recordset& rs, jet::Bookmark bookmark, const char* field, const std::string& value) {
    rs.set_bookmark(bookmark);
    rs.edit();
    rs.set(field, jet::Value(vb::Trim(value)));
    rs.update();
}

}  // namespace

std::string trimmed_text(const jet::Value& value) { return value.is_null() ? std::string() : vb::Trim(value.as_string()); }

std::string temporary_name(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code + 17 <= 126) c = static_cast<char>(code + 17);
    }
    return vb::Trim(out);
}

RenameOutcome apply_renames(const std::shared_ptr<jet::Database>& db, const RenameRequest& request,
                            RunReporter& reporter) {
    RenameOutcome outcome;
    jet::Database& database = *db;
    struct Clear {
        RunReporter& r;
        ~Clear() {
            r.progress(0);
            r.status_text("");
        }
    } clear{reporter};
    try {
        Snapshot s = read_snapshot(db);

        Index node_by_name, reach_by_node1, reach_by_node2, reach_by_name, outfall_by_node;
        for (std::size_t i = 0; i < s.nodes.size(); ++i) node_by_name.add(key(s.nodes[i].system, s.nodes[i].name), i);
        for (std::size_t i = 0; i < s.reaches.size(); ++i) {
            const ReachRow& r = s.reaches[i];
            reach_by_node1.add(key(r.system, r.node1), i);
            reach_by_node2.add(key(r.system, r.node2), i);
            reach_by_name.add(key(r.system, r.name), i);
        }
        for (std::size_t i = 0; i < s.outfalls.size(); ++i)
            if (!s.outfalls[i].out_node.empty())
                outfall_by_node.add(key(s.outfalls[i].system, s.outfalls[i].out_node), i);

        std::set<std::string> renamed_systems;   // folded
        std::unordered_map<std::string, std::string> system_spelling;
        std::vector<bool> node_taken(s.nodes.size()), node1_taken(s.reaches.size()),
            node2_taken(s.reaches.size()), name_taken(s.reaches.size()), outfall_taken(s.outfalls.size());

        auto too_long = [&](const std::string& label, const char* what, const std::string& name) {
            outcome.refusals.push_back(label + ": the new " + what + " name '" + name + "' is longer than " +
                                       std::to_string(max_name_length) + " characters.");
        };

        // Section 1: what each node rename reaches.
        for (const NodeRename& n : request.nodes) {
            const std::string new_name = vb::Trim(n.new_name);
            const std::string old_name = vb::Trim(n.old_name);
            if (vb::Len(new_name) > max_name_length) {
                too_long(n.label, "node", new_name);
                continue;
            }
            if (new_name.empty()) continue;
            bool found = false;
            if (!old_name.empty()) {
                const std::string k = key(n.system, old_name);
                if (auto* rows = node_by_name.find(k))
                    for (std::size_t i : *rows)
                        if (!node_taken[i]) {
                            node_taken[i] = true;
                            s.nodes[i].final_name = new_name;
                            found = true;
                            break;
                        }
                if (found || request.reach_key == ReachKey::upstream_node) {
                    // The flow order leaves a node's reach ends alone when the node itself is missing.
                    if (auto* rows = reach_by_node1.find(k))
                        for (std::size_t i : *rows)
                            if (!node1_taken[i]) {
                                node1_taken[i] = true;
                                s.reaches[i].final_node1 = new_name;
                                found = true;
                            }
                    if (auto* rows = reach_by_node2.find(k))
                        for (std::size_t i : *rows)
                            if (!node2_taken[i]) {
                                node2_taken[i] = true;
                                s.reaches[i].final_node2 = new_name;
                                found = true;
                            }
                }
                if (request.outfalls)
                    if (auto* rows = outfall_by_node.find(key(n.system, old_name)))
                        for (std::size_t i : *rows)
                            if (!outfall_taken[i]) {
                                outfall_taken[i] = true;
                                s.outfalls[i].final_node = new_name;
                                found = true;
                            }
            }
            if (found) {
                renamed_systems.insert(fold(n.system));
            } else {
                outcome.skipped.push_back(n.label + ": node '" + old_name + "' of system '" + vb::Trim(n.system) +
                                          "' was not found; it keeps its name.");
            }
        }

        // Section 2: the reaches.
        for (const ReachRename& r : request.reaches) {
            const std::string new_name = vb::Trim(r.new_name);
            if (vb::Len(new_name) > max_name_length) {
                too_long(r.label, "reach", new_name);
                continue;
            }
            if (new_name.empty()) continue;
            const Index& index = request.reach_key == ReachKey::upstream_node ? reach_by_node1 : reach_by_name;
            bool found = false;
            if (!vb::Trim(r.key).empty())
                if (auto* rows = index.find(key(r.system, r.key)))
                    for (std::size_t i : *rows)
                        if (!name_taken[i]) {
                            name_taken[i] = true;
                            s.reaches[i].final_name = new_name;
                            found = true;
                            break;
                        }
            if (!found)
                outcome.skipped.push_back(
                    r.label + (request.reach_key == ReachKey::upstream_node
                                   ? ": no reach leaves node '" + vb::Trim(r.key) + "'"
                                   : ": reach '" + vb::Trim(r.key) + "' was not found") +
                    " in system '" + vb::Trim(r.system) + "'; no reach takes the name '" + new_name + "'.");
        }

        // Names that two nodes (outfalls count as nodes) or two reaches would share.
        std::vector<NameUse> node_names, reach_names;
        for (const NodeRow& n : s.nodes) node_names.push_back({final_or(n.final_name, n.name), n.system, !n.final_name.empty()});
        for (const OutfallRow& o : s.outfalls)
            node_names.push_back({final_or(o.final_node, o.out_node), o.system, !o.final_node.empty()});
        for (const ReachRow& r : s.reaches) reach_names.push_back({final_or(r.final_name, r.name), r.system, !r.final_name.empty()});
        // An outfall named by several T16 rows of one system is one node.
        {
            std::set<std::string> seen;
            std::vector<NameUse> unique;
            for (const NameUse& u : node_names)
                if (u.name.empty() || seen.insert(key(u.system, u.name) + (u.changed ? "1" : "0")).second) unique.push_back(u);
            node_names = std::move(unique);
        }
        check_unique(node_names, "Node", outcome.refusals);
        check_unique(reach_names, "Reach", outcome.refusals);
        if (!outcome.refusals.empty()) {
            outcome.result = RenumberResult::refused;
            outcome.skipped.clear();
            return outcome;
        }

        // The writes: temporary names, then the new names, in one transaction.
        jet::Recordset nodes(db, jet::Source::table("NODE"));
        jet::Recordset reaches(db, jet::Source::table("REACH"));
        jet::Recordset outfalls(db, jet::Source::table("T16"));
        // Holding the written columns lets an edit check its row without reading the whole row.
        nodes.prefetch({"NAME"});
        reaches.prefetch({"NAME", "NODE1", "NODE2"});
        outfalls.prefetch({"OUT_NODE"});
        std::size_t node_writes = 0, reach_writes = 0;
        for (const NodeRow& n : s.nodes) node_writes += !n.final_name.empty();
        for (const ReachRow& r : s.reaches) {
            node_writes += !r.final_node1.empty();
            node_writes += !r.final_node2.empty();
            reach_writes += !r.final_name.empty();
        }
        for (const OutfallRow& o : s.outfalls) node_writes += !o.final_node.empty();
        Progress section1{reporter, 2.0 * static_cast<double>(node_writes)};
        Progress section2{reporter, 2.0 * static_cast<double>(reach_writes)};

        jet::Transaction transaction(database);
        auto status = [&](const std::string& text) {
            if (request.step_texts) reporter.status_text(text);
        };
        for (int pass = 1; pass <= 2; ++pass) {
            const std::string p = "Section 1: Pass " + std::to_string(pass) + ": ";
            auto value = [&](const std::string& old_name, const std::string& final_name) {
                return pass == 1 ? temporary_name(old_name) : final_name;
            };
            for (const NodeRow& n : s.nodes)
                if (!n.final_name.empty()) {
                    const std::string v = value(n.name, n.final_name);
                    status(p + "Node Name Change: " + v);
                    section1.step(0, 85);
                    write(nodes, n.bookmark, "NAME", v);
                }
            for (const ReachRow& r : s.reaches) {
                if (!r.final_node1.empty()) {
                    const std::string v = value(r.node1, r.final_node1);
                    status(p + "Reach (Node1) Change: " + v);
                    section1.step(0, 85);
                    write(reaches, r.bookmark, "NODE1", v);
                }
                if (!r.final_node2.empty()) {
                    const std::string v = value(r.node2, r.final_node2);
                    status(p + "Reach (Node2) Change: " + v);
                    section1.step(0, 85);
                    write(reaches, r.bookmark, "NODE2", v);
                }
            }
            for (const OutfallRow& o : s.outfalls)
                if (!o.final_node.empty()) {
                    const std::string v = value(o.out_node, o.final_node);
                    status(p + "Outfall Node Name Change: " + v);
                    section1.step(0, 85);
                    write(outfalls, o.bookmark, "OUT_NODE", v);
                }
        }
        for (int pass = 1; pass <= 2; ++pass) {
            const std::string p = "Section 2: Pass " + std::to_string(pass) + ": Reach Name Change: ";
            for (const ReachRow& r : s.reaches)
                if (!r.final_name.empty()) {
                    const std::string v = pass == 1 ? temporary_name(r.name) : r.final_name;
                    status(p + v);
                    section2.step(85, 15);
                    write(reaches, r.bookmark, "NAME", v);
                }
        }
        // Results stored under the old names would attach to whichever node takes a name next.
        if (!renamed_systems.empty()) {
            std::set<std::string> done;
            for (const NodeRename& n : request.nodes)
                if (renamed_systems.count(fold(n.system)) && done.insert(fold(n.system)).second)
                    database.delete_where("T60", jet::eq("SYSTEM", vb::Trim(n.system)));
        }
        transaction.commit();
        outcome.result = RenumberResult::completed;
    } catch (const std::exception& e) {
        outcome.result = RenumberResult::failed;
        outcome.error = e.what();
        outcome.skipped.clear();
    }
    return outcome;
}

}  // namespace pz::renumber
