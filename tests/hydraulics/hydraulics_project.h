// A small project on disk with the main window's cursors bound to it, pointed at one system as
// the system change points them, for the tests of the storm tabulation run's stages.
#pragma once

#include "database/globals.h"
#include "database/project_cursors.h"
#include "hydraulics/nodal_record.h"
#include "hydraulics/run_context.h"
#include "recording_reporter.h"
#include "support/test_project.h"

#include <memory>
#include <string>

namespace pz::test {

struct HydraulicsProject {
    explicit HydraulicsProject(bool metric = false)
        : db(make_test_project(dir.file("project.mdb"), metric)) {
        reset_globals();
        METRIC_UNITS = metric;
    }
    ~HydraulicsProject() { reset_globals(); }

    // Binds the cursors and points the node and reach cursors at the system's rows.
    void open(const std::string& system) {
        cursors.bind(db);
        cursors.Data51.set_record_source(jet::Source::table("NODE").where("SYSTEM", system));
        cursors.Data51.refresh();
        cursors.Data52.set_record_source(jet::Source::table("REACH").where("SYSTEM", system));
        cursors.Data52.refresh();
    }

    RunContext context() { return RunContext{cursors, nodal, reporter}; }

    // One field of the first row of table where field `key` equals `value`.
    jet::Value value(const std::string& table, const std::string& key, const std::string& value,
                     const std::string& field) {
        jet::Recordset rs(db, jet::Source::table(table).where(key, value));
        return rs.field(field);
    }

    TempDir dir;
    std::shared_ptr<jet::Database> db;
    ProjectCursors cursors;
    NodalArray nodal;
    RecordingReporter reporter;
};

}  // namespace pz::test
