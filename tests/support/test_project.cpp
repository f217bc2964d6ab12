#include "support/test_project.h"

#include "database/engine/field_table.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace pz::test {

namespace {

Fields merged(Fields base, const Fields& more) {
    for (const auto& [name, value] : more) {
        bool replaced = false;
        for (auto& [n, v] : base)
            if (n == name) { v = value; replaced = true; }
        if (!replaced) base.emplace_back(name, value);
    }
    return base;
}

std::shared_ptr<jet::Database> make_project(const std::string& path, bool metric, bool before_upgrade) {
    auto db = jet::Database::create(path);
    jet::Transaction tx(*db);
    for (const auto& spec : field_table()) {
        db->create_table(before_upgrade ? spec.definition_before_upgrade() : spec.definition());
        for (const auto& index : spec.indexes) db->create_index(spec.name, index);
    }
    db->insert("T0", {{"ENGLISH_METRIC", jet::Value(metric)}});
    tx.commit();
    return db;
}

}  // namespace

TempDir::TempDir() {
    std::string base = std::filesystem::temp_directory_path().string() + "/pz-test-XXXXXX";
    std::vector<char> buffer(base.begin(), base.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string read_file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string sample_project_file() {
    const char* data = std::getenv("PZ_DATA_DIR");
    return std::string(data != nullptr ? data : "") + "/samples/sample.mdb";
}

std::string pdf_text(const std::string& path) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r"), pclose);
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p.get())) > 0) out.append(buf, n);
    return out;
}

std::shared_ptr<jet::Database> make_test_project(const std::string& path, bool metric) {
    return make_project(path, metric, false);
}

std::shared_ptr<jet::Database> make_pre_upgrade_project(const std::string& path, bool metric) {
    return make_project(path, metric, true);
}

std::int64_t add_system(jet::Database& db, const std::string& system, const Fields& more) {
    return db.insert("T16", merged({{"SYSTEM", system}}, more));
}

std::int64_t add_node(jet::Database& db, const std::string& system, const std::string& name,
                      const Fields& more) {
    return db.insert("NODE", merged({{"SYSTEM", system}, {"NAME", name}}, more));
}

std::int64_t add_reach(jet::Database& db, const std::string& system, const std::string& node1,
                       const std::string& node2, const Fields& more) {
    return db.insert("REACH",
                     merged({{"SYSTEM", system}, {"NAME", node1}, {"NODE1", node1}, {"NODE2", node2}}, more));
}

std::int64_t add_pipe(jet::Database& db, const std::string& name, double diameter, int eng_met, int group,
                      const Fields& more) {
    const double area = std::atan(1.0) * diameter * diameter;   // pi d^2 / 4
    return db.insert("T7", merged({{"NAME", name},
                                   {"ENG_MET", eng_met},
                                   {"GROUPP", group},
                                   {"HEIGHT", diameter},
                                   {"WIDTH", diameter},
                                   {"AREA", area},
                                   {"N", 0.013}},
                                  more));
}

std::int64_t add_structure(jet::Database& db, const std::string& name, int eng_met, const Fields& more) {
    return db.insert("T6", merged({{"NAME", name}, {"ENG_MET", eng_met}}, more));
}

}  // namespace pz::test
