// The files that no output of the program is ever written over, and that the program never opens as
// a project: the open project (nothing but a report, listing, PDF or export over it) and the seed
// database that new projects are copied from (never opened, never written).
#pragma once

#include <functional>
#include <string>

namespace vb {

// Whether a and b name the same file: the same path in any letter case, or one existing file
// reached by two paths (a link, "..", a relative path). Empty names name no file.
bool same_file(const std::string& a, const std::string& b);

// The seed database: seedv3.mdb in the data folder (folders.h).
std::string seed_database_path();
bool is_seed_database(const std::string& path);

// Where the path of the open project is read (the database layer gives its CURRENT_DATABASE);
// none set, or an empty path, is no project open.
void set_open_project_source(std::function<std::string()> source);

// Empty when output may be written to path; otherwise the message that refuses it, naming the file
// and what it is.
std::string kept_file_refusal(const std::string& path);

}  // namespace vb
