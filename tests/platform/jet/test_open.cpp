// Opening files that are not projects: a clear error, and the file as it was.
#include "jet_test_util.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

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

// Runs `check` as an ordinary user: root reads and writes any file whatever its permissions, so
// under root the check runs in a child process that gives up root for the user "nobody" (65534).
// Returns the check's result (true when it held), or skips when that is not possible.
template <class Check>
bool as_ordinary_user(Check check) {
    if (geteuid() != 0) return check();
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        ADD_FAILURE() << "cannot give up root for the check";
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
