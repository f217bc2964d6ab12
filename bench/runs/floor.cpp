// The floor program in the SQLite C API alone: one statement per table read, typed rows, the
// look-ups the storm tabulation makes (each reach's upstream and downstream node, its pipe by
// PIPE_NAME, the upstream node's structure by STRUCT_NAME), one prepared statement for all the
// writes of one kind (T60 inserts, or updates by row id), one transaction.
#include "runs/floor.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pz::bench {

namespace {

// The columns the storm tabulation reads of each table, its texts and its numbers.
template <std::size_t T, std::size_t N>
struct Columns {
    const char* table;
    const char* texts[T];
    const char* numbers[N];
};
const Columns<4, 33> kNode = {
    "NODE",
    {"NAME", "STATION", "BASELINE", "STRUCT_NAME"},
    {"BASE_FLOW", "CALC_RUNOFF_C1", "CALC_RUNOFF_C2", "CALC_RUNOFF_C3", "RUNOFF_C1", "RUNOFF_C2", "RUNOFF_C3",
     "DW_DISCHARGE1", "DW_DISCHARGE2", "DW_DISCHARGE3", "DW_DISCHARGE4", "DW_DISCHARGE5", "DW_DISCHARGE6",
     "DW_DISCHARGE7", "DW_DISCHARGE8", "DW_STAGE1", "DW_STAGE2", "DW_STAGE3", "DW_STAGE4", "DW_STAGE5", "DW_STAGE6",
     "DW_STAGE7", "DW_STAGE8", "INLET_ELEV", "JUNC_LOSS_COEFF", "MIN_HGL", "NODE_TYPE", "OFFSET", "P_C1DA", "P_C2DA",
     "P_C3DA", "SEQUENCER", "TC"}};
const Columns<4, 17> kReach = {
    "REACH",
    {"NAME", "NODE1", "NODE2", "PIPE_NAME"},
    {"BARRELS", "ELEV1", "ELEV2", "FD_DESIGN_GW_EL", "FD_GND_EL", "FD_K1", "FD_K2", "FD_K3", "FD_TO_DEPTH1",
     "FD_TO_DEPTH2", "FD_TO_DEPTH3", "FROM_FL_CL", "FR_LEN_OPTION", "HYD_LENGTH", "LENGTH", "REACH_TYPE", "TO_FL_CL"}};
const Columns<2, 2> kStructure = {"T6", {"NAME", "TYPE_OF_STR_SHORT"}, {"HGL_CLEAR", "MAX_INLET_HYD_CAPACITY"}};
const Columns<1, 4> kPipe = {"T7", {"NAME"}, {"AREA", "HEIGHT", "N", "WIDTH"}};
const Columns<1, 8> kSystem = {
    "T16", {"SYSTEM"}, {"AREA1", "AREA2", "AREA3", "ZONE", "FREQ", "OUT_TW", "EXIT_LOSS_COEFF", "INTENSITY_METHOD"}};
const char* const kT60Columns[] = {
    "SYSTEM", "FROM", "TO", "STATION", "OFFSET", "TYPE", "LENGTH", "C1DA", "C2DA", "C3DA", "C1DS", "C2DS", "C3DS",
    "C1CA", "C2CA", "C3CA", "TC", "TF", "INTENSITY", "TOTALCA", "Q", "INLET_EL", "HGL_UP", "HGL_DN", "FL_UP",
    "FL_DN", "HEIGHT", "WIDTH", "VELOCITY", "N", "CLEARENCE", "Qbase", "Qbasetot", "Qro", "CL_UP", "CL_DN", "JLOSS",
    "HGL_AT_NODE", "FLOW_COND", "CAPACITY", "BARRELS", "VELOCITY_PHYS", "SEQUENCER", "P_PHY_SLOPE", "MIN_HGL",
    "MIN_HGL_TEXT", "DW_FLOW_REDUCTION", "DW_FLOW_REDUCTION_SUB", "FD_FLOW_REDUCTION", "FD_FLOW_REDUCTION_SUB",
    "RUNOFF_C1", "RUNOFF_C2", "RUNOFF_C3", "P_DRAINAGE_AREA", "P_WEIGHTED_C", "TOTAL_DRAINAGE_AREA",
    "TOTAL_WEIGHTED_C", "TOTAL_TOTALCA", "P_LOCAL_CA", "P_UPSTREAM_CA", "DITCH_TYPE_RPT", "DITCH_DESC_1_RPT",
    "DITCH_DESC_2_RPT", "P_EGL_DEPTH", "WARN_VELOCITY_MAX", "WARN_NORMAL_DEPTH_MAX", "WARN_EGL_DEPTH_MAX",
    "P_NORMAL_DEPTH", "P_CRIT_DEPTH", "BL_NAME", "TYPE_OF_STR_SHORT", "MIN_PHYSICAL_VELOCITY"};

// The rows of a table read: per row its texts (in one arena, each ended by a zero) and its numbers,
// in the order of their lists.
struct Rows {
    std::size_t text_count = 0, number_count = 0;
    std::string arena;
    std::vector<std::uint32_t> text_at;   // per row and text: where it starts in the arena
    std::vector<double> numbers;
    std::vector<std::int64_t> ids;        // per row: its row id
    std::size_t size() const { return text_count ? text_at.size() / text_count : 0; }
    const char* text(std::size_t row, std::size_t i) const { return arena.data() + text_at[row * text_count + i]; }
    double number(std::size_t row, std::size_t i) const { return numbers[row * number_count + i]; }
};

void check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

std::string column_list(const char* const* columns, std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) list += ", ";
        list += '"';
        list += columns[i];
        list += '"';
    }
    return list;
}

// The rows of table where `key` = value (all rows without a key).
template <std::size_t T, std::size_t N>
Rows read_rows(sqlite3* db, const Columns<T, N>& c, const char* key, const char* text, int number) {
    std::string sql = "SELECT " + column_list(c.texts, T) + ", " + column_list(c.numbers, N) + ", rowid FROM \"" +
                      c.table + "\"";
    if (key) sql += std::string(" WHERE \"") + key + "\" = ?";
    sqlite3_stmt* s = nullptr;
    check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), "prepare");
    if (key && text) sqlite3_bind_text(s, 1, text, -1, SQLITE_STATIC);
    else if (key) sqlite3_bind_int(s, 1, number);
    Rows rows;
    rows.text_count = T;
    rows.number_count = N;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (std::size_t i = 0; i < T; ++i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, static_cast<int>(i)));
            rows.text_at.push_back(static_cast<std::uint32_t>(rows.arena.size()));
            rows.arena += t ? t : "";
            rows.arena += '\0';
        }
        for (std::size_t i = 0; i < N; ++i) rows.numbers.push_back(sqlite3_column_double(s, static_cast<int>(T + i)));
        rows.ids.push_back(sqlite3_column_int64(s, static_cast<int>(T + N)));
    }
    check(db, rc, "step");
    sqlite3_finalize(s);
    return rows;
}

// Rows by their first text (the name).
using Index = std::unordered_map<std::string_view, std::size_t>;
Index by_name(const Rows& rows) {
    Index map;
    map.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) map.emplace(rows.text(r, 0), r);
    return map;
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
std::size_t find(const Index& map, std::string_view name) {
    const auto it = map.find(name);
    return it == map.end() ? kNone : it->second;
}

// An UPDATE of the fields of table by row id, the id bound last.
sqlite3_stmt* prepare_update(sqlite3* db, const char* table, const char* const* fields, std::size_t count) {
    std::string sql = std::string("UPDATE \"") + table + "\" SET ";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) sql += ", ";
        sql += '"';
        sql += fields[i];
        sql += "\" = ?";
    }
    sql += " WHERE rowid = ?";
    sqlite3_stmt* s = nullptr;
    check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), "prepare");
    return s;
}

void step_and_reset(sqlite3* db, sqlite3_stmt* s, const char* what) {
    check(db, sqlite3_step(s), what);
    sqlite3_reset(s);
}

const char* const kSizingFields[] = {"P_C1DS", "P_C2DS", "P_C3DS", "P_C1CA",    "P_C2CA",      "P_C3CA",   "P_TOTALCA", "P_INTENSITY",
                                     "P_Q",    "P_N",    "P_VELOCITY", "P_HGL_SLOPE", "P_HGL_DN", "P_HGL_UP", "P_TF"};
const char* const kPipeField[] = {"PIPE_NAME"};
const char* const kInvertFields[] = {"ELEV1", "ELEV2"};
const char* const kCostFields[] = {"COST_QTY", "COST_DOLLARS"};

}  // namespace

int floor_run(const std::string& path, const std::string& system, FloorWrites writes) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "begin");
    const Rows header = read_rows(db, kSystem, "SYSTEM", system.c_str(), 0);
    const Rows nodes = read_rows(db, kNode, "SYSTEM", system.c_str(), 0);
    const Rows reaches = read_rows(db, kReach, "SYSTEM", system.c_str(), 0);
    const Rows structures = read_rows(db, kStructure, "ENG_MET", nullptr, 0);
    const Rows pipes = read_rows(db, kPipe, "ENG_MET", nullptr, 0);
    if (header.size() == 0) throw std::runtime_error("floor: no T16 row of system " + system);
    const Index node_of = by_name(nodes);
    const Index structure_of = by_name(structures);
    const Index pipe_of = by_name(pipes);

    constexpr std::size_t kT60 = sizeof kT60Columns / sizeof kT60Columns[0];
    sqlite3_stmt* ins = nullptr;
    sqlite3_stmt* second = nullptr;
    std::vector<char> text(kT60, 0);
    switch (writes) {
    case FloorWrites::t60_rows: {
        sqlite3_stmt* del = nullptr;
        check(db, sqlite3_prepare_v2(db, "DELETE FROM T60 WHERE SYSTEM = ?", -1, &del, nullptr), "prepare");
        sqlite3_bind_text(del, 1, system.c_str(), -1, SQLITE_STATIC);
        check(db, sqlite3_step(del), "delete");
        sqlite3_finalize(del);
        std::string sql = "INSERT INTO T60 (" + column_list(kT60Columns, kT60) + ") VALUES (?";
        for (std::size_t i = 1; i < kT60; ++i) sql += ", ?";
        sql += ")";
        check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &ins, nullptr), "prepare");
        // Text columns get text, the others numbers (rounded to float as Singles are).
        sqlite3_stmt* names = nullptr;
        check(db, sqlite3_prepare_v2(db, "SELECT name, type LIKE 'TEXT%' FROM pragma_table_info('T60')", -1, &names,
                                     nullptr), "prepare");
        while (sqlite3_step(names) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(names, 0));
            for (std::size_t i = 0; i < kT60; ++i)
                if (name == kT60Columns[i] && sqlite3_column_int(names, 1)) text[i] = 1;
        }
        sqlite3_finalize(names);
        break;
    }
    case FloorWrites::sizing_results:
        ins = prepare_update(db, "NODE", kSizingFields, std::size(kSizingFields));
        second = prepare_update(db, "REACH", kPipeField, 1);
        break;
    case FloorWrites::inverts: ins = prepare_update(db, "REACH", kInvertFields, std::size(kInvertFields)); break;
    case FloorWrites::cost_quantities: ins = prepare_update(db, "T6", kCostFields, std::size(kCostFields)); break;
    }
    int written = 0;
    std::vector<double> quantity(structures.size() + pipes.size(), 0.0);
    for (std::size_t r = 0; r < reaches.size(); ++r) {
        // The look-ups every reach makes: a run stops when one of the first three fails.
        const std::size_t node = find(node_of, reaches.text(r, 1));
        const std::size_t down = find(node_of, reaches.text(r, 2));
        const std::size_t pipe = find(pipe_of, reaches.text(r, 3));
        const std::size_t structure = node == kNone ? kNone : find(structure_of, nodes.text(node, 3));
        if (node == kNone || pipe == kNone || structure == kNone)
            throw std::runtime_error(std::string("floor: reach ") + reaches.text(r, 0) + " lacks its node, pipe or structure");
        auto value = [&](std::size_t i) {
            return nodes.number(node, i % nodes.number_count) + reaches.number(r, i % reaches.number_count) +
                   pipes.number(pipe, i % pipes.number_count) +
                   structures.number(structure, i % structures.number_count) +
                   (down == kNone ? 0 : nodes.number(down, (i + 1) % nodes.number_count)) +
                   header.number(0, i % header.number_count);
        };
        auto single = [&](sqlite3_stmt* s, int place, std::size_t i) {
            sqlite3_bind_double(s, place, static_cast<double>(static_cast<float>(value(i))));
        };
        switch (writes) {
        case FloorWrites::t60_rows:
            sqlite3_bind_text(ins, 1, system.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 2, reaches.text(r, 1), -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 3, reaches.text(r, 2), -1, SQLITE_STATIC);
            for (std::size_t i = 3; i < kT60; ++i) {
                if (text[i]) sqlite3_bind_text(ins, static_cast<int>(i) + 1, nodes.text(node, i % 4), -1, SQLITE_STATIC);
                else single(ins, static_cast<int>(i) + 1, i);
            }
            step_and_reset(db, ins, "insert");
            break;
        case FloorWrites::sizing_results:
            for (std::size_t i = 0; i < std::size(kSizingFields); ++i) single(ins, static_cast<int>(i) + 1, i);
            sqlite3_bind_int64(ins, static_cast<int>(std::size(kSizingFields)) + 1, nodes.ids[node]);
            step_and_reset(db, ins, "update");
            sqlite3_bind_text(second, 1, pipes.text(pipe, 0), -1, SQLITE_STATIC);
            sqlite3_bind_int64(second, 2, reaches.ids[r]);
            step_and_reset(db, second, "update");
            break;
        case FloorWrites::inverts:
            single(ins, 1, 1);
            single(ins, 2, 2);
            sqlite3_bind_int64(ins, 3, reaches.ids[r]);
            step_and_reset(db, ins, "update");
            break;
        case FloorWrites::cost_quantities:
            quantity[structure] += 1;
            quantity[structures.size() + pipe] += reaches.number(r, 14);   // LENGTH
            break;
        }
        ++written;
    }
    if (writes == FloorWrites::cost_quantities) {
        second = prepare_update(db, "T7", kCostFields, std::size(kCostFields));
        for (std::size_t k = 0; k < quantity.size(); ++k) {
            const bool structure = k < structures.size();
            sqlite3_stmt* s = structure ? ins : second;
            const Rows& rows = structure ? structures : pipes;
            const std::size_t row = structure ? k : k - structures.size();
            sqlite3_bind_double(s, 1, quantity[k]);
            sqlite3_bind_double(s, 2, quantity[k] * rows.number(row, 0));
            sqlite3_bind_int64(s, 3, rows.ids[row]);
            step_and_reset(db, s, "update");
        }
    }
    sqlite3_finalize(ins);
    sqlite3_finalize(second);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "commit");
    return written;
}

}  // namespace pz::bench
