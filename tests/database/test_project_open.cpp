#include "database/engine/field_table.h"
#include "database/engine/globals.h"
#include "database/engine/project_open.h"
#include "support/ordinary_user.h"
#include "support/raw_sqlite.h"
#include "support/test_project.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace pz {
namespace {

class ProjectOpen : public ::testing::Test {
protected:
    void SetUp() override { reset_globals(); }
    void TearDown() override { reset_globals(); }

    // A project with four systems (one of them a drain) and two pipes of each unit system.
    std::string make_project(bool metric, const jet::Value& current_system) {
        const std::string path = dir.file(metric ? "metric.mdb" : "english.mdb");
        auto db = test::make_test_project(path, metric);
        db->update_where("T0", jet::Criteria(), {{"CURRENT_SYSTEM", current_system}});
        test::add_system(*db, "NORTH");
        test::add_system(*db, "DRAIN1", {{"DRAIN_TYPE", 1}});
        test::add_system(*db, "SOUTH", {{"DRAIN_TYPE", 0}});
        test::add_system(*db, "SIDE", {{"DRAIN_TYPE", 2}});
        test::add_system(*db, "EAST", {{"DRAIN_TYPE", 3}});
        test::add_system(*db, "WEST");
        test::add_pipe(*db, "E24", 2.0, 0, 1);
        test::add_pipe(*db, "E12", 1.0, 0, 1);
        test::add_pipe(*db, "M300", 0.3, 1, 2);
        test::add_pipe(*db, "E15B", 1.25, 0, 0);
        test::add_pipe(*db, "M600", 0.6, 1, 2);
        return path;
    }

    test::TempDir dir;
    ProjectCursors cursors;
};

TEST_F(ProjectOpen, SetsTheSharedStateAndListsTheStormSewerSystems) {
    const std::string path = make_project(false, "SOUTH");
    const OpenedProject opened = open_project(path, cursors);
    EXPECT_EQ(CURRENT_DATABASE, path);
    EXPECT_FALSE(METRIC_UNITS);
    EXPECT_EQ(opened.caption, "Pymo Zq v3 - " + path + " (English)");
    EXPECT_EQ(opened.systems, (std::vector<std::string>{"NORTH", "SOUTH", "WEST"}));
    EXPECT_EQ(opened.current_system_index, 1);
    EXPECT_EQ(opened.current_system(), "SOUTH");
    EXPECT_FALSE(opened.upgrade.changed());
}

TEST_F(ProjectOpen, CurrentSystemFallsBackToTheFirst) {
    struct Case {
        jet::Value stored;
        int index;
    };
    const Case cases[] = {{jet::Value(), 0}, {"", 0}, {"  ", 0}, {"GONE", 0}, {"DRAIN1", 0}, {"west", 1}, {" WEST ", 1}};
    for (const auto& c : cases) {
        test::TempDir one;
        const std::string path = one.file("p.mdb");
        auto db = test::make_test_project(path);
        db->update_where("T0", jet::Criteria(), {{"CURRENT_SYSTEM", c.stored}});
        for (const char* s : {"NORTH", "DRAIN1", "WEST"}) test::add_system(*db, s, {{"DRAIN_TYPE", std::string(s) == "DRAIN1" ? 1 : 0}});
        db.reset();
        EXPECT_EQ(open_project(path, cursors).current_system_index, c.index) << c.stored.to_string("<Null>");
    }
}

TEST_F(ProjectOpen, AProjectWithoutSystemsHasNoCurrentSystem) {
    const std::string path = dir.file("empty.mdb");
    test::make_test_project(path);
    const OpenedProject opened = open_project(path, cursors);
    EXPECT_TRUE(opened.systems.empty());
    EXPECT_EQ(opened.current_system_index, -1);
    EXPECT_EQ(opened.current_system(), "");
}

TEST_F(ProjectOpen, MetricProjectBindsThePipeCursorToMetricRowsByGroupAndArea) {
    const std::string path = make_project(true, jet::Value());
    const OpenedProject opened = open_project(path, cursors);
    EXPECT_TRUE(METRIC_UNITS);
    EXPECT_TRUE(opened.metric);
    EXPECT_EQ(opened.caption, "Pymo Zq v3 - " + path + " (Metric)");
    jet::Recordset& pipes = cursors.Data7.recordset();
    std::vector<std::string> names;
    for (pipes.move_first(); !pipes.eof(); pipes.move_next()) names.push_back(pipes["NAME"].as_string());
    EXPECT_EQ(names, (std::vector<std::string>{"M300", "M600"}));
}

TEST_F(ProjectOpen, EnglishProjectBindsThePipeCursorToEnglishRowsAtTheFirst) {
    const std::string path = make_project(false, "NORTH");
    open_project(path, cursors);
    jet::Recordset& pipes = cursors.Data7.recordset();
    EXPECT_EQ(pipes["NAME"].as_string(), "E15B");   // group 0 first, then group 1 by area
    std::vector<std::string> names;
    for (; !pipes.eof(); pipes.move_next()) names.push_back(pipes["NAME"].as_string());
    EXPECT_EQ(names, (std::vector<std::string>{"E15B", "E12", "E24"}));
}

TEST_F(ProjectOpen, BindsEveryCursorToItsTableAndReportsProgress) {
    const std::string path = make_project(false, "NORTH");
    std::vector<std::pair<std::string, int>> steps;
    open_project(path, cursors, [&](const std::string& t, int p) { steps.emplace_back(t, p); });
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps.front(), (std::pair<std::string, int>{"T0", 8}));
    EXPECT_EQ(steps.back(), (std::pair<std::string, int>{"T85", 100}));
    EXPECT_EQ(cursors.Data16.record_source().table_name(), "T16");
    EXPECT_EQ(cursors.Data51.record_source().table_name(), "NODE");
    EXPECT_EQ(cursors.DATA60.record_source().table_name(), "T60");
    EXPECT_EQ(cursors.Data16.recordset().record_count(), 6);
    EXPECT_TRUE(cursors.Data0.recordset().has_current());
}

TEST_F(ProjectOpen, NullUnitsBecomeEnglishAndAreWrittenBack) {
    const std::string path = dir.file("p.mdb");
    auto db = test::make_test_project(path);
    db->update_where("T0", jet::Criteria(), {{"ENGLISH_METRIC", jet::Value()}});
    db.reset();
    METRIC_UNITS = true;
    EXPECT_FALSE(open_project(path, cursors).metric);
    EXPECT_FALSE(METRIC_UNITS);
    cursors.close();
    auto again = jet::Database::open(path);
    jet::Recordset t0(again, jet::Source::table("T0"));
    EXPECT_FALSE(t0["ENGLISH_METRIC"].is_null());
    EXPECT_EQ(t0["ENGLISH_METRIC"].as_long(), 0);
}

TEST_F(ProjectOpen, OldProjectIsUpgradedAndGainsTheUserStormTable) {
    const std::string path = dir.file("old.mdb");
    {
        auto db = jet::Database::create(path);
        for (const auto& spec : field_table())
            if (spec.name != "T85" && spec.name != "T177") db->create_table(spec.definition_before_upgrade());
        db->insert("T0", {{"PRJ_NUMBER", "A-7"}});
        test::add_reach(*db, "S1", "N1", "OUT", {{"LENGTH", 42.0}});
    }
    const OpenedProject opened = open_project(path, cursors);
    EXPECT_EQ(opened.upgrade.created_tables, (std::vector<std::string>{"T85", "T177"}));
    EXPECT_EQ(opened.upgrade.added_fields.size(), 36u);
    EXPECT_EQ(cursors.Data85.recordset().record_count(), 0);
    jet::Recordset& reach = cursors.Data52.recordset();
    EXPECT_FLOAT_EQ(reach["LENGTH"].as_single(), 42.0f);
    EXPECT_TRUE(reach["CALC_PIPESIZE"].is_null());
    EXPECT_EQ(cursors.Data0.recordset()["PRJ_NUMBER"].as_string(), "A-7");
}

TEST_F(ProjectOpen, ProjectWithoutSetupRecordGetsOne) {
    const std::string path = dir.file("p.mdb");
    auto db = test::make_test_project(path);
    db->delete_where("T0", jet::Criteria());
    db.reset();
    const OpenedProject opened = open_project(path, cursors);
    EXPECT_TRUE(opened.project_record_added);
    EXPECT_EQ(cursors.Data0.recordset().record_count(), 1);
    EXPECT_FALSE(opened.metric);
}

// Files that are no project: the error reaches the caller, and nothing has changed.
TEST_F(ProjectOpen, RelativePathBecomesTheFullPath) {
    const std::string path = make_project(false, "WEST");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    OpenedProject opened;
    try {
        opened = open_project("./english.mdb", cursors);
    } catch (...) {
        std::filesystem::current_path(before);
        throw;
    }
    std::filesystem::current_path(before);
    const std::string full = (std::filesystem::path(dir.path()) / "english.mdb").lexically_normal().string();
    EXPECT_EQ(CURRENT_DATABASE, full);
    EXPECT_EQ(opened.caption, "Pymo Zq v3 - " + full + " (English)");
}

TEST_F(ProjectOpen, FileThatIsNoProjectChangesNothing) {
    const std::string good = make_project(false, "NORTH");
    open_project(good, cursors);

    const std::string text_file = dir.file("notes.mdb");
    std::ofstream(text_file) << "not a database\n";
    const std::string empty_file = dir.file("empty.mdb");
    std::ofstream{empty_file};
    const std::string other_db = dir.file("other.mdb");
    {
        auto db = jet::Database::create(other_db);
        db->create_table({"CUSTOMERS", {{"NAME", jet::FieldType::Text, 50}}});
        db->insert("CUSTOMERS", {{"NAME", "x"}});
    }
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {{dir.file("missing.mdb"), jet::err::FILE_NOT_FOUND},
                          {text_file, jet::err::NOT_A_DATABASE},
                          {empty_file, jet::err::NOT_A_DATABASE},
                          {other_db, jet::err::NOT_A_DATABASE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string bytes = test::read_file_bytes(c.path);
        try {
            open_project(c.path, cursors);
            ADD_FAILURE() << "no error";
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        EXPECT_EQ(test::read_file_bytes(c.path), bytes);
        EXPECT_EQ(CURRENT_DATABASE, good);
        EXPECT_EQ(cursors.db->path(), good);
        EXPECT_EQ(cursors.Data16.recordset().record_count(), 6);
    }
    EXPECT_FALSE(std::ifstream(dir.file("missing.mdb")).good());
}

// A project in a folder that cannot be written, or a write-protected file, opens for reading only and
// says so; one that would need a change to open is refused in words.
TEST_F(ProjectOpen, ProjectThatCannotBeWrittenOpensForReadingOnly) {
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string writable = make_project(false, "NORTH");
    const std::string folder = dir.file("ro");
    std::filesystem::create_directory(folder);
    const std::string in_folder = folder + "/p.mdb";
    std::filesystem::copy_file(writable, in_folder);
    ASSERT_EQ(chmod(in_folder.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const std::string protected_file = dir.file("q.mdb");
    std::filesystem::copy_file(writable, protected_file);
    ASSERT_EQ(chmod(protected_file.c_str(), 0444), 0);
    const std::string old_project = dir.file("old.mdb");
    test::make_pre_upgrade_project(old_project);
    ASSERT_EQ(chmod(old_project.c_str(), 0444), 0);
    EXPECT_TRUE(test::as_ordinary_user([&] {
        for (const std::string& path : {in_folder, protected_file}) {
            ProjectCursors c;
            const OpenedProject opened = open_project(path, c);
            if (!opened.read_only || opened.systems.size() != 3 || !c.db->read_only()) return false;
        }
        try {
            ProjectCursors c;
            open_project(old_project, c);
            return false;
        } catch (const jet::JetError& e) {
            return e.number() == jet::err::READ_ONLY &&
                   std::string(e.what()).find("is read-only (the file or its folder cannot be written)") !=
                       std::string::npos;
        }
    }));
    ProjectCursors c;
    EXPECT_FALSE(open_project(writable, c).read_only);
    EXPECT_EQ(read_only_notice("/p/x.mdb"),
              "The project '/p/x.mdb' is read-only: the file or its folder cannot be written.\r\rYou can look at it and "
              "print its reports, but no change and no result of a computation can be saved.");
}

// Another program holding the file, in either lock mode, gives "file already in use" after the
// same wait, instead of a raw engine message at once.
TEST_F(ProjectOpen, ProjectHeldByAnotherProgramIsFileInUse) {
    const std::string path = make_project(false, "NORTH");
    for (const char* mode : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        SCOPED_TRACE(mode);
        test::RawConnection other(path);
        other.exec(mode);
        const auto start = std::chrono::steady_clock::now();
        try {
            open_project(path, cursors);
            ADD_FAILURE() << "opened";
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.number(), jet::err::FILE_IN_USE) << e.what();
        }
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
        EXPECT_TRUE(CURRENT_DATABASE.empty());
        other.exec("ROLLBACK");
    }
}

}  // namespace
}  // namespace pz
