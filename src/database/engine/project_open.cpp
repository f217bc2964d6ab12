#include "database/engine/project_open.h"

#include "database/engine/globals.h"
#include "platform/vb/text.h"

#include <filesystem>
#include <system_error>

namespace pz {

namespace {

// Tables without which a file is no project (the others are created by the upgrade).
const char* const kProjectTables[] = {"T0", "T16", "NODE", "REACH"};

void check_is_project(jet::Database& db, const std::string& path) {
    for (const char* table : kProjectTables)
        if (!db.has_table(table))
            throw jet::JetError(jet::err::NOT_A_DATABASE, "Unrecognized database format '" + path + "'.");
}

std::string full_path(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// Names compare as the database compares them: without regard to case.
bool same_text(const std::string& a, const std::string& b) { return vb::UCase(a) == vb::UCase(b); }

}  // namespace

bool is_storm_sewer_system(const jet::Value& drain_type) {
    if (drain_type.is_null()) return true;
    if (drain_type.is_text()) {
        const std::string t = vb::Trim(drain_type.as_string());
        return t.empty() || t == "0";
    }
    return drain_type.as_double() == 0.0;
}

std::string read_only_notice(const std::string& path) {
    return "The project '" + path + "' is read-only: the file or its folder cannot be written." + "\r\r" +
           "You can look at it and print its reports, but no change and no result of a computation can be saved.";
}

jet::Source pipe_catalogue_source(bool metric) {
    return jet::Source::table("T7").where("ENG_MET", metric ? 1 : 0).order_by({"GROUPP", "AREA"});
}

OpenedProject open_project(const std::string& given_path, ProjectCursors& cursors,
                           const std::function<void(const std::string&, int)>& progress) {
    // CURRENT_DATABASE, the caption and the recent list hold the full path, whatever the folder
    // the program was started from (a path from the command line may be relative).
    const std::string path = full_path(given_path);
    // A project this user cannot write opens for reading only, and the window says so.
    const bool read_only = !jet::Database::can_write(path);
    auto db = jet::Database::open(path, read_only);
    check_is_project(*db, path);

    OpenedProject opened;
    opened.read_only = read_only;
    try {
        jet::Transaction tx(*db);
        opened.upgrade = upgrade_project_schema(*db);
        if (db->count(jet::Source::table("T0")) == 0) {
            db->insert("T0", {{"ENGLISH_METRIC", jet::Value(false)}});
            opened.project_record_added = true;
        }
        // Units: a Null flag counts as English and is written back.
        if (db->count(jet::Source::table("T0").where(jet::is_null("ENGLISH_METRIC"))) > 0)
            db->update_where("T0", jet::is_null("ENGLISH_METRIC"), {{"ENGLISH_METRIC", jet::Value(false)}});
        tx.commit();
    } catch (const jet::JetError& e) {
        if (!read_only || e.number() != jet::err::READ_ONLY) throw;
        throw jet::JetError(jet::err::READ_ONLY,
                            "The project '" + path +
                                "' is read-only (the file or its folder cannot be written), and this version must "
                                "bring it up to date before it can be used. Make it writable, or copy it to a folder "
                                "you can write to, and open it again.");
    }

    ProjectCursors bound;
    bound.bind(db, progress);
    opened.metric = bound.Data0.recordset().field("ENGLISH_METRIC").as_bool();
    bound.Data7.set_record_source(pipe_catalogue_source(opened.metric));
    bound.Data7.refresh();

    opened.caption = "Pymo Zq v3 - " + path + (opened.metric ? " (Metric)" : " (English)");

    for (jet::Recordset systems(db, jet::Source::table("T16")); !systems.eof(); systems.move_next()) {
        const jet::Value name = systems.field("SYSTEM");
        if (!name.is_null() && is_storm_sewer_system(systems.field("DRAIN_TYPE")))
            opened.systems.push_back(name.as_string());
    }

    if (!opened.systems.empty()) {
        opened.current_system_index = 0;
        const std::string current = vb::Trim(bound.Data0.recordset().field("CURRENT_SYSTEM").to_string());
        for (std::size_t i = 0; i < opened.systems.size(); ++i)
            if (!current.empty() && same_text(vb::Trim(opened.systems[i]), current)) {
                opened.current_system_index = static_cast<int>(i);
                break;
            }
    }

    cursors = std::move(bound);
    CURRENT_DATABASE = path;
    METRIC_UNITS = opened.metric;
    return opened;
}

}  // namespace pz
