// Fixtures shared by the tests: a temporary folder, a file's bytes, small projects built from the
// field table, and helpers that add a system, node, reach, pipe or structure row with the fields a
// test names.
#pragma once

#include "platform/jet/jet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pz::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end
// (also when a test took away its permissions).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

// The whole content of a file ("" when it cannot be read).
std::string read_file_bytes(const std::string& path);

// The sample project in the data folder ($PZ_DATA_DIR/samples/sample.mdb): systems MAIN (current)
// and DITCH.
std::string sample_project_file();

// The text of a PDF file laid out as printed (pdftotext -layout); "" when it cannot be read.
std::string pdf_text(const std::string& path);

using Fields = std::vector<std::pair<std::string, jet::Value>>;

// A new project file at path with every table of the field table (indexes included) and one T0
// row (ENGLISH_METRIC False, or True when metric). The file must not exist yet.
std::shared_ptr<jet::Database> make_test_project(const std::string& path, bool metric = false);

// A project as it was before the schema upgrade: every table, without the fields the upgrade adds.
std::shared_ptr<jet::Database> make_pre_upgrade_project(const std::string& path, bool metric = false);

// Row helpers: each inserts one row with the named fields first and `more` after them (a field in
// `more` with the same name replaces the helper's value). They return the new row's id.
std::int64_t add_system(jet::Database& db, const std::string& system, const Fields& more = {});
std::int64_t add_node(jet::Database& db, const std::string& system, const std::string& name,
                      const Fields& more = {});
// A reach named after its upstream node, from node1 to node2.
std::int64_t add_reach(jet::Database& db, const std::string& system, const std::string& node1,
                       const std::string& node2, const Fields& more = {});
// A pipe of the catalogue: round by default (HEIGHT = WIDTH = diameter, AREA = pi d^2 / 4), n 0.013.
std::int64_t add_pipe(jet::Database& db, const std::string& name, double diameter, int eng_met = 0,
                      int group = 1, const Fields& more = {});
std::int64_t add_structure(jet::Database& db, const std::string& name, int eng_met = 0,
                           const Fields& more = {});

}  // namespace pz::test
