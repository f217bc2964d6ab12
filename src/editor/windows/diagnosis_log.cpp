#include "editor/windows/diagnosis_log.h"

#include "diagram/windows/Diagi.h"

#include <QListWidget>

namespace pz::editor {

// The log is the diagram window's List2; writing to it creates that window when needed.
int log_count() { return Diagi::instance().List2->count(); }
void log_clear() { Diagi::instance().List2->clear(); }
void log_add(const std::string& line) { Diagi::log(line); }
void log_procedure(const std::string& name) { Diagi::log(name, 300); }
std::vector<std::string> log_lines() { return Diagi::instance().log_lines(); }

}  // namespace pz::editor
