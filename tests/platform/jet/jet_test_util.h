// Helpers of the database layer's tests: a temporary folder, a file dump and an exact-error check.
#pragma once

#include "platform/jet/jet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace jet_test {

class Folder {
public:
    Folder() {
        std::string base = std::filesystem::temp_directory_path().string() + "/pz-jet-XXXXXX";
        std::vector<char> buf(base.begin(), base.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = buf.data();
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Every row of every table as text, in table and insertion order, with each value's kind.
inline std::string dump(jet::Database& db) {
    std::string out;
    for (const auto& t : db.table_names()) {
        out += "[" + t + "]\n";
        jet::Recordset rs(db.shared_from_this(), jet::Source::table(t));
        const auto names = rs.field_names();
        for (; !rs.eof(); rs.move_next()) {
            for (const auto& n : names) {
                const jet::Value v = rs[n];
                out += v.is_null() ? "<null>" : (v.is_text() ? "'" + v.as_string() + "'" : v.as_string());
                out += "|";
            }
            out += "\n";
        }
    }
    return out;
}

}  // namespace jet_test

// Runs the statement (the arguments after the number) and expects a JetError with that number.
#define EXPECT_JET_ERROR(expected_number, ...)                                                        \
    do {                                                                                     \
        try {                                                                                \
            __VA_ARGS__;                                                                     \
            ADD_FAILURE() << "no error " << (expected_number) << " from: " #__VA_ARGS__;              \
        } catch (const jet::JetError& e_) {                                                  \
            EXPECT_EQ(e_.number(), (expected_number)) << e_.what() << "  from: " #__VA_ARGS__;        \
        }                                                                                    \
    } while (0)
