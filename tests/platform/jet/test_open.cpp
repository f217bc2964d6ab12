// Opening files that are not projects: a clear error, and the file as it was.
#include "jet_test_util.h"
#include "support/ordinary_user.h"
#include "support/raw_sqlite.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

using namespace jet;

namespace {

// A project file with one table and one row.
std::string make_project(const pz::test::TempDir& dir, const std::string& name) {
    const std::string path = dir.file(name);
    auto db = Database::create(path);
    db->create_table({"T0", {{"NAME", FieldType::Text, 8}}});
    db->insert("T0", {{"NAME", "x"}});
    return path;
}

void expect_refused(const std::string& path, int number) {
    const bool existed = std::filesystem::exists(path);
    const std::string before = existed && std::filesystem::is_regular_file(path) ? pz::test::read_file_bytes(path) : "";
    EXPECT_JET_ERROR(number, Database::open(path));
    EXPECT_JET_ERROR(number, Database::open(path, true));
    EXPECT_EQ(std::filesystem::exists(path), existed) << "opening must not create " << path;
    if (existed && std::filesystem::is_regular_file(path)) {
        EXPECT_EQ(pz::test::read_file_bytes(path), before);
    }
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

}  // namespace

TEST(Open, AProjectOpensAndKeepsItsRows) {
    pz::test::TempDir dir;
    const std::string path = make_project(dir, "good.mdb");
    auto db = Database::open(path);
    EXPECT_EQ(db->path(), path);
    EXPECT_EQ(db->count(Source::table("T0")), 1);
}

TEST(Open, AMissingFileIsNotCreated) {
    pz::test::TempDir dir;
    expect_refused(dir.file("none.mdb"), err::FILE_NOT_FOUND);
    expect_refused(dir.file("no folder/none.mdb"), err::FILE_NOT_FOUND);
}

TEST(Open, FilesThatAreNotProjectsAreRefusedUntouched) {
    pz::test::TempDir dir;
    const std::string good = pz::test::read_file_bytes(make_project(dir, "good.mdb"));
    std::string jet_header("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    jet_header += std::string(2028, '\x00');
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"old format.mdb", jet_header},
        {"text.mdb", "NAME,STA\nA1,0+00\n"},
        {"empty.mdb", ""},
        {"short.mdb", std::string("SQLite format 3\0", 16)},
        {"truncated.mdb", good.substr(0, good.size() / 2 + 100)},
        {"half page.mdb", good.substr(0, 4096 + 100)},
        {"garbage page.mdb", good.substr(0, 100) + std::string(good.size() - 100, '\x5a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        jet_test::write_bytes(dir.file(c.name), c.bytes);
        expect_refused(dir.file(c.name), err::NOT_A_DATABASE);
    }
    try {
        Database::open(dir.file("old format.mdb"));
    } catch (const JetError& e) {
        EXPECT_NE(std::string(e.what()).find("older format"), std::string::npos) << e.what();
    }
}

TEST(Open, ADatabaseWithoutTablesIsNotAProject) {
    pz::test::TempDir dir;
    { auto db = Database::create(dir.file("blank.mdb")); }
    expect_refused(dir.file("blank.mdb"), err::NOT_A_DATABASE);
}

TEST(Open, AFolderIsNotAProject) {
    pz::test::TempDir dir;
    std::filesystem::create_directory(dir.file("folder.mdb"));
    expect_refused(dir.file("folder.mdb"), err::NOT_A_DATABASE);
}

namespace {

using pz::test::as_ordinary_user;

int open_error(const std::string& path, bool read_only) {
    try {
        Database::open(path, read_only);
        return 0;
    } catch (const JetError& e) {
        return e.number();
    }
}

}  // namespace

TEST(Open, AnUnreadableFileIsRefused) {
    pz::test::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string path = make_project(dir, "locked.mdb");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const std::string before = pz::test::read_file_bytes(path);
    EXPECT_TRUE(as_ordinary_user([&] {
        return open_error(path, false) == err::NO_PERMISSION && open_error(path, true) == err::NO_PERMISSION;
    }));
    EXPECT_EQ(pz::test::read_file_bytes(path), before);
}

TEST(Open, AWriteProtectedFileOpensOnlyForReading) {
    pz::test::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string path = make_project(dir, "ro.mdb");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(as_ordinary_user([&] {
        if (open_error(path, false) != err::NO_PERMISSION) return false;
        auto db = Database::open(path, true);
        return db->count(Source::table("T0")) == 1;
    }));
}

TEST(Create, RefusesAnExistingFileOrAMissingFolder) {
    pz::test::TempDir dir;
    const std::string path = make_project(dir, "p.mdb");
    const std::string before = pz::test::read_file_bytes(path);
    EXPECT_JET_ERROR(err::DATABASE_EXISTS, Database::create(path));
    EXPECT_EQ(pz::test::read_file_bytes(path), before);
    EXPECT_JET_ERROR(err::INVALID_PATH, Database::create(dir.file("no folder/p.mdb")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("no folder")));
}

TEST(Open, AProjectLeftInTheMiddleOfAChangeIsRepairedNotRefused) {
    pz::test::TempDir dir;
    const std::string path = make_project(dir, "live.mdb");
    const std::string copy = dir.file("crashed.mdb");
    {
        // Copy the file and its journal while a change is open: the copy is what a crash leaves.
        // The change is larger than the page cache, so part of it is already written into the file.
        auto db = Database::open(path);
        Transaction tx(*db);
        db->update_where("T0", eq("NAME", "x"), {{"NAME", "y"}});
        db->create_table({"BIG", {{"M", FieldType::Memo, 0}}});
        for (int i = 0; i < 400; ++i) db->insert("BIG", {{"M", std::string(20000, 'a' + i % 26)}});
        ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
        std::filesystem::copy_file(path, copy);
        std::filesystem::copy_file(path + "-journal", copy + "-journal");
    }
    EXPECT_JET_ERROR(err::GENERAL, Database::open(copy, true));   // reading only cannot repair it
    auto db = Database::open(copy);
    EXPECT_EQ(jet_test::dump(*db), "[T0]\n'x'|\n");
    EXPECT_FALSE(std::filesystem::exists(copy + "-journal"));
}

// The open ends the unfinished change by undoing it, which removes its journal from the folder:
// in a folder that cannot be written that is impossible, and the message says so.
TEST(Open, AnUnfinishedChangeInAFolderThatCannotBeWrittenIsRefusedSayingSo) {
    pz::test::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string path = make_project(dir, "live.mdb");
    const std::string folder = dir.file("shared");
    std::filesystem::create_directory(folder);
    const std::string copy = folder + "/crashed.mdb";
    {
        auto db = Database::open(path);
        Transaction tx(*db);
        db->create_table({"BIG", {{"M", FieldType::Memo, 0}}});
        for (int i = 0; i < 400; ++i) db->insert("BIG", {{"M", std::string(20000, 'a' + i % 26)}});
        std::filesystem::copy_file(path, copy);
        std::filesystem::copy_file(path + "-journal", copy + "-journal");
    }
    ASSERT_EQ(chmod(copy.c_str(), 0666), 0);
    ASSERT_EQ(chmod((copy + "-journal").c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_TRUE(as_ordinary_user([&] {
        try {
            Database::open(copy);
        } catch (const JetError& e) {
            const std::string text = e.what();
            return e.number() == err::NO_PERMISSION && text.find("left in the middle of a change") != std::string::npos &&
                   text.find("cannot be written") != std::string::npos;
        }
        return false;
    }));
    EXPECT_TRUE(std::filesystem::exists(copy + "-journal"));
}

TEST(Open, CanWriteNeedsTheFileAndItsFolder) {
    pz::test::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const std::string path = make_project(dir, "p.mdb");
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    const std::string folder = dir.file("ro");
    std::filesystem::create_directory(folder);
    const std::string in_folder = folder + "/p.mdb";
    std::filesystem::copy_file(path, in_folder);
    ASSERT_EQ(chmod(in_folder.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const std::string protected_file = dir.file("q.mdb");
    std::filesystem::copy_file(path, protected_file);
    ASSERT_EQ(chmod(protected_file.c_str(), 0444), 0);
    EXPECT_TRUE(as_ordinary_user([&] {
        return Database::can_write(path) && !Database::can_write(in_folder) && !Database::can_write(protected_file);
    }));
}

// Another program's write lock, taken either way, gives "file already in use" after the same wait.
TEST(Open, AChangeWhileAnotherProgramHoldsTheFileIsFileInUse) {
    for (const char* mode : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        SCOPED_TRACE(mode);
        pz::test::TempDir dir;
        const std::string path = make_project(dir, "p.mdb");
        std::shared_ptr<Database> db;
        if (std::string(mode) == "BEGIN IMMEDIATE") db = Database::open(path);
        pz::test::RawConnection other(path);
        other.exec(mode);
        const auto start = std::chrono::steady_clock::now();
        try {
            if (!db) db = Database::open(path);
            Transaction tx(*db);
            db->count(Source::table("T0"));   // a read first, then the change
            db->update_where("T0", Criteria(), {{"NAME", "y"}});
            tx.commit();
            ADD_FAILURE() << "no error";
        } catch (const JetError& e) {
            EXPECT_EQ(e.number(), err::FILE_IN_USE) << e.what();
            EXPECT_NE(std::string(e.what()).find("p.mdb"), std::string::npos) << e.what();
        }
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
        other.exec("ROLLBACK");
    }
}

// Text that is not valid UTF-8 (a blob where text belongs, bytes from elsewhere) is read and stored
// with the bad bytes replaced, never stored as it was.
TEST(Open, BlobsAndBadBytesInTextAreReadAndStoredAsValidText) {
    pz::test::TempDir dir;
    const std::string path = make_project(dir, "p.mdb");
    pz::test::raw_exec(path, "UPDATE T0 SET NAME = X'00FF41'");
    auto db = Database::open(path);
    {
        Recordset rs(db, Source::table("T0"));
        EXPECT_EQ(rs.field("NAME").as_string(), "\xEF\xBF\xBD\xEF\xBF\xBD" "A");
    }
    db->insert("T0", {{"NAME", std::string("a\0b\xC3\xA9\xC3", 6)}});
    pz::test::RawConnection raw(path);
    EXPECT_EQ(raw.query("SELECT hex(NAME) || typeof(NAME) FROM T0 WHERE rowid = 2"), "61EFBFBD62C3A9EFBFBDtext");
}

TEST(Open, ADamagedPageOfRowsIsRefusedWhenAReadReachesIt) {
    pz::test::TempDir dir;
    const std::string path = dir.file("rows.mdb");
    {
        auto db = Database::create(path);
        db->create_table({"T0", {{"NAME", FieldType::Memo, 0}}});
        Transaction tx(*db);
        for (int i = 0; i < 200; ++i) db->insert("T0", {{"NAME", std::string(100, static_cast<char>('a' + i % 26))}});
        tx.commit();
    }
    // Pages after the first two (schema and table root) hold the rows: overwrite one of them.
    std::string bytes = pz::test::read_file_bytes(path);
    ASSERT_GT(bytes.size(), 4u * 4096);
    std::fill(bytes.begin() + 3 * 4096, bytes.begin() + 4 * 4096, '\x5a');
    jet_test::write_bytes(path, bytes);
    auto db = Database::open(path);
    auto read_all = [&] {
        for (Recordset rs(db, Source::table("T0")); !rs.eof(); rs.move_next()) rs.field("NAME");
    };
    EXPECT_JET_ERROR(err::NOT_A_DATABASE, read_all());
    // The message names the file where the format message names one, and says that it is damaged.
    try {
        read_all();
        ADD_FAILURE() << "read";
    } catch (const JetError& e) {
        EXPECT_EQ(std::string(e.what()), "Unrecognized database format '" + std::filesystem::canonical(path).string() +
                                             "'. The file is damaged (database disk image is malformed).");
    }
}

// A table that leaves the file while the project is open (another program dropped it) is named.
TEST(Open, ATableGoneFromTheFileIsNamed) {
    pz::test::TempDir dir;
    const std::string path = make_project(dir, "p.mdb");
    auto db = Database::open(path);
    { Recordset rs(db, Source::table("T0")); }
    pz::test::raw_exec(path, "DROP TABLE T0");
    try {
        db->insert("T0", {{"NAME", "x"}});
        ADD_FAILURE() << "inserted";
    } catch (const JetError& e) {
        EXPECT_EQ(e.number(), err::TABLE_MISSING) << e.what();
        EXPECT_NE(std::string(e.what()).find("'T0'"), std::string::npos) << e.what();
    }
}

// A limit on the size of files (RLIMIT_FSIZE), with SIGXFSZ ignored as the program ignores it: a
// change that would grow the file or its journal past the limit fails as the disk full does, in the
// same words, and leaves the project as it was. Run in a child process that holds the limit.
TEST(Open, AWritePastAFileSizeLimitFailsAsTheDiskFull) {
    pz::test::TempDir dir;
    const std::string path = dir.file("limited.mdb");
    {
        auto db = Database::create(path);
        db->create_table({"BIG", {{"M", FieldType::Memo, 0}}});
        for (int i = 0; i < 40; ++i) db->insert("BIG", {{"M", std::string(20000, 'a' + i % 26)}});
    }
    const std::string before = jet_test::dump(*Database::open(path, true));
    const auto size = static_cast<rlim_t>(std::filesystem::file_size(path));
    struct Case {
        const char* name;
        rlim_t limit;
        std::function<void(Database&)> change;
    };
    const Case cases[] = {
        // New pages at the end of the file; the journal holds little.
        {"the file grows past it", size + 16384,
         [](Database& db) {
             for (int i = 0; i < 40; ++i) db.insert("BIG", {{"M", std::string(20000, 'z')}});
         }},
        // Every page's old content goes to the journal, which grows past half the file's size.
        {"the journal grows past it", size / 2,
         [](Database& db) { db.update_where("BIG", jet::Criteria(), {{"M", std::string(20000, 'y')}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int pipe_ends[2];
        ASSERT_EQ(::pipe(pipe_ends), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.limit, c.limit};
            std::string outcome = "no error";
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) outcome = "no limit";
            try {
                auto db = Database::open(path);
                Transaction tx(*db);
                c.change(*db);
                tx.commit();
            } catch (const JetError& e) {
                outcome = std::to_string(e.number()) + " " + e.what();
            }
            const ssize_t written = ::write(pipe_ends[1], outcome.data(), outcome.size());
            _exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
        }
        ::close(pipe_ends[1]);
        int status = 0;
        waitpid(child, &status, 0);
        std::string outcome(4096, '\0');
        const ssize_t got = ::read(pipe_ends[0], outcome.data(), outcome.size());
        ::close(pipe_ends[0]);
        outcome.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
        EXPECT_EQ(outcome.rfind("3043 Disk or network error (", 0), 0u) << outcome;
        EXPECT_NE(outcome.find("database or disk is full)."), std::string::npos) << outcome;
        EXPECT_TRUE(jet_test::dump(*Database::open(path)) == before) << "the rows changed";
    }
}
