// The project database over one SQLite file: opening with validation, table and field definitions,
// row changes through bound parameters, nested transactions (savepoints), compaction.
//
// Declared column types (kept in the file so it describes itself; SQLite affinity in brackets):
//   Text(n) "TEXT(n)" [TEXT], Memo "LONGTEXT" [TEXT], Integer "INTEGER16" [INTEGER],
//   Long "LONG" [NUMERIC], Single "FLOAT4" [REAL], Double "DOUBLE" [REAL], Yes/No "YESNO" [NUMERIC],
//   Date/Time "DATETIME" [NUMERIC]. Text and Memo columns are COLLATE NOCASE.
// Values are converted to the field's type before they are bound, so affinity never changes them.
// A Date/Time is stored as a Double day number (days since 1899-12-30, the fraction the time).
#include "database.h"

#include "database_impl.h"
#include "whole_file.h"
#include "evaluate.h"
#include "field_types.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace jet {

namespace detail {

std::string quote(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '"';
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

namespace {

std::string file_of(sqlite3* db) {
    const char* name = sqlite3_db_filename(db, "main");
    return name ? name : "";
}

}  // namespace

JetError damaged_file(const std::string& path, const std::string& what) {
    return JetError(err::NOT_A_DATABASE, make_error(err::NOT_A_DATABASE, path).what() +
                                             std::string(" The file is damaged (") + what + ").");
}

namespace {

// Whether the failed write was refused by a limit on the size of files (EFBIG). The database file
// keeps the error of its last failed write (errno itself is gone by the time the statement has
// failed); a journal is closed by the rollback that follows, so a failed write while a limit is
// set is taken as refused by it.
bool refused_by_file_size_limit(sqlite3* db) {
    int error = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK && error == EFBIG) return true;
    rlimit limit{};
    return sqlite3_extended_errcode(db) == SQLITE_IOERR_WRITE && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
           limit.rlim_cur != RLIM_INFINITY;
}

}  // namespace

JetError sqlite_error(sqlite3* db, int rc, const std::string& context) {
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const std::string detail = context.empty() ? msg : context + ": " + msg;
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return damaged_file(db ? file_of(db) : context, msg);
    case SQLITE_ERROR: {
        // A table the schema no longer holds (another program dropped it, or its entry is lost).
        static const std::string no_table = "no such table: ";
        if (msg.rfind(no_table, 0) == 0) {
            std::string table = msg.substr(no_table.size());
            if (table.rfind("main.", 0) == 0) table = table.substr(5);
            return make_error(err::TABLE_MISSING, table);
        }
        return make_error(err::GENERAL, "Database engine error: " + detail);
    }
    case SQLITE_IOERR:
        // A write refused by a limit on the file's size (EFBIG) is the disk full to the user.
        if (db && refused_by_file_size_limit(db)) {
            const std::string full = sqlite3_errstr(SQLITE_FULL);
            return make_error(err::DISK_IO, context.empty() ? full : context + ": " + full);
        }
        return make_error(err::DISK_IO, detail);
    case SQLITE_FULL: return make_error(err::DISK_IO, detail);
    case SQLITE_READONLY: return make_error(err::READ_ONLY, db ? file_of(db) : std::string());
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return make_error(err::FILE_IN_USE, db ? file_of(db) : std::string());
    case SQLITE_CONSTRAINT: return make_error(err::DUPLICATE_KEY, detail);
    case SQLITE_PERM:
    case SQLITE_AUTH: return make_error(err::NO_PERMISSION, context);
    default: return make_error(err::GENERAL, "Database engine error: " + detail);
    }
}

// A field read by name folds and hashes the name in place: no copy, no allocation.
int TableInfo::find(const std::string& name) const {
    if (slots.empty()) return -1;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t j = detail::nocase_hash(name) & mask;; j = (j + 1) & mask) {
        const int s = slots[j];
        if (s == 0) return -1;
        if (detail::equal_nocase(def.fields[static_cast<std::size_t>(s - 1)].name, name)) return s - 1;
    }
}

void TableInfo::index_field(int position) {
    const auto place = [this](int p) {
        const std::string& name = def.fields[static_cast<std::size_t>(p)].name;
        if (find(name) >= 0) return;
        const std::size_t mask = slots.size() - 1;
        std::size_t j = detail::nocase_hash(name) & mask;
        while (slots[j] != 0) j = (j + 1) & mask;
        slots[j] = p + 1;
    };
    const auto count = static_cast<std::size_t>(position) + 1;
    if (count * 2 > slots.size()) {   // at most half full: short probes, and always an empty slot
        std::size_t size = 16;
        while (size < count * 4) size *= 2;
        slots.assign(size, 0);
        for (int p = 0; p < position; ++p) place(p);
    }
    place(position);
}

int TableInfo::field(const std::string& name) const {
    const int i = find(name);
    if (i < 0) throw make_error(err::FIELD_NOT_FOUND, def.name + "." + name);
    return i;
}

std::string TableInfo::insert_sql(const std::vector<int>& fields) const {
    std::string sql = "INSERT INTO " + quoted_name;
    if (fields.empty()) return sql + " DEFAULT VALUES";
    std::string names, marks;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) { names += ", "; marks += ", "; }
        names += quote(def.fields[static_cast<std::size_t>(fields[i])].name);
        marks += "?";
    }
    return sql + " (" + names + ") VALUES (" + marks + ")";
}

std::string TableInfo::update_sql(const std::vector<int>& fields) const {
    std::string sql = "UPDATE " + quoted_name + " SET ";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) sql += ", ";
        sql += quote(def.fields[static_cast<std::size_t>(fields[i])].name) + " = ?";
    }
    return sql;
}

Stmt::Stmt(Database::Impl& impl, const std::string& sql) : impl_(impl), sql_(sql) {
    auto it = impl.statements.find(sql);
    if (it != impl.statements.end() && !it->second.in_use) {
        cached_ = &it->second;
        cached_->in_use = true;
        stmt_ = cached_->stmt;
        return;
    }
    const bool cache = it == impl.statements.end();
    const int rc = sqlite3_prepare_v3(impl.db, sql.c_str(), static_cast<int>(sql.size()),
                                      cache ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        throw sqlite_error(impl.db, rc);
    }
    if (cache) {
        if (impl.statements.size() > 400) {   // keep the cache bounded: drop the idle ones
            for (auto i = impl.statements.begin(); i != impl.statements.end();) {
                if (!i->second.in_use) {
                    sqlite3_finalize(i->second.stmt);
                    i = impl.statements.erase(i);
                } else {
                    ++i;
                }
            }
        }
        cached_ = &impl.statements[sql];
        cached_->stmt = stmt_;
        cached_->in_use = true;
    }
}

Stmt::~Stmt() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (cached_) cached_->in_use = false;
    else sqlite3_finalize(stmt_);
}

void bind_value(sqlite3* db, sqlite3_stmt* stmt, int index, const Value& v, bool in_place) {
    int rc;
    const auto& raw = v.raw();
    if (v.is_null()) rc = sqlite3_bind_null(stmt, index);
    else if (v.is_integer()) rc = sqlite3_bind_int64(stmt, index, std::get<std::int64_t>(raw));
    else if (v.is_real()) rc = sqlite3_bind_double(stmt, index, std::get<double>(raw));
    else {
        const auto& s = std::get<std::string>(raw);
        rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), in_place ? SQLITE_STATIC : SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) throw sqlite_error(db, rc);
}

void Stmt::bind(int index, const Value& v) { bind_value(impl_.db, stmt_, index, v); }

void Stmt::bind_all(const std::vector<Value>& values, int first) {
    for (std::size_t i = 0; i < values.size(); ++i) bind(first + static_cast<int>(i), values[i]);
}

bool Stmt::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw sqlite_error(impl_.db, rc);
}

void Stmt::run() {
    while (step()) {
    }
}

Value Stmt::column(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, i));
    case SQLITE_NULL: return Value();
    default: return Value(column_text(i));
    }
}

std::string Stmt::column_text(int i) const {
    // A blob (or bad bytes) where text belongs is read as text with the bad bytes replaced.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    const int n = sqlite3_column_bytes(stmt_, i);
    return p ? valid_text(std::string_view(p, static_cast<std::size_t>(n))) : std::string();
}

}  // namespace detail

using detail::quote;
using detail::Stmt;
using detail::TableInfo;

// ---- Impl ----

void Database::Impl::drop_insert_plans() { insert_plans.clear(); }

Database::Impl::~Impl() {
    drop_insert_plans();
    for (auto& [sql, c] : statements) sqlite3_finalize(c.stmt);
    statements.clear();
    if (db) sqlite3_close_v2(db);
}

const TableInfo* Database::Impl::find_table(const std::string& name) {
    const std::string key = detail::ascii_fold(name);
    if (auto it = tables.find(key); it != tables.end()) return &it->second;
    std::string actual;
    {
        Stmt s(*this, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE "
                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        s.bind(1, Value(name));
        if (!s.step()) return nullptr;
        actual = s.column_text(0);
    }
    TableInfo info;
    info.def.name = actual;
    info.quoted_name = quote(actual);
    {
        Stmt s(*this, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
        s.bind(1, Value(actual));
        while (s.step()) {
            FieldDef f = detail::parse_declared_type(s.column_text(0), s.column_text(1));
            info.def.fields.push_back(std::move(f));
            info.index_field(static_cast<int>(info.def.fields.size()) - 1);
        }
    }
    info.select_all = "SELECT ";
    for (std::size_t i = 0; i < info.def.fields.size(); ++i) {
        if (i) info.select_all += ", ";
        info.select_all += quote(info.def.fields[i].name);
    }
    if (info.def.fields.empty()) info.select_all += "NULL";
    info.select_all += " FROM " + info.quoted_name;
    return &tables.emplace(key, std::move(info)).first->second;
}

const TableInfo& Database::Impl::table(const std::string& name) {
    if (const TableInfo* t = find_table(name)) return *t;
    throw make_error(err::TABLE_MISSING, name);
}

void Database::Impl::touched(const std::string& table) { changes[detail::ascii_fold(table)] = ++generation; }

std::uint64_t Database::Impl::counter(const std::string& table) const {
    auto it = changes.find(detail::ascii_fold(table));
    const std::uint64_t c = it == changes.end() ? 0 : it->second;
    return std::max(c, rollback_epoch);
}

void Database::Impl::exec(const char* sql) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK) throw detail::sqlite_error(db, rc);
}

void Database::Impl::check_writable() const {
    if (read_only) throw make_error(err::READ_ONLY, path);
}

// ---- opening ----

namespace {

// Jet names: not empty, at most 64 characters, no leading blank, no control character and none of . ! ` [ ]
void check_name(const std::string& name) {
    bool ok = !name.empty() && name.front() != ' ' && detail::utf8_length(name) <= 64;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '.' || c == '!' || c == '`' || c == '[' || c == ']')
            ok = false;
    if (!ok) throw make_error(err::INVALID_NAME, name);
}

std::string column_sql(const FieldDef& f) {
    std::string s = quote(f.name) + " " + declared_type(f.type, f.size);
    if (f.type == FieldType::Text || f.type == FieldType::Memo) s += " COLLATE NOCASE";
    return s;
}

void check_field(const FieldDef& f) {
    check_name(f.name);
    if (f.type == FieldType::Text && (f.size < 1 || f.size > 255))
        throw make_error(err::INVALID_ARGUMENT, "the size of Text field '" + f.name + "' must be 1 to 255");
}

void configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 3000);
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, "PRAGMA foreign_keys = OFF", nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK) throw detail::sqlite_error(db, rc);
}

// Checks that the file at path is a SQLite database with at least one table, reading it only.
// Checks the file itself: present, readable, a SQLite file by its header, not cut short.
void validate_file(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == EACCES) throw make_error(err::NO_PERMISSION, path);
        throw make_error(err::FILE_NOT_FOUND, path);
    }
    if (!S_ISREG(st.st_mode)) throw make_error(err::NOT_A_DATABASE, path);

    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == EACCES || errno == EPERM) throw make_error(err::NO_PERMISSION, path);
        throw make_error(err::FILE_NOT_FOUND, path);
    }
    unsigned char header[100] = {};
    const std::size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);

    static const unsigned char jet_magic[] = {0x00, 0x01, 0x00, 0x00};
    if (got >= 19 && std::memcmp(header, jet_magic, 4) == 0 &&
        (std::memcmp(header + 4, "Standard Jet DB", 15) == 0 || std::memcmp(header + 4, "Standard ACE DB", 15) == 0))
        throw JetError(err::NOT_A_DATABASE,
                       make_error(err::NOT_A_DATABASE, path).what() +
                           std::string(" The file is a project database of the older format, which this "
                                       "program cannot open."));
    if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0)
        throw make_error(err::NOT_A_DATABASE, path);

    // Page size and page count from the header: a file shorter than they say is truncated.
    unsigned page_size = (unsigned(header[16]) << 8) | header[17];
    if (page_size == 1) page_size = 65536;
    if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1)) != 0)
        throw make_error(err::NOT_A_DATABASE, path);
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (size < page_size || size % page_size != 0) throw make_error(err::NOT_A_DATABASE, path);
    auto be32 = [&](int at) {
        return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) | (unsigned(header[at + 2]) << 8) |
               header[at + 3];
    };
    const unsigned pages = be32(28);
    if (pages != 0 && be32(24) == be32(92) && static_cast<unsigned long long>(pages) * page_size > size)
        throw make_error(err::NOT_A_DATABASE, path);

}

enum class Contents { Ok, NeedsRecovery };

// Checks through an open connection that the file is a sound database with at least one table.
// A hot journal (the program stopped in the middle of a change) cannot be rolled back through a
// read-only connection: that is reported as NeedsRecovery, not as a bad file.
Contents check_contents(sqlite3* db, const std::string& path) {
    auto outcome = [&](int rc) {
        switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: throw make_error(err::FILE_IN_USE, path);
        case SQLITE_READONLY: return Contents::NeedsRecovery;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM: throw make_error(err::NO_PERMISSION, path);
        case SQLITE_CORRUPT: throw detail::damaged_file(path, sqlite3_errstr(rc));
        default: throw make_error(err::NOT_A_DATABASE, path);
        }
    };
    // Runs one query that yields one value; false when it failed (with `failure` set).
    auto query = [&](const char* sql, std::string& value, int& failure) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            value = text ? text : "";
        }
        sqlite3_finalize(s);
        failure = rc == SQLITE_ROW ? SQLITE_OK : rc;
        return rc == SQLITE_ROW;
    };
    std::string value;
    int failure = SQLITE_OK;
    // The schema is read in full below (a damaged first page or schema fails there); the pages of
    // the rows are not all checked on every open (a full check cost about 3 ms per 1,000 nodes):
    // a damaged page is refused with the same error when a read reaches it.
    if (!query("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
               value, failure))
        return outcome(failure);
    if (value == "0") throw make_error(err::NOT_A_DATABASE, path);   // no tables: not a project
    return Contents::Ok;
}

// Validates the file through a connection that only reads it.
Contents validate_contents(const std::string& path) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    if (rc != SQLITE_OK) throw make_error(err::NOT_A_DATABASE, path);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 3000);
    return check_contents(db, path);
}

}  // namespace

std::string declared_type(FieldType type, int size) {
    switch (type) {
    case FieldType::Text: return "TEXT(" + std::to_string(size) + ")";
    case FieldType::Memo: return "LONGTEXT";
    case FieldType::Integer: return "INTEGER16";
    case FieldType::Long: return "LONG";
    case FieldType::Single: return "FLOAT4";
    case FieldType::Double: return "DOUBLE";
    case FieldType::YesNo: return "YESNO";
    case FieldType::DateTime: return "DATETIME";
    }
    return "LONGTEXT";
}

Database::Database() : impl_(std::make_unique<Impl>()) {}

Database::~Database() = default;

namespace {

std::string folder_of(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

}  // namespace

bool Database::can_write(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0 && ::access(folder_of(path).c_str(), W_OK) == 0;
}

bool Database::read_only() const { return impl_->read_only; }

std::shared_ptr<Database> Database::open(const std::string& path, bool read_only) {
    validate_file(path);
    const Contents contents = validate_contents(path);
    // Undoing the unfinished change removes its journal from the folder: without the right to write
    // there it cannot be done, and the file must not be opened in its unfinished state.
    if (contents == Contents::NeedsRecovery && ::access(folder_of(path).c_str(), W_OK) != 0)
        throw JetError(err::NO_PERMISSION,
                       "The project '" + path + "' was left in the middle of a change, and its folder '" +
                           folder_of(path) +
                           "' cannot be written, so the change cannot be undone. Make the folder writable (or copy "
                           "the project together with its '-journal' file to a folder you can write to) and open "
                           "it again.");
    if (contents == Contents::NeedsRecovery && read_only)
        throw make_error(err::GENERAL, "The project '" + path +
                                           "' was left in the middle of a change. Open it for changes once, "
                                           "so that the change can be undone, then open it again.");
    std::shared_ptr<Database> d(new Database());
    d->path_ = path;
    d->impl_->path = path;
    d->impl_->read_only = read_only;
    // One connection per thread of use: no mutex around each call.
    const int flags = (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &d->impl_->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int number = (rc & 0xff) == SQLITE_CANTOPEN ? err::NO_PERMISSION : err::NOT_A_DATABASE;
        throw make_error(number, path);
    }
    if (!read_only && sqlite3_db_readonly(d->impl_->db, "main") == 1)
        throw make_error(err::NO_PERMISSION, path);   // SQLite fell back to reading only
    configure(d->impl_->db);
    // The first read through this connection rolls back a change left unfinished; check again after it.
    if (contents == Contents::NeedsRecovery && check_contents(d->impl_->db, path) != Contents::Ok)
        throw make_error(err::NOT_A_DATABASE, path);
    return d;
}

bool file_is_whole(const std::string& path) {
    try {
        auto db = Database::open(path, true);
        Stmt check(db->impl(), "PRAGMA integrity_check");
        return check.step() && check.column_text(0) == "ok" && !check.step();
    } catch (const JetError&) {
        return false;
    }
}

std::shared_ptr<Database> Database::create(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)) || std::filesystem::exists(path, ec))
        throw make_error(err::DATABASE_EXISTS, path);
    const auto parent = std::filesystem::path(path).parent_path();
    if (path.empty() || (!parent.empty() && !std::filesystem::is_directory(parent, ec)))
        throw make_error(err::INVALID_PATH, path);
    std::shared_ptr<Database> d(new Database());
    d->path_ = path;
    d->impl_->path = path;
    const int rc = sqlite3_open_v2(path.c_str(), &d->impl_->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const int number = ::access(parent.empty() ? "." : parent.c_str(), W_OK) != 0 ? err::NO_PERMISSION
                                                                                      : err::INVALID_PATH;
        throw make_error(number, path);
    }
    configure(d->impl_->db);
    // Writes the header page at once (so the file is a database from the start) and marks the
    // file as one of ours ('PZQ3'). Nothing checks the mark: files from other tools open too.
    d->impl_->exec("PRAGMA application_id = 1348096307");
    return d;
}

// ---- schema ----

bool Database::has_table(const std::string& name) const { return impl_->find_table(name) != nullptr; }

std::vector<std::string> Database::table_names() const {
    std::vector<std::string> out;
    Stmt s(*impl_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                   "ORDER BY rowid");
    while (s.step()) out.push_back(s.column_text(0));
    return out;
}

TableDef Database::table_def(const std::string& name) const { return impl_->table(name).def; }

std::optional<FieldDef> Database::field_def(const std::string& table, const std::string& field) const {
    const TableInfo& t = impl_->table(table);
    const int i = t.find(field);
    if (i < 0) return std::nullopt;
    return t.def.fields[static_cast<std::size_t>(i)];
}

void Database::create_table(const TableDef& def) {
    impl_->check_writable();
    check_name(def.name);
    if (def.fields.empty())
        throw make_error(err::INVALID_ARGUMENT, "table '" + def.name + "' needs at least one field");
    std::unordered_map<std::string, int> seen;
    for (const auto& f : def.fields) {
        check_field(f);
        if (!seen.emplace(detail::ascii_fold(f.name), 0).second) throw make_error(err::FIELD_EXISTS, def.name + "." + f.name);
    }
    if (has_table(def.name)) throw make_error(err::TABLE_EXISTS, def.name);
    std::string sql = "CREATE TABLE " + quote(def.name) + " (";
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        if (i) sql += ", ";
        sql += column_sql(def.fields[i]);
    }
    sql += ")";
    impl_->tables.erase(detail::ascii_fold(def.name));
    impl_->column_reads.erase(detail::ascii_fold(def.name));
    impl_->drop_insert_plans();
    Stmt(*impl_, sql).run();
    impl_->touched(def.name);
}

void Database::add_field(const std::string& table, const FieldDef& field) {
    impl_->check_writable();
    check_field(field);
    const TableInfo& t = impl_->table(table);
    if (t.find(field.name) >= 0) throw make_error(err::FIELD_EXISTS, t.def.name + "." + field.name);
    const std::string sql = "ALTER TABLE " + t.quoted_name + " ADD COLUMN " + column_sql(field);
    const std::string name = t.def.name;
    impl_->tables.erase(detail::ascii_fold(name));
    impl_->column_reads.erase(detail::ascii_fold(name));
    impl_->drop_insert_plans();
    Stmt(*impl_, sql).run();
    impl_->touched(name);
}

void Database::create_index(const std::string& table, const std::vector<std::string>& fields) {
    impl_->check_writable();
    const TableInfo& t = impl_->table(table);
    if (fields.empty()) throw make_error(err::INVALID_ARGUMENT, "an index of '" + t.def.name + "' needs a field");
    std::string name = "ix:" + t.def.name;
    std::string columns;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int f = t.field(fields[i]);
        const std::string& n = t.def.fields[static_cast<std::size_t>(f)].name;
        name += ":" + n;
        if (i) columns += ", ";
        columns += quote(n);
    }
    Stmt(*impl_, "CREATE INDEX IF NOT EXISTS " + quote(name) + " ON " + t.quoted_name + " (" + columns + ")").run();
}

// ---- data ----

namespace {

// Field positions and stored values of a list of (name, value); a later name replaces an earlier one.
std::vector<std::pair<int, Value>> stored_values(const TableInfo& t,
                                                 const std::vector<std::pair<std::string, Value>>& values) {
    std::vector<std::pair<int, Value>> out;
    for (const auto& [name, v] : values) {
        const int f = t.field(name);
        Value s = detail::stored_value(t.def.fields[static_cast<std::size_t>(f)], v, t.subject(f));
        bool replaced = false;
        for (auto& [g, w] : out)
            if (g == f) { w = s; replaced = true; }
        if (!replaced) out.emplace_back(f, std::move(s));
    }
    return out;
}

// Runs a change of a table with its bound values; the number of rows it changed. The table's name
// is a copy, taken before the statement runs.
std::int64_t run_change(Database::Impl& impl, const std::string& sql, const std::vector<Value>& binds,
                        std::string table) {
    Stmt s(impl, sql);
    s.bind_all(binds);
    s.run();
    impl.touched(table);
    return sqlite3_changes64(impl.db);
}

}  // namespace

namespace {

// The plan for a table and list of names (names(i) the i-th of n): field positions, SQL and its
// prepared statement, made on first use. FIELD_NOT_FOUND for an unknown name.
template <class NameOf>
const std::shared_ptr<detail::InsertPlan>& insert_plan(Database::Impl& impl, const std::string& table, std::size_t n,
                                                        NameOf name_of) {
    std::vector<std::shared_ptr<detail::InsertPlan>>& plans = impl.insert_plans[detail::ascii_fold(table)];
    for (const auto& plan : plans) {
        if (plan->names.size() != n) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < n; ++i) same = plan->names[i] == name_of(i);
        if (same) return plan;
    }
    const TableInfo& t = impl.table(table);
    auto plan = std::make_shared<detail::InsertPlan>();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& name = name_of(i);
        const int f = t.field(name);
        const auto at = std::find(plan->fields.begin(), plan->fields.end(), f);
        plan->slot.push_back(static_cast<int>(at - plan->fields.begin()));
        if (at == plan->fields.end()) plan->fields.push_back(f);
        plan->names.push_back(name);
    }
    plan->shared.assign(plan->fields.size(), 0);
    for (std::size_t i = 0; i < plan->slot.size(); ++i)
        if (std::count(plan->slot.begin(), plan->slot.end(), plan->slot[i]) > 1)
            plan->shared[static_cast<std::size_t>(plan->slot[i])] = 1;
    for (const int at : plan->slot) {
        const FieldType type = t.def.fields[static_cast<std::size_t>(plan->fields[static_cast<std::size_t>(at)])].type;
        const bool as_is = (type == FieldType::Single || type == FieldType::Double) && !plan->shared[static_cast<std::size_t>(at)];
        plan->single_as_is.push_back(as_is ? 1 : 0);
    }
    plan->held.assign(plan->fields.size(), detail::InsertPlan::held_none);
    plan->held_bits.assign(plan->fields.size(), 0);
    plan->held_value.assign(plan->fields.size(), Value());
    plan->sql = t.insert_sql(plan->fields);
    plan->table = t.def.name;
    plan->change_slot = &impl.changes[detail::ascii_fold(t.def.name)];
    for (int f : plan->fields) {
        plan->defs.push_back(t.def.fields[static_cast<std::size_t>(f)]);
        plan->subjects.push_back(t.subject(f));
    }
    const int rc = sqlite3_prepare_v3(impl.db, plan->sql.c_str(), static_cast<int>(plan->sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &plan->stmt, nullptr);
    if (rc != SQLITE_OK) throw detail::sqlite_error(impl.db, rc);
    if (plans.size() >= 8) plans.erase(plans.begin());   // a few shapes per table are kept
    plans.push_back(std::move(plan));
    return plans.back();
}

// Inserts one row through a plan, value_of(i) the value of the plan's i-th name; the new row id.
// float_of(i, f) is true when the i-th value is the Single f (value_of(i) is then not asked for).
// Each value is stored as its field stores it (errors in the order of the names), then bound: a
// number as it is, any other value from the plan's own copy, which outlives the step. The bindings
// are left as they are after the step; a value equal to the binding standing in its place is not
// bound again.
template <class ValueOf, class FloatOf>
std::int64_t insert_row(Database::Impl& impl, detail::InsertPlan& plan, ValueOf value_of, FloatOf float_of) {
    struct Reset {   // the statement is kept for the next row, with its bindings
        detail::InsertPlan& plan;
        ~Reset() { sqlite3_reset(plan.stmt); }
    } reset{plan};
    plan.stored.resize(plan.fields.size());
    const auto bind_double = [&](std::size_t at, double d) {
        const auto bits = std::bit_cast<std::uint64_t>(d);
        if (plan.held[at] == detail::InsertPlan::held_float && plan.held_bits[at] == bits) return;
        plan.held[at] = detail::InsertPlan::held_none;
        const int rc = sqlite3_bind_double(plan.stmt, static_cast<int>(at) + 1, d);
        if (rc != SQLITE_OK) throw detail::sqlite_error(impl.db, rc);
        plan.held[at] = detail::InsertPlan::held_float;
        plan.held_bits[at] = bits;
    };
    Value made;   // a Single that its field does not store as it is, made a Value
    for (std::size_t i = 0; i < plan.slot.size(); ++i) {
        const auto at = static_cast<std::size_t>(plan.slot[i]);
        const Value* given = nullptr;
        if (float f = 0; float_of(i, f)) {
            if (plan.single_as_is[i] && std::isfinite(f)) {
                bind_double(at, static_cast<double>(f));
                continue;
            }
            made = Value(f);
            given = &made;
        } else {
            given = &value_of(i);
        }
        const Value* bound = given;
        if (!detail::stored_as_is(plan.defs[at], *given)) {
            plan.stored[at] = detail::stored_value(plan.defs[at], *given, plan.subjects[at]);
            bound = &plan.stored[at];
        }
        // A value equal to the binding standing there from the row before (a column that repeats)
        // is left bound; another is bound from the plan's own copy, which outlives the step.
        const auto& raw = bound->raw();
        if (const double* d = std::get_if<double>(&raw)) {
            bind_double(at, *d);
        } else {
            if (plan.held[at] == detail::InsertPlan::held_other && plan.held_value[at].raw() == raw) continue;
            plan.held[at] = detail::InsertPlan::held_none;
            plan.held_value[at] = *bound;
            detail::bind_value(impl.db, plan.stmt, static_cast<int>(at) + 1, plan.held_value[at], true);
            plan.held[at] = detail::InsertPlan::held_other;
        }
    }
    int rc;
    while ((rc = sqlite3_step(plan.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw detail::sqlite_error(impl.db, rc);
    *plan.change_slot = ++impl.generation;
    return sqlite3_last_insert_rowid(impl.db);
}

}  // namespace

std::int64_t Database::insert(const std::string& table, const std::vector<std::pair<std::string, Value>>& values) {
    impl_->check_writable();
    const std::shared_ptr<detail::InsertPlan> plan =
        insert_plan(*impl_, table, values.size(), [&](std::size_t i) -> const std::string& { return values[i].first; });
    return insert_row(
        *impl_, *plan, [&](std::size_t i) -> const Value& { return values[i].second; },
        [](std::size_t, float&) { return false; });
}

Inserter Database::inserter(const std::string& table, const std::vector<std::string>& fields) {
    impl_->check_writable();
    const std::shared_ptr<detail::InsertPlan>& plan =
        insert_plan(*impl_, table, fields.size(), [&](std::size_t i) -> const std::string& { return fields[i]; });
    return Inserter(weak_from_this(), table, fields, plan);
}

std::int64_t Database::update_where(const std::string& table, const Criteria& where,
                                    const std::vector<std::pair<std::string, Value>>& values) {
    impl_->check_writable();
    const TableInfo& t = impl_->table(table);
    const auto fields = stored_values(t, values);
    const detail::Cond cond = detail::resolve(where, t);
    if (fields.empty()) return 0;
    std::vector<int> positions;
    std::vector<Value> binds;
    for (const auto& [position, value] : fields) {
        positions.push_back(position);
        binds.push_back(value);
    }
    std::string sql = t.update_sql(positions) + " WHERE ";
    detail::to_sql(cond, t, sql, binds);
    return run_change(*impl_, sql, binds, t.def.name);
}

std::int64_t Database::delete_where(const std::string& table, const Criteria& where) {
    impl_->check_writable();
    const TableInfo& t = impl_->table(table);
    const detail::Cond cond = detail::resolve(where, t);
    std::string sql = "DELETE FROM " + t.quoted_name;
    std::vector<Value> binds;
    // Every row: without a WHERE clause SQLite empties the table's pages at once instead of deleting
    // row by row (and journals far fewer pages).
    if (cond.op != Criteria::Op::True) {
        sql += " WHERE ";
        detail::to_sql(cond, t, sql, binds);
    }
    return run_change(*impl_, sql, binds, t.def.name);
}

std::int64_t Database::count(const Source& source) {
    const TableInfo& t = impl_->table(source.table_name());
    const detail::Cond cond = detail::resolve(source.criteria(), t);
    std::string sql = "SELECT count(*) FROM " + t.quoted_name + " WHERE ";
    std::vector<Value> binds;
    detail::to_sql(cond, t, sql, binds);
    for (const auto& k : source.order()) t.field(k.field);   // an order on an unknown field is an error too
    Stmt s(*impl_, sql);
    s.bind_all(binds);
    s.step();
    return s.column_int(0);
}

std::vector<Value> Database::field_values(const Source& source, const std::string& field) {
    const TableInfo& t = impl_->table(source.table_name());
    const int f = t.field(field);
    const detail::Cond cond = detail::resolve(source.criteria(), t);
    for (const auto& k : source.order()) t.field(k.field);   // an order on an unknown field is an error too
    const FieldDef& def = t.def.fields[static_cast<std::size_t>(f)];
    std::string sql = "SELECT " + quote(def.name) + " FROM " + t.quoted_name + " WHERE ";
    std::vector<Value> binds;
    detail::to_sql(cond, t, sql, binds);
    const FieldType type = def.type;
    Stmt s(*impl_, sql);
    s.bind_all(binds);
    std::vector<Value> out;
    while (s.step()) out.push_back(detail::read_value(type, s.column(0)));
    return out;
}

// ---- transactions ----

void Database::begin_transaction() {
    // A change takes the write lock at its start, where the connection waits for another program's
    // lock: taken later, inside a transaction that has read, SQLite could not wait and would fail at once.
    impl_->exec(impl_->depth > 0 ? "SAVEPOINT pz_level" : impl_->read_only ? "BEGIN" : "BEGIN IMMEDIATE");
    ++impl_->depth;
}

void Database::commit() {
    Impl& m = *impl_;
    if (m.depth == 0) throw make_error(err::NO_TRANSACTION);
    if (sqlite3_get_autocommit(m.db)) {   // SQLite already rolled the transaction back after an error
        m.depth = 0;
        m.rollback_epoch = ++m.generation;
        m.forget_schema();
        throw make_error(err::GENERAL, "The transaction was rolled back by the database engine after an error.");
    }
    if (m.depth > 1) {
        m.exec("RELEASE pz_level");
        --m.depth;
        return;
    }
    const int rc = sqlite3_exec(m.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        JetError e = detail::sqlite_error(m.db, rc);
        if (!sqlite3_get_autocommit(m.db)) sqlite3_exec(m.db, "ROLLBACK", nullptr, nullptr, nullptr);
        m.depth = 0;
        m.rollback_epoch = ++m.generation;
        m.forget_schema();
        throw e;
    }
    m.depth = 0;
}

void Database::rollback() {
    Impl& m = *impl_;
    if (m.depth == 0) throw make_error(err::NO_TRANSACTION);
    m.rollback_epoch = ++m.generation;
    m.forget_schema();
    if (sqlite3_get_autocommit(m.db)) {   // nothing left to undo
        m.depth = 0;
        return;
    }
    if (m.depth > 1) {
        m.exec("ROLLBACK TO pz_level");
        m.exec("RELEASE pz_level");
        --m.depth;
        return;
    }
    m.depth = 0;
    m.exec("ROLLBACK");
}

bool Database::in_transaction() const { return impl_->depth > 0; }

int Database::transaction_depth() const { return impl_->depth; }

void Database::compact_to(const std::string& target_path) {
    std::error_code ec;
    if (std::filesystem::exists(target_path, ec)) throw make_error(err::DATABASE_EXISTS, target_path);
    if (impl_->depth > 0)
        throw make_error(err::GENERAL, "A project cannot be compacted while a transaction is open.");
    Stmt s(*impl_, "VACUUM INTO ?");
    s.bind(1, Value(target_path));
    s.run();
}

std::uint64_t Database::change_counter(const std::string& table) const { return impl_->counter(table); }

// ---- Transaction ----

Transaction::Transaction(Database& db) : db_(db) {
    db_.begin_transaction();
    level_ = db_.transaction_depth();
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        while (db_.transaction_depth() >= level_) db_.rollback();
    } catch (...) {
        // A destructor must not throw; the connection is left as SQLite left it.
    }
}

void Transaction::commit() {
    if (done_ || db_.transaction_depth() < level_) throw make_error(err::NO_TRANSACTION);   // already ended
    db_.commit();
    done_ = true;
}

// ---- Inserter ----

Inserter::Inserter(std::weak_ptr<Database> db, std::string table, std::vector<std::string> names,
                   std::weak_ptr<detail::InsertPlan> plan)
    : db_(std::move(db)), table_(std::move(table)), names_(std::move(names)), plan_(std::move(plan)) {}

Inserter::Inserter(Inserter&&) noexcept = default;
Inserter& Inserter::operator=(Inserter&&) noexcept = default;
Inserter::~Inserter() = default;

std::shared_ptr<detail::InsertPlan> Inserter::plan(Database::Impl& impl) {
    std::shared_ptr<detail::InsertPlan> plan = plan_.lock();
    if (!plan) {   // dropped with the schema (a change of it, a rollback): made again as insert makes it
        plan = insert_plan(impl, table_, names_.size(), [&](std::size_t i) -> const std::string& { return names_[i]; });
        plan_ = plan;
    }
    return plan;
}

std::int64_t Inserter::insert(std::span<const Value> values) { return insert(values, {}, {}); }

std::int64_t Inserter::insert(std::span<const Value> values, std::span<const char> single, std::span<const float> singles) {
    const std::shared_ptr<Database> db = db_.lock();
    if (!db) throw make_error(err::OBJECT_INVALID);
    if (values.size() != names_.size())
        throw make_error(err::INVALID_ARGUMENT, "an insert into '" + table_ + "' of " + std::to_string(names_.size()) +
                                                    " fields was given " + std::to_string(values.size()) + " values");
    Database::Impl& impl = db->impl();
    impl.check_writable();
    const std::shared_ptr<detail::InsertPlan> row_plan = plan(impl);   // held by the row, whatever happens to it
    return insert_row(
        impl, *row_plan, [&](std::size_t i) -> const Value& { return values[i]; },
        [&](std::size_t i, float& f) {
            if (i >= single.size() || !single[i]) return false;
            f = singles[i];
            return true;
        });
}

// ---- RowWriter ----

void RowWriter::put_checked(const char* name, Value value) {
    if (!inserter_) {
        names_.push_back(name);
    } else if (count_ >= names_.size() || (names_[count_] != name && std::strcmp(names_[count_], name) != 0)) {
        const std::string first = count_ < names_.size() ? "'" + std::string(names_[count_]) + "'" : "no more fields";
        count_ = 0;
        throw make_error(err::INVALID_ARGUMENT,
                         "a row of '" + table_ + "' gives field '" + name + "' where its first row gave " + first);
    }
    if (count_ < values_.size()) {
        values_[count_] = std::move(value);
        single_[count_] = 0;
    } else {
        values_.push_back(std::move(value));
        single_.push_back(0);
    }
    ++count_;
}

std::int64_t RowWriter::insert() {
    const std::size_t count = count_;
    count_ = 0;   // the next put starts the next row, whatever happens to this one
    if (!inserter_) {
        try {
            inserter_.emplace(db_.inserter(table_, std::vector<std::string>(names_.begin(), names_.end())));
            singles_.assign(names_.size(), 0.0f);
        } catch (...) {
            names_.clear();
            throw;
        }
    }   // a row a field short: the inserter refuses it (INVALID_ARGUMENT)
    return inserter_->insert(std::span<const Value>(values_.data(), count), std::span<const char>(single_.data(), count),
                             std::span<const float>(singles_.data(), singles_.size()));
}

}  // namespace jet
