// Opening a project, the part without windows: open the file, upgrade its schema, bind the twelve
// table cursors, set CURRENT_DATABASE and METRIC_UNITS, and give the main window what it shows
// (caption, system list, current system). The main window then fills its selector (which runs the
// system change), calls WRITE_INI_FILE(CURRENT_DATABASE, 0) and READ_INI_FILE, and fills the
// editor's lists.
#pragma once

#include "database/engine/project_cursors.h"
#include "database/engine/schema_upgrade.h"

#include <functional>
#include <string>
#include <vector>

namespace pz {

struct OpenedProject {
    std::string caption;                // "Pymo Zq v3 - <path> (English)" or " (Metric)"
    std::vector<std::string> systems;   // T16.SYSTEM of the storm sewer systems (DRAIN_TYPE Null or 0), table order
    int current_system_index = -1;      // in systems: T0.CURRENT_SYSTEM, or 0 when that is empty or
                                        // names no listed system; -1 when there is no system
    std::string current_system() const {
        return current_system_index < 0 ? std::string() : systems[static_cast<std::size_t>(current_system_index)];
    }
    bool metric = false;                // METRIC_UNITS as set
    SchemaUpgrade upgrade;              // tables created and fields added; when it created T85 the
                                        // window says "User Defined Storm Event Data added to database."
    bool project_record_added = false;  // T0 had no record and one was added
    bool read_only = false;             // the file or its folder cannot be written: opened for reading only
};

// What the window says when a project opened for reading only.
std::string read_only_notice(const std::string& path);

// Opens the project at path into cursors. Raises jet::JetError when the file is missing, unreadable,
// not a database (FILE_NOT_FOUND, NO_PERMISSION, NOT_A_DATABASE), or a database that is not a
// project (NOT_A_DATABASE: it lacks T0, T16, NODE or REACH); then neither the file, nor the cursors,
// nor CURRENT_DATABASE and METRIC_UNITS have changed. Otherwise: the schema upgrade runs (one
// transaction); a T0 without a record gets one; a Null T0.ENGLISH_METRIC becomes False and is
// written back; the cursors are bound (progress(table, percent) as in ProjectCursors::bind), Data0
// standing on the T0 record and Data7 on "T7 where ENG_MET = 1 (metric) or 0, ordered by GROUPP,
// AREA" at its first row; CURRENT_DATABASE = the full path (a relative path taken from the
// current folder) and METRIC_UNITS are set; the caption names the full path too.
// A project whose file or folder this user cannot write opens for reading only (read_only set),
// unless it needs a change to open (an upgrade, a T0 record, the units flag): then READ_ONLY saying so.
OpenedProject open_project(const std::string& path, ProjectCursors& cursors,
                           const std::function<void(const std::string&, int)>& progress = {});

// A T16 row is a storm sewer system when its DRAIN_TYPE is Null, 0 or an empty text (1 to 3 are
// drains): the rule of the main window's system selector.
bool is_storm_sewer_system(const jet::Value& drain_type);

// The pipe cursor's record source for the project's units.
jet::Source pipe_catalogue_source(bool metric);

}  // namespace pz
