#include "support/raw_sqlite.h"

#include <sqlite3.h>

#include <stdexcept>

namespace pz::test {

RawConnection::RawConnection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
}

RawConnection::~RawConnection() { sqlite3_close_v2(db_); }

void RawConnection::exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "error";
        sqlite3_free(message);
        throw std::runtime_error(sql + ": " + text);
    }
}

void raw_exec(const std::string& path, const std::string& sql) { RawConnection(path).exec(sql); }

}  // namespace pz::test
