// New project and project rebuild, on temporary files: the copy of the seed, the refusals
// (the open project, a short name), the questions, the backup and compacted files in the working
// folder, failures that leave the project and the old backup as they were, and rebuilds killed in
// a child process.
#include "shell_fixture.h"

#include "shell/windows/ADDNEWF.h"
#include "shell/windows/REBUILD.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/jet/whole_file.h"
#include "support/raw_sqlite.h"

#include <QPushButton>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

using pz_test::ShellTest;

namespace {

namespace fs = std::filesystem;

std::string seed_path() { return std::string(std::getenv("PZ_DATA_DIR")) + "/seedv3.mdb"; }

class ProjectFilesTest : public ShellTest {
protected:
    fs::path old_cwd = fs::current_path();
    void SetUp() override {
        ShellTest::SetUp();
        fs::create_directories(dir->file("work"));
        fs::current_path(dir->file("work"));
    }
    void TearDown() override {
        fs::current_path(old_cwd);
        pz::ADDNEWF::unload();
        pz::REBUILD::unload();
        ShellTest::TearDown();
    }
    const std::string& last_text() const { return boxes().back().request.text; }

    // A data folder of the test's own with a copy of the seed, so that a fault writes no seed of
    // the build; the path of that seed.
    std::unique_ptr<pz::test::EnvGuard> own_data;
    std::string own_seed() {
        const std::string folder = dir->file("data");
        fs::create_directories(folder);
        fs::copy_file(seed_path(), folder + "/seedv3.mdb");
        own_data = std::make_unique<pz::test::EnvGuard>("PZ_DATA_DIR", folder.c_str());
        return folder + "/seedv3.mdb";
    }
};

TEST_F(ProjectFilesTest, CreateCopiesTheSeedAfterTheQuestion) {
    ASSERT_TRUE(fs::exists(seed_path()));
    pz::ADDNEWF& w = pz::ADDNEWF::instance();
    const std::string target = dir->file("New.mdb");
    w.Text1->set_text("  " + target + " ");
    w.Text2->set_text(seed_path());
    services->message_box.answer(forms::Answer::Yes);
    w.Command3D3->click();
    ASSERT_EQ(boxes().size(), 2u);
    const auto& question = boxes()[0].request;
    EXPECT_EQ(question.text, "Create '" + target + "' from '" + seed_path() + "'\rContinue with database creation?");
    EXPECT_EQ(question.title, "Create New Project Database");
    EXPECT_EQ(question.buttons, forms::Buttons::YesNo);
    EXPECT_EQ(question.icon, forms::Icon::Question);
    EXPECT_EQ(question.default_button, 2);
    EXPECT_EQ(last_text(), "Database creation complete.");
    EXPECT_EQ(boxes()[1].request.icon, forms::Icon::Exclamation);
    EXPECT_EQ(pz::test::read_file_bytes(target), pz::test::read_file_bytes(seed_path()));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(pz::CURRENT_DATABASE.empty());   // the new project is not opened
}

TEST_F(ProjectFilesTest, CreateAnsweredNoOrOverAnExistingFile) {
    pz::ADDNEWF& w = pz::ADDNEWF::instance();
    const std::string target = dir->file("Old.mdb");
    { std::ofstream(target) << "old"; }
    w.Text1->set_text(target);
    w.Text2->set_text(seed_path());
    services->message_box.answer(forms::Answer::No);
    w.Command3D3_Click();
    EXPECT_EQ(pz::test::read_file_bytes(target), "old");
    EXPECT_EQ(boxes().size(), 1u);
    services->message_box.answer(forms::Answer::Yes);   // replaced after the question, nothing else asks
    w.Command3D3_Click();
    EXPECT_EQ(pz::test::read_file_bytes(target), pz::test::read_file_bytes(seed_path()));
}

TEST_F(ProjectFilesTest, CreateRefusesTheOpenProjectAndTheSeedItself) {
    const std::string project = make_project();
    window_with_project(project);
    const std::string before = pz::test::read_file_bytes(project);
    pz::ADDNEWF& w = pz::ADDNEWF::instance();
    w.Text2->set_text(seed_path());
    for (std::string name : {project, pz::CURRENT_DATABASE, std::string()}) {
        if (name.empty()) {   // the same path in other letter case
            name = project;
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        services->message_box.clear();
        w.Text1->set_text(name);
        w.Command3D3_Click();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_NE(last_text().find("is the open project"), std::string::npos);
        EXPECT_TRUE(boxes()[0].after_beep);
    }
    EXPECT_EQ(pz::test::read_file_bytes(project), before);
    services->message_box.clear();
    w.Text1->set_text(seed_path());
    w.Command3D3_Click();
    EXPECT_NE(last_text().find("is the seed database"), std::string::npos);
}

TEST_F(ProjectFilesTest, FailedCreateIsReportedAndChangesNothing) {
    pz::ADDNEWF& w = pz::ADDNEWF::instance();
    const std::string target = dir->file("Keep.mdb");
    { std::ofstream(target) << "keep"; }
    struct Case {
        std::string target, seed;
    };
    for (const Case& c : {Case{target, dir->file("no-seed.mdb")}, Case{"", seed_path()},
                          Case{dir->file("no/such/folder/x.mdb"), seed_path()}}) {
        services->message_box.clear();
        services->message_box.answer(forms::Answer::Yes);
        w.Text1->set_text(c.target);
        w.Text2->set_text(c.seed);
        w.Command3D3_Click();
        ASSERT_EQ(boxes().size(), 2u) << c.target;
        EXPECT_EQ(last_text().rfind("Database creation failed.\r", 0), 0u) << last_text();
        EXPECT_TRUE(boxes()[1].after_beep);
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(pz::test::read_file_bytes(target), "keep");
    for (const auto& e : fs::directory_iterator(dir->path()))   // no temporary copy left behind
        EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
}

TEST_F(ProjectFilesTest, BrowseTakesTheSharedDialogsNameAlsoWhenCancelled) {
    pz::ADDNEWF& w = pz::ADDNEWF::instance();
    services->file_dialog.choose(dir->file("Chosen"));
    w.Command3D1->click();
    EXPECT_EQ(w.Text1->text(), dir->file("Chosen") + ".mdb");   // default extension
    EXPECT_EQ(services->file_dialog.requests().back().mode, forms::FileDialogMode::Save);
    EXPECT_EQ(services->file_dialog.requests().back().filter, "Pymo Database (*.mdb)|*.mdb|All files (*.*)|*.*");
    w.Text2->set_text("typed");
    services->file_dialog.cancel();
    w.Command3D2->click();
    EXPECT_EQ(w.Text2->text(), dir->file("Chosen") + ".mdb");   // the dialog's name, not the box's text
    EXPECT_EQ(services->file_dialog.requests().back().filter,
              "Seed Database (seedv3.mdb)|seedv3.mdb|All files (*.*)|*.*");
    EXPECT_EQ(services->file_dialog.requests().back().mode, forms::FileDialogMode::Open);

    pz::REBUILD& r = pz::REBUILD::instance();
    services->file_dialog.cancel();
    r.Command3D1->click();
    EXPECT_EQ(r.Text1->text(), dir->file("Chosen") + ".mdb");
}

// New Project's browses share the main window's file dialog; the seed chosen there never becomes
// what Open Project starts on, and the seed itself is never opened as a project nor written.
TEST_F(ProjectFilesTest, OpenProjectAfterNewProjectNeverStartsOnTheSeed) {
    pz::MDIForm1& main = started_window();
    pz::ADDNEWF& w = pz::ADDNEWF::instance();
    const std::string target = dir->file("Fresh.mdb");
    services->file_dialog.choose(target);
    w.Command3D1->click();
    services->file_dialog.choose(seed_path());
    w.Command3D2->click();
    EXPECT_EQ(w.Text2->text(), seed_path());
    services->message_box.answer(forms::Answer::Yes);
    w.Command3D3->click();
    ASSERT_EQ(last_text(), "Database creation complete.");

    services->file_dialog.cancel();
    main.FILE_OPEN_Click(0);
    EXPECT_EQ(services->file_dialog.requests().back().file_name, target);   // the new project, not the seed
}

TEST_F(ProjectFilesTest, TheSeedIsNeverOpenedAsAProject) {
    const std::string seed = own_seed();
    const std::string seed_bytes = pz::test::read_file_bytes(seed);
    pz::MDIForm1& main = started_window();
    // The seed by its own path and through "..", chosen in the dialog and named on the command line.
    for (const std::string& path : {seed, dir->file("data/../data/seedv3.mdb")}) {
        services->message_box.clear();
        services->file_dialog.choose(path);
        main.FILE_OPEN_Click(0);
        main.open_project_file(path);
        ASSERT_EQ(boxes().size(), 2u) << path;
        for (const auto& b : boxes()) {
            EXPECT_EQ(b.request.text.rfind("'" + path + "' is the seed database", 0), 0u) << b.request.text;
            EXPECT_TRUE(b.after_beep);
        }
        EXPECT_TRUE(pz::CURRENT_DATABASE.empty());
        EXPECT_FALSE(main.project_open());
    }
    EXPECT_EQ(settings_file().find("seedv3"), std::string::npos);   // not a recent project either
    EXPECT_EQ(pz::test::read_file_bytes(seed), seed_bytes);
}

TEST_F(ProjectFilesTest, NewProjectAndRebuildNeverWriteTheSeed) {
    const std::string other_seed = dir->file("other-seed.mdb");   // a seed of other bytes
    { pz::test::make_test_project(other_seed); }
    const std::string seed = own_seed();
    const std::string seed_bytes = pz::test::read_file_bytes(seed);
    pz::ADDNEWF& w = pz::ADDNEWF::instance();
    w.Text1->set_text(seed);
    w.Text2->set_text(other_seed);
    services->message_box.answer(forms::Answer::Yes);
    w.Command3D3_Click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(last_text().find("is the seed database"), std::string::npos) << last_text();

    services->message_box.clear();
    pz::REBUILD& r = pz::REBUILD::instance();
    r.Text1->set_text(seed);
    services->message_box.answer(forms::Answer::Yes);
    r.Command3D3_Click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(last_text().find("is the seed database"), std::string::npos) << last_text();
    EXPECT_FALSE(fs::exists(dir->file("work/Rebuild.BAK")));
    EXPECT_EQ(pz::test::read_file_bytes(seed), seed_bytes);
}

class RebuildTest : public ProjectFilesTest {
protected:
    std::string project;
    void SetUp() override {
        ProjectFilesTest::SetUp();
        project = dir->file("Oak.mdb");
        auto db = pz::test::make_test_project(project);
        pz::test::add_system(*db, "A");
        for (int i = 0; i < 50; ++i) pz::test::add_node(*db, "A", "N" + std::to_string(i), {{"INLET_ELEV", 10.0 + i}});
        db->delete_where("NODE", jet::lt("INLET_ELEV", 35.0));   // free pages for the compaction
    }
    long nodes_in(const std::string& path) { return static_cast<long>(jet::Database::open(path, true)->count(jet::Source::table("NODE"))); }
};

TEST_F(RebuildTest, RebuildKeepsABackupAndTheRows) {
    const std::string before = pz::test::read_file_bytes(project);
    pz::REBUILD& w = pz::REBUILD::instance();
    w.Text1->set_text(" " + project + " ");
    services->message_box.answer(forms::Answer::Yes);
    { std::ofstream("TEMP0000.MDA") << "old compacted file"; }   // an old one is replaced
    w.Command3D3->click();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].request.text, "Rebuild database " + project + ". Continue?");
    EXPECT_EQ(boxes()[0].request.title, "Rebuild Database");
    EXPECT_EQ(boxes()[0].request.default_button, 2);
    EXPECT_EQ(last_text(), "Database rebuilding complete.");
    EXPECT_EQ(boxes()[1].request.icon, forms::Icon::None);
    EXPECT_EQ(pz::test::read_file_bytes(dir->file("work/Rebuild.BAK")), before);
    EXPECT_TRUE(fs::exists(dir->file("work/TEMP0000.MDA")));
    EXPECT_EQ(pz::test::read_file_bytes(project), pz::test::read_file_bytes(dir->file("work/TEMP0000.MDA")));
    EXPECT_EQ(nodes_in(project), 25);
    EXPECT_LE(fs::file_size(project), before.size());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(forms::mouse_pointer(), forms::MousePointer::Default);
}

TEST_F(RebuildTest, RefusalsTouchNoFile) {
    pz::REBUILD& w = pz::REBUILD::instance();
    w.Text1->set_text("ab");
    w.Command3D3_Click();
    EXPECT_EQ(last_text(), "Database name missing.");
    EXPECT_EQ(boxes().back().request.title, "INVALID DATA");
    EXPECT_TRUE(boxes().back().after_beep);

    const std::string open = make_project();
    window_with_project(open);
    std::string upper = open;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& name : {open, upper}) {
        w.Text1->set_text(name);
        w.Command3D3_Click();
        EXPECT_EQ(last_text(), "Current file " + name + " cannot be rebuilt while open.");
        EXPECT_EQ(boxes().back().request.icon, forms::Icon::None);
    }
    w.Text1->set_text(project);
    services->message_box.answer(forms::Answer::No);
    w.Command3D3_Click();
    EXPECT_EQ(last_text(), "Rebuild database " + project + ". Continue?");
    EXPECT_FALSE(fs::exists(dir->file("work/Rebuild.BAK")));
    EXPECT_FALSE(fs::exists(dir->file("work/TEMP0000.MDA")));
}

TEST_F(RebuildTest, AFailedRebuildLeavesTheFileAsItWas) {
    const std::string text_file = dir->file("notes.mdb");
    { std::ofstream(text_file) << "not a project at all"; }
    pz::REBUILD& w = pz::REBUILD::instance();
    for (const std::string& name : {text_file, dir->file("missing.mdb")}) {
        const bool existed = fs::exists(name);
        services->message_box.answer(forms::Answer::Yes);
        w.Text1->set_text(name);
        w.Command3D3_Click();
        EXPECT_EQ(last_text().rfind("Rebuilding stopped: ", 0), 0u) << last_text();
        EXPECT_NE(last_text().find(name + " has not been changed."), std::string::npos);
        EXPECT_EQ(boxes().back().request.icon, forms::Icon::Exclamation);
        EXPECT_EQ(fs::exists(name), existed);
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(pz::test::read_file_bytes(text_file), "not a project at all");
    EXPECT_EQ(forms::mouse_pointer(), forms::MousePointer::Default);
}

TEST_F(RebuildTest, FilesGoBesideTheProjectWhenTheWorkingFolderIsNotWritable) {
    EXPECT_EQ(pz::rebuild_work_folder(project, dir->file("work")), dir->file("work"));
    const std::string not_a_folder = dir->file("plain-file");
    { std::ofstream(not_a_folder) << "x"; }
    EXPECT_EQ(pz::rebuild_work_folder(project, not_a_folder), dir->path());
    EXPECT_EQ(pz::rebuild_work_folder(project, dir->file("gone")), dir->path());
    auto r = pz::rebuild_project_file(project, pz::rebuild_work_folder(project, not_a_folder));
    EXPECT_EQ(r.status, pz::RebuildResult::Status::Rebuilt) << r.message;
    EXPECT_TRUE(fs::exists(dir->file("Rebuild.BAK")));
    EXPECT_TRUE(fs::exists(dir->file("TEMP0000.MDA")));
    EXPECT_EQ(nodes_in(project), 25);
}

// Runs body in a child process, which is killed (SIGKILL) after `after` unless it ends first; body
// may also kill the child itself.
void run_killed_child(const std::function<void()>& body, std::chrono::microseconds after) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start >= after) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// The files in a folder and in its subfolders, by their names relative to it.
std::set<std::string> files_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

// A project that is not whole, and the old backup beside it: the rebuild is refused, the backup is
// the good one it was, no temporary file is left and the project is untouched. A project killed in
// the middle of a change (its journal beside it, a part of the change already in the file) is
// refused before any copy; one with a damaged page that opens is refused at the backup's check.
TEST_F(RebuildTest, AProjectThatIsNotWholeNeverReplacesTheBackup) {
    ASSERT_EQ(pz::rebuild_project_file(project, dir->file("work")).status, pz::RebuildResult::Status::Rebuilt);
    const std::string good_backup = pz::test::read_file_bytes(dir->file("work/Rebuild.BAK"));
    ASSERT_TRUE(jet::file_is_whole(dir->file("work/Rebuild.BAK")));
    const std::string rebuilt = pz::test::read_file_bytes(project);

    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
        pz::RebuildResult::Status status;
        const char* says;
    };
    const Case cases[] = {
        {"killed in the middle of a change",
         [](const std::string& path) {
             run_killed_child(
                 [&] {
                     auto db = jet::Database::open(path);
                     db->begin_transaction();
                     db->create_table({"BIG", {{"M", jet::FieldType::Memo, 0}}});
                     // More than the page cache holds: part of the change is written into the file.
                     for (int i = 0; i < 400; ++i) db->insert("BIG", {{"M", std::string(20000, 'a' + i % 26)}});
                     raise(SIGKILL);
                 },
                 std::chrono::seconds(60));
             ASSERT_TRUE(fs::exists(path + "-journal"));
         },
         pz::RebuildResult::Status::ProjectDoesNotOpen, "left in the middle of a change"},
        {"a damaged page of the node table",
         [](const std::string& path) {
             const long page = std::stol(pz::test::RawConnection(path).query(
                 "SELECT rootpage FROM sqlite_master WHERE name = 'NODE'"));
             const long size = std::stol(pz::test::RawConnection(path).query("PRAGMA page_size"));
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp((page - 1) * size);
             file.put('\x7f');   // no page type
         },
         pz::RebuildResult::Status::BackupFailed, "fails the database integrity check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir->file(std::string("spoilt-") + std::to_string(&c - cases) + ".mdb");
        fs::copy_file(project, path);
        c.spoil(path);
        const std::string spoilt = pz::test::read_file_bytes(path);
        const auto before = files_in(dir->path());
        const auto r = pz::rebuild_project_file(path, dir->file("work"));
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_TRUE(pz::test::read_file_bytes(dir->file("work/Rebuild.BAK")) == good_backup) << "the backup changed";
        EXPECT_TRUE(pz::test::read_file_bytes(path) == spoilt) << "the project changed";
        EXPECT_EQ(files_in(dir->path()), before);
    }
    EXPECT_TRUE(pz::test::read_file_bytes(project) == rebuilt) << "the project changed";
}

// Rebuilds killed at times spread over their run leave only the files of fixed names (the backup's
// and the project's temporary copies among them), never one more per kill; the next rebuild that
// completes leaves the project, the backup and the compacted copy alone.
TEST_F(RebuildTest, KilledRebuildsLeaveNothingThatPilesUp) {
    {
        auto db = jet::Database::open(project);
        db->create_table({"BIG", {{"M", jet::FieldType::Memo, 0}}});   // copies that take a while
        for (int i = 0; i < 200; ++i) db->insert("BIG", {{"M", std::string(20000, 'a' + i % 26)}});
    }
    const std::string work = dir->file("work");
    // What kills of earlier versions left: copies under numbered names. Removed by the next copy;
    // names that only look alike are not.
    for (const char* name : {"Oak.mdb.part123456", "Oak.mdb.part7", "work/Rebuild.BAK.part42"})
        std::ofstream(dir->file(name)) << "left by a killed copy";
    for (const char* name : {"Oak.mdb.partial", "Oak.mdb.part1234567", "Elm.mdb.part12"})
        std::ofstream(dir->file(name)) << "another file";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(pz::rebuild_project_file(project, work).status, pz::RebuildResult::Status::Rebuilt);
    const auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const std::set<std::string> others{"Oak.mdb.partial", "Oak.mdb.part1234567", "Elm.mdb.part12"};
    std::set<std::string> done{"Oak.mdb", "work/Rebuild.BAK", "work/TEMP0000.MDA"};
    done.insert(others.begin(), others.end());
    ASSERT_EQ(files_in(dir->path()), done);

    std::set<std::string> allowed{"Oak.mdb", "Oak.mdb.part", "work/Rebuild.BAK", "work/Rebuild.BAK.part",
                                  "work/TEMP0000.MDA", "work/TEMP0000.MDA-journal"};
    allowed.insert(others.begin(), others.end());
    for (int k = 1; k <= 12; ++k) {
        run_killed_child([&] { for (;;) pz::rebuild_project_file(project, work); }, length * k / 4);
        for (const std::string& name : files_in(dir->path()))
            EXPECT_TRUE(allowed.count(name)) << name << " left after a kill at " << k << "/4 of a rebuild";
        EXPECT_TRUE(jet::file_is_whole(project));
    }
    ASSERT_EQ(pz::rebuild_project_file(project, work).status, pz::RebuildResult::Status::Rebuilt);
    EXPECT_EQ(files_in(dir->path()), done);
    EXPECT_TRUE(jet::file_is_whole(dir->file("work/Rebuild.BAK")));
    EXPECT_EQ(nodes_in(project), 25);
}

}  // namespace
