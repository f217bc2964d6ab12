// User time-intensity tables: the rows of T85 that share one LOCATION and one FREQUENCY, each a
// storm duration TIME (minutes) and a rainfall INTENSITY (in/hr).
#pragma once

#include "database/engine/project_cursors.h"
#include "hydraulics/engine/run_reporter.h"

#include <functional>
#include <string>

namespace pz {

// The note shown when CREATE_T85_TABLE has added the table.
inline constexpr const char* T85_ADDED_TEXT = "User Defined Storm Event Data added to database.";

// Loads the table of location and frequency (blanks at both ends ignored) into USER_STORM and
// USER_STORM_COUNT (intensity.h), rows in ascending TIME, and leaves cursors.Data85 on those rows.
// A table without rows (or a project without T85) stops: its message box, and false. A Null TIME or
// INTENSITY shows its message and ends the load there (the rows read so far stay); the result is
// then true and the run goes on.
bool LOAD_USER_STORM(ProjectCursors& cursors, RunReporter& reporter, const std::string& location,
                     const std::string& frequency);

// Adds an empty T85 (LOCATION, FREQUENCY, TIME, INTENSITY) to the project at CURRENT_DATABASE, through
// a connection of its own, as the field table defines it; then tells the user T85_ADDED_TEXT through
// tell_user when set. Failures (no such project, T85 already there) raise jet::JetError and leave the
// project as it was.
void CREATE_T85_TABLE(const std::function<void(const std::string&)>& tell_user = {});

}  // namespace pz
