#include "systems/engine/system_engine.h"

#include "platform/vb/text.h"

#include <algorithm>
#include <unordered_set>

namespace pz {

namespace {

using jet::eq;
using jet::Source;
using jet::Value;

long clamp_percent(long p) { return std::clamp(p, 0L, 100L); }

std::string fold(const std::string& s) { return vb::UCase(vb::Trim(s)); }

}  // namespace

NameRefusal check_new_system_name(const std::string& typed) {
    if (vb::Trim(typed).empty()) return {"Enter the new system name.", "MISSING DATA"};
    if (vb::Len(typed) > SYSTEM_NAME_SIZE) return {"New system name limited to 8 characters.", "INVALID DATA"};
    return {};
}

bool system_exists(jet::Database& db, const std::string& name) {
    return db.count(Source::table("T16").where("SYSTEM", name)) > 0;
}

void add_system(jet::Database& db, const std::string& name) {
    jet::Transaction t(db);
    db.insert("T16", {{"SYSTEM", Value(name)}});
    for (const char* table : {"NODE", "REACH", "T1", "T30", "T60"})
        if (db.has_table(table)) db.delete_where(table, eq("SYSTEM", name));
    t.commit();
}

void delete_system(jet::Database& db, const std::string& name) {
    jet::Transaction t(db);
    db.delete_where("T16", eq("SYSTEM", name));
    db.delete_where("NODE", eq("SYSTEM", name));
    db.delete_where("REACH", eq("SYSTEM", name));
    t.commit();
}

RenameCounts rename_system(jet::Database& db, const std::string& old_name, const std::string& new_name,
                           const EditProgress& progress) {
    RenameCounts n;
    jet::Transaction t(db);
    progress.say("Updating system header and outfall record");
    progress.show(0);
    {
        // The first row of the old name, as a find would take it.
        jet::Recordset header(db.shared_from_this(), Source::table("T16").where("SYSTEM", old_name));
        if (!header.eof()) {
            header.edit();
            header.set("SYSTEM", Value(new_name));
            header.update();
        }
    }
    progress.say("Updating nodes");
    progress.show(5);
    n.nodes = db.update_where("NODE", eq("SYSTEM", old_name), {{"SYSTEM", Value(new_name)}});
    progress.show(static_cast<int>(std::min(50L, 5 + n.nodes)));
    progress.say("Updating reaches");
    progress.show(50);
    n.reaches = db.update_where("REACH", eq("SYSTEM", old_name), {{"SYSTEM", Value(new_name)}});
    progress.show(static_cast<int>(std::min(100L, 50 + n.reaches)));
    t.commit();
    progress.say("System name change complete");
    progress.show(100);
    return n;
}

DivideResult divide_system(jet::Database& db, const std::string& from, const std::string& to,
                           const std::vector<std::string>& node_names, const EditProgress& progress) {
    DivideResult r;
    auto self = db.shared_from_this();
    jet::Transaction t(db);
    jet::Recordset nodes(self, Source::table("NODE").where("SYSTEM", from));
    jet::Recordset reaches(self, Source::table("REACH").where("SYSTEM", from));
    const long total = static_cast<long>(node_names.size());
    long done = 0;
    for (const std::string& picked : node_names) {
        const std::string name = vb::Trim(picked);
        if (!nodes.find_first(eq("NAME", name))) {
            r.missing_nodes.push_back(name);
        } else {
            nodes.edit();
            nodes.set("SYSTEM", Value(to));
            nodes.update();
            ++r.nodes_moved;
            if (reaches.find_first(eq("NODE1", name))) {
                reaches.edit();
                reaches.set("SYSTEM", Value(to));
                reaches.update();
                ++r.reaches_moved;
            } else {
                r.nodes_without_reach.push_back(name);
            }
        }
        ++done;
        progress.show(static_cast<int>(clamp_percent(done * 100 / std::max(1L, total))));
    }
    t.commit();
    return r;
}

std::vector<std::string> colliding_node_names(jet::Database& db, const std::string& from, const std::string& into) {
    auto self = db.shared_from_this();
    std::unordered_set<std::string> taken;
    for (jet::Recordset rs(self, Source::table("NODE").where("SYSTEM", into)); !rs.eof(); rs.move_next())
        taken.insert(fold(rs.field("NAME").to_string()));
    std::vector<std::string> out;
    for (jet::Recordset rs(self, Source::table("NODE").where("SYSTEM", from)); !rs.eof(); rs.move_next()) {
        const std::string name = vb::Trim(rs.field("NAME").to_string());
        if (taken.count(fold(name)) > 0) out.push_back(name);
    }
    return out;
}

CombineCounts combine_systems(jet::Database& db, const std::string& from, const std::string& into,
                              const EditProgress& progress) {
    CombineCounts n;
    jet::Transaction t(db);
    n.nodes = db.update_where("NODE", eq("SYSTEM", from), {{"SYSTEM", Value(into)}});
    progress.show(static_cast<int>(clamp_percent(n.nodes)));
    n.reaches = db.update_where("REACH", eq("SYSTEM", from), {{"SYSTEM", Value(into)}});
    progress.show(static_cast<int>(clamp_percent(n.nodes + n.reaches)));
    db.delete_where("T16", eq("SYSTEM", from));
    t.commit();
    return n;
}

}  // namespace pz
