// The floor program in the SQLite C API alone: one statement per table read, typed rows, one
// prepared insert for all T60 rows, one transaction.
#include "runs/floor.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace pz::bench {

namespace {

// The columns the storm tabulation reads and writes.
const char* const kNodeColumns[] = {
    "NAME", "BASELINE", "BASE_FLOW", "CALC_RUNOFF_C1", "CALC_RUNOFF_C2", "CALC_RUNOFF_C3", "DW_DISCHARGE1",
    "DW_DISCHARGE2", "DW_DISCHARGE3", "DW_DISCHARGE4", "DW_DISCHARGE5", "DW_DISCHARGE6", "DW_DISCHARGE7",
    "DW_DISCHARGE8", "DW_STAGE1", "DW_STAGE2", "DW_STAGE3", "DW_STAGE4", "DW_STAGE5", "DW_STAGE6", "DW_STAGE7",
    "DW_STAGE8", "INLET_ELEV", "JUNC_LOSS_COEFF", "MIN_HGL", "NODE_TYPE", "OFFSET", "P_C1DA", "P_C2DA", "P_C3DA",
    "SEQUENCER", "STATION", "STRUCT_NAME", "TC"};
const char* const kReachColumns[] = {
    "NAME", "BARRELS", "ELEV1", "ELEV2", "FD_DESIGN_GW_EL", "FD_GND_EL", "FD_K1", "FD_K2", "FD_K3", "FD_TO_DEPTH1",
    "FD_TO_DEPTH2", "FD_TO_DEPTH3", "FROM_FL_CL", "FR_LEN_OPTION", "HYD_LENGTH", "LENGTH", "NODE1", "NODE2",
    "PIPE_NAME", "REACH_TYPE", "TO_FL_CL"};
const char* const kT6Columns[] = {"NAME", "HGL_CLEAR", "MAX_INLET_HYD_CAPACITY", "TYPE_OF_STR_SHORT"};
const char* const kT7Columns[] = {"NAME", "AREA", "HEIGHT", "N", "WIDTH"};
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

// A row: its name and its other columns as numbers (text columns as their first character).
struct Row {
    std::string name;
    std::vector<double> numbers;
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

template <std::size_t N>
std::vector<Row> read_rows(sqlite3* db, const char* table, const char* const (&columns)[N], const char* system) {
    std::string sql = "SELECT " + column_list(columns, N) + " FROM \"" + table + "\"";
    if (system) sql += " WHERE SYSTEM = ?";
    sqlite3_stmt* s = nullptr;
    check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), "prepare");
    if (system) sqlite3_bind_text(s, 1, system, -1, SQLITE_STATIC);
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Row row;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        row.name = text ? text : "";
        row.numbers.resize(N - 1);
        for (std::size_t i = 1; i < N; ++i) {
            if (sqlite3_column_type(s, static_cast<int>(i)) == SQLITE_TEXT) {
                const auto* t = sqlite3_column_text(s, static_cast<int>(i));
                row.numbers[i - 1] = t ? t[0] : 0;
            } else {
                row.numbers[i - 1] = sqlite3_column_double(s, static_cast<int>(i));
            }
        }
        rows.push_back(std::move(row));
    }
    check(db, rc, "step");
    sqlite3_finalize(s);
    return rows;
}

}  // namespace

int floor_run(const std::string& path, const std::string& system) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "begin");
    const std::vector<Row> nodes = read_rows(db, "NODE", kNodeColumns, system.c_str());
    const std::vector<Row> reaches = read_rows(db, "REACH", kReachColumns, system.c_str());
    const std::vector<Row> structures = read_rows(db, "T6", kT6Columns, nullptr);
    const std::vector<Row> pipes = read_rows(db, "T7", kT7Columns, nullptr);
    std::unordered_map<std::string, const Row*> node_of, pipe_of;
    for (const Row& r : nodes) node_of.emplace(r.name, &r);
    for (const Row& r : pipes) pipe_of.emplace(r.name, &r);

    sqlite3_stmt* del = nullptr;
    check(db, sqlite3_prepare_v2(db, "DELETE FROM T60 WHERE SYSTEM = ?", -1, &del, nullptr), "prepare");
    sqlite3_bind_text(del, 1, system.c_str(), -1, SQLITE_STATIC);
    check(db, sqlite3_step(del), "delete");
    sqlite3_finalize(del);

    constexpr std::size_t kT60 = sizeof kT60Columns / sizeof kT60Columns[0];
    std::string sql = "INSERT INTO T60 (" + column_list(kT60Columns, kT60) + ") VALUES (?";
    for (std::size_t i = 1; i < kT60; ++i) sql += ", ?";
    sql += ")";
    sqlite3_stmt* ins = nullptr;
    check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &ins, nullptr), "prepare");
    // Text columns get text, the others numbers (rounded to float as Singles are).
    std::vector<char> text(kT60, 0);
    {
        sqlite3_stmt* info = nullptr;
        check(db, sqlite3_prepare_v2(db, "SELECT cid FROM pragma_table_info('T60') WHERE type LIKE 'TEXT%'", -1, &info,
                                     nullptr), "prepare");
        std::vector<int> text_cids;
        while (sqlite3_step(info) == SQLITE_ROW) text_cids.push_back(sqlite3_column_int(info, 0));
        sqlite3_finalize(info);
        sqlite3_stmt* names = nullptr;
        check(db, sqlite3_prepare_v2(db, "SELECT cid, name FROM pragma_table_info('T60')", -1, &names, nullptr), "prepare");
        while (sqlite3_step(names) == SQLITE_ROW) {
            const int cid = sqlite3_column_int(names, 0);
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(names, 1));
            for (std::size_t i = 0; i < kT60; ++i)
                if (name == kT60Columns[i] && std::find(text_cids.begin(), text_cids.end(), cid) != text_cids.end()) text[i] = 1;
        }
        sqlite3_finalize(names);
    }
    int written = 0;
    for (const Row& reach : reaches) {
        const Row* node = node_of.count(reach.name) ? node_of[reach.name] : nullptr;
        const Row* pipe = pipe_of.count(reach.name) ? pipe_of[reach.name] : nullptr;
        sqlite3_bind_text(ins, 1, system.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 2, reach.name.c_str(), -1, SQLITE_STATIC);
        for (std::size_t i = 2; i < kT60; ++i) {
            const double v = (node ? node->numbers[i % node->numbers.size()] : 0) +
                             reach.numbers[i % reach.numbers.size()] + (pipe ? pipe->numbers[0] : 0);
            if (text[i]) sqlite3_bind_text(ins, static_cast<int>(i) + 1, i == 2 ? "N0" : "MH", -1, SQLITE_STATIC);
            else sqlite3_bind_double(ins, static_cast<int>(i) + 1, static_cast<double>(static_cast<float>(v)));
        }
        check(db, sqlite3_step(ins), "insert");
        sqlite3_reset(ins);
        ++written;
    }
    sqlite3_finalize(ins);
    (void)structures;   // read as the run reads them; the rows written here need none of them
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "commit");
    return written;
}

}  // namespace pz::bench
