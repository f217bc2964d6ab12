// The diagnosis log: the hidden trace list List2 of the diagram window Diagi, to which the editor
// appends a line for each record procedure, focus, change and save step. Lines are plain text,
// appended at the end, whether the list is shown or not.
#pragma once

#include <string>
#include <vector>

namespace pz::editor {

int log_count();
void log_clear();
void log_add(const std::string& line);
// The opening of every record procedure: a log of more than 300 lines is emptied, then the
// procedure's own name is appended.
void log_procedure(const std::string& name);
// Every line, first to last.
std::vector<std::string> log_lines();

}  // namespace pz::editor
