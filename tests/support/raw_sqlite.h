// A plain SQLite connection to a project file beside the program's own: for tests that put into a
// file what the program itself would never store (a blob, an infinity) or that hold a lock on it as
// another process would.
#pragma once

#include <string>

struct sqlite3;

namespace pz::test {

class RawConnection {
public:
    explicit RawConnection(const std::string& path);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Runs SQL statements; throws std::runtime_error with SQLite's message when one fails.
    void exec(const std::string& sql);
    // The first column of the first row of a query as text ("" without rows or for Null).
    std::string query(const std::string& sql);
    // Every row of a table in row order, one line each, values exactly (reals in hex).
    std::string table_text(const std::string& table);

private:
    sqlite3* db_ = nullptr;
};

// Opens path, runs sql, closes it.
void raw_exec(const std::string& path, const std::string& sql);

}  // namespace pz::test
