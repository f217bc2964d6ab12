// A small project on disk with the main window's cursors bound to it and pointed at one system as
// the system change points them, for the tests of the engines that run over a system's network.
#pragma once

#include "database/engine/globals.h"
#include "database/engine/project_cursors.h"
#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_context.h"
#include "support/recording_reporter.h"
#include "support/test_project.h"

#include <memory>
#include <string>

namespace pz::test {

// ReporterType: the RunReporter the run context hands to the run.
template <class ReporterType = RecordingReporter>
struct SystemProject {
    explicit SystemProject(bool metric = false) : db(make_test_project(dir.file("project.mdb"), metric)) {
        reset_globals();
        METRIC_UNITS = metric;
    }
    ~SystemProject() { reset_globals(); }
    SystemProject(const SystemProject&) = delete;
    SystemProject& operator=(const SystemProject&) = delete;

    // Binds the cursors and points the node and reach cursors at the system's rows.
    void open(const std::string& system) {
        cursors.bind(db);
        cursors.select_system(system);
    }

    RunContext context() { return RunContext{cursors, nodal, reporter}; }

    // One field of the first row of table where field `key` equals `value`.
    jet::Value value(const std::string& table, const std::string& key, const std::string& value,
                     const std::string& field) {
        return this->value(table, jet::eq(key, value), field);
    }
    // One field of the first row of table that meets `where`.
    jet::Value value(const std::string& table, const jet::Criteria& where, const std::string& field) {
        jet::Recordset rs(db, jet::Source::table(table).where(where));
        return rs.field(field);
    }

    TempDir dir;
    std::shared_ptr<jet::Database> db;
    ProjectCursors cursors;
    NodalArray nodal;
    ReporterType reporter;
};

}  // namespace pz::test
