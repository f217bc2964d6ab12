#include "platform/vb/kept_files.h"

#include "platform/vb/folders.h"
#include "platform/vb/text.h"

#include <filesystem>
#include <system_error>

namespace vb {

namespace {

std::function<std::string()>& open_project_source() {
    static std::function<std::string()> source;
    return source;
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    if (UCase(a) == UCase(b)) return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

std::string seed_database_path() { return data_folder() + "/seedv3.mdb"; }

bool is_seed_database(const std::string& path) { return same_file(Trim(path), seed_database_path()); }

void set_open_project_source(std::function<std::string()> source) { open_project_source() = std::move(source); }

std::string kept_file_refusal(const std::string& path) {
    const std::string name = Trim(path);
    const auto& source = open_project_source();
    const std::string project = source ? Trim(source()) : std::string();
    const char* const ending = "\rNothing was written. Choose another file name.";
    if (same_file(name, project)) return "'" + name + "' is the open project." + ending;
    if (is_seed_database(name)) return "'" + name + "' is the seed database that new projects are copied from." + ending;
    return {};
}

}  // namespace vb
