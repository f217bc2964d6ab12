#include "editor/diagnosis_log.h"

namespace pz::editor {

namespace {

std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
}

}  // namespace

int log_count() { return static_cast<int>(lines().size()); }
void log_clear() { lines().clear(); }
void log_add(const std::string& line) { lines().push_back(line); }

void log_procedure(const std::string& name) {
    if (log_count() > 300) log_clear();
    log_add(name);
}

std::vector<std::string> log_lines() { return lines(); }

}  // namespace pz::editor
