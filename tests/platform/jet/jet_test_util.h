// Helpers of the database layer's tests: a file writer, a dump of every table and an exact-error
// check. The temporary folder and the file reader are the shared ones (support/test_project.h).
#pragma once

#include "platform/jet/jet.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace jet_test {

// A table with a field of every type.
inline const jet::TableDef kAllTypes{"F",
                                     {{"T", jet::FieldType::Text, 5},
                                      {"M", jet::FieldType::Memo, 0},
                                      {"I", jet::FieldType::Integer, 0},
                                      {"L", jet::FieldType::Long, 0},
                                      {"S", jet::FieldType::Single, 0},
                                      {"D", jet::FieldType::Double, 0},
                                      {"B", jet::FieldType::YesNo, 0},
                                      {"W", jet::FieldType::DateTime, 0}}};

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
