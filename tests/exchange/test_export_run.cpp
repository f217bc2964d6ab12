// The structure data export run on small projects: the hand-worked file byte for byte, one system,
// the outfall pass, more than four entering pipes, and bad input that must leave no half file.
#include "export_fixture.h"

#include "export/engine/export_file_engine.h"
#include "export/engine/export_format_engine.h"
#include "platform/jet/errors.h"
#include "platform/vb/errors.h"
#include "database/engine/globals.h"
#include "support/env_guard.h"
#include "support/ordinary_user.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using pz::exchange::ExportResult;
using pz_test::ExportTest;
using pz_test::golden_export;
using pz_test::golden_lines;

namespace {

using Status = ExportResult::Status;

const std::string EMPTY4 = ",,,,0.00,0.00,,,0,,,,0.00,0.00,,,0,,,,0.00,0.00,,,0,,,,0.00,0.00,,,0";

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The lines of the golden file whose first column is the system (header excluded).
std::vector<std::string> golden_of(const std::string& system) {
    std::vector<std::string> lines;
    const auto all = golden_lines();
    for (std::size_t i = 1; i < all.size(); ++i)
        if (all[i].rfind(system + ",", 0) == 0) lines.push_back(all[i]);
    return lines;
}

TEST_F(ExportTest, AllSystemsGiveTheHandWorkedFileByteForByte) {
    open();
    const std::string file = dir.file("export.txt");
    const ExportResult r = run("<ALL>", file);
    ASSERT_EQ(r.status, Status::completed) << r.error_number;
    const std::string bytes = pz::test::read_file_bytes(file);
    ASSERT_FALSE(golden_export().empty());
    EXPECT_EQ(bytes, golden_export());
    EXPECT_EQ(r.lines, 12);

    // The listing shows the file's lines, then "End of Export", which the file does not hold.
    auto expected = golden_lines();
    expected.push_back("End of Export");
    EXPECT_EQ(reporter.listing, expected);
    EXPECT_EQ(bytes.find("End of Export"), std::string::npos);

    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].title, "Export Complete");
    EXPECT_FALSE(reporter.boxes[0].beep);
    EXPECT_EQ(reporter.boxes[0].text,
              "Pymo has written the data to file:\n\n" + file +
                  "\n\nTo manipulate the data, open the file with a spreadsheet program and import it as a 'Comma "
                  "Delimited' text file.");
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"export.txt", "project.mdb"}));
}

TEST_F(ExportTest, OneSystemGivesItsNodesAndItsOutfall) {
    open();
    const std::string file = dir.file("main.txt");
    // The choice is trimmed; the name as typed (blanks and all) is what the message shows.
    ASSERT_EQ(run(" MAIN ", "  " + file + " ").status, Status::completed);
    std::vector<std::string> expected{pz::exchange::export_header_line()};
    for (const auto& l : golden_of("MAIN")) expected.push_back(l);
    std::string bytes;
    for (const auto& l : expected) bytes += l + "\r\n";
    EXPECT_EQ(pz::test::read_file_bytes(file), bytes);
    EXPECT_EQ(expected.back().rfind("MAIN,OUT-1,", 0), 0u);
    EXPECT_NE(reporter.boxes.at(0).text.find("\n\n  " + file + " \n\n"), std::string::npos);
}

TEST_F(ExportTest, ASystemWithoutNodesExportsTheHeaderAloneAndCompletes) {
    open();
    const std::string file = dir.file("drn.txt");
    for (const char* system : {"DRN", "NOSUCH"}) {
        reporter.boxes.clear();
        const ExportResult r = run(system, file);
        EXPECT_EQ(r.status, Status::completed) << system;
        EXPECT_EQ(pz::test::read_file_bytes(file), pz::exchange::export_header_line() + "\r\n") << system;
        EXPECT_EQ(reporter.listing, (std::vector<std::string>{pz::exchange::export_header_line(), "End of Export"}));
        ASSERT_EQ(reporter.boxes.size(), 1u);
        EXPECT_EQ(reporter.boxes[0].title, "Export Complete");
    }
}

TEST_F(ExportTest, SystemsWithoutASystemRecordGetNoOutfallLine) {
    open([](jet::Database& db) {
        pz_test::add_system(db, "B", {{"OUT_NODE", "OB"}});
        pz_test::add_system(db, "A", {{"OUT_NODE", "OA"}, {"OUT_EL", jet::Value()}, {"OUT_OFF", jet::Value()}});
        pz_test::add_node(db, "B", "B1");
        pz_test::add_node(db, "LOST", "L1");
        pz_test::add_node(db, "A", "A1");
        pz_test::add_node(db, "", "X1");        // no system: exported, nothing recorded
        pz_test::add_node(db, "B ", "B2");      // a blank after it: the same system as B
        pz_test::add_reach(db, "A", "A1", "OA", {{"PIPE_NAME", "P"}, {"LENGTH", 10.0}, {"ELEV2", 1.5}});
    });
    const std::string file = dir.file("x.txt");
    ASSERT_EQ(run("<ALL>", file).status, Status::completed);
    const std::string bytes = pz::test::read_file_bytes(file);
    const std::string nodes = "B,B1,,0.00,,0.00,,,,0.00,0.00,,,0" + EMPTY4 + "\r\n" +
                              "LOST,L1,,0.00,,0.00,,,,0.00,0.00,,,0" + EMPTY4 + "\r\n" +
                              "A,A1,,0.00,,0.00,OUT,OA,P,10.00,0.00,?,?,0" + EMPTY4 + "\r\n" +
                              ",X1,,0.00,,0.00,,,,0.00,0.00,,,0" + EMPTY4 + "\r\n" +
                              "B,B2,,0.00,,0.00,,,,0.00,0.00,,,0" + EMPTY4 + "\r\n";
    // Outfalls in the order first met: B, then A (LOST has no system record). A1 and the outfall OA
    // have no coordinates: both at (0, 0), no direction.
    const std::string outfalls =
        "B,OB,,0.00,,0.00, , , , , , , , " + EMPTY4 + "\r\n" +
        "A,OA,,0.00,,0.00, , , , , , , , ,IN,A1,P,10.00,1.50,?,?,0,,,,0.00,0.00,,,0,,,,0.00,0.00,,,0,,,,0.00,0.00,,,0\r\n";
    EXPECT_EQ(bytes, pz::exchange::export_header_line() + "\r\n" + nodes + outfalls);
}

TEST_F(ExportTest, AtMostAHundredOutfallLines) {
    open([](jet::Database& db) {
        for (int i = 0; i < 101; ++i) {
            const std::string s = "S" + std::to_string(i);
            pz_test::add_system(db, s, {{"OUT_NODE", "O"}});
            pz_test::add_node(db, s, "N");
        }
    });
    const std::string file = dir.file("x.txt");
    ASSERT_EQ(run("<ALL>", file).status, Status::completed);
    EXPECT_EQ(reporter.listing.size(), 1u + 101 + 100 + 1);
    EXPECT_EQ(reporter.listing[102].rfind("S0,O,", 0), 0u);
    EXPECT_EQ(reporter.listing[201].rfind("S99,O,", 0), 0u);
}

TEST_F(ExportTest, AtMostFourEnteringPipesAndAMessageForMore) {
    const std::string all_four = "S,J,,0.00,,0.00,,,,0.00,0.00,,,0,IN,U1,P,0.00,0.00,NORTH,N,90,IN,U2,P,0.00,0.00,EAST,E,0,"
                                 "IN,U3,P,0.00,0.00,SOUTH,S,270,IN,U4,P,0.00,0.00,WEST,W,180";
    for (const int pipes : {4, 5}) {
        cursors.close();
        db.reset();
        std::filesystem::remove(dir.file("project.mdb"));
        reporter = {};
        open([pipes](jet::Database& db) {
            pz_test::add_system(db, "S", {{"OUT_NODE", "O"}});
            pz_test::add_node(db, "S", "J", {{"XD", 0.0}, {"YD", 0.0}});
            const double xd[] = {0, 10, 0, -10, 10};
            const double yd[] = {-10, 0, 10, 0, 10};
            for (int i = 0; i < pipes; ++i) {
                const std::string n = "U" + std::to_string(i + 1);
                pz_test::add_node(db, "S", n, {{"XD", xd[i]}, {"YD", yd[i]}});
                pz_test::add_reach(db, "S", n, "J", {{"PIPE_NAME", "P"}});
            }
        });
        ASSERT_EQ(run("S", dir.file("x.txt")).status, Status::completed);
        EXPECT_EQ(reporter.listing[1], all_four) << pipes << " pipes";
        ASSERT_EQ(reporter.boxes.size(), pipes > 4 ? 2u : 1u) << pipes << " pipes";
        if (pipes > 4) {
            EXPECT_EQ(reporter.boxes[0].text, "Node 'J' has more than 4 incoming pipes. Only 4 will be reported in this listing.");
            EXPECT_TRUE(reporter.boxes[0].beep);
            EXPECT_EQ(reporter.boxes[0].title, "");
        }
        EXPECT_EQ(reporter.boxes.back().title, "Export Complete");
    }
}

TEST_F(ExportTest, SystemNamesStoredWithBlanksAroundThemAreTheSystem) {
    open([](jet::Database& db) {
        pz_test::add_system(db, "TRM", {{"OUT_NODE", "O"}});
        pz_test::add_node(db, " TRM", "A");
        pz_test::add_node(db, "TRM ", "B");
        pz_test::add_reach(db, "TRM", "A", "O", {{"PIPE_NAME", "P1"}, {"LENGTH", 10.0}, {"ELEV1", 5.0}, {"ELEV2", 4.0}});
        pz_test::add_reach(db, " TRM ", "B", "A", {{"PIPE_NAME", "P2"}, {"LENGTH", 20.0}, {"ELEV1", 6.0}, {"ELEV2", 5.5}});
    });
    const std::string none = ",,,,0.00,0.00,,,0";
    // A to the outfall and B into A; the outfall line with its incoming pipe from A. The system
    // chosen by name takes its nodes stored with blanks too.
    for (const char* choice : {"<ALL>", "TRM", " trm"}) {
        ASSERT_EQ(run(choice, dir.file("x.txt")).status, Status::completed);
        EXPECT_EQ(reporter.listing, (std::vector<std::string>{
            pz::exchange::export_header_line(),
            "TRM,A,,0.00,,0.00,OUT,O,P1,10.00,5.00,?,?,0,IN,B,P2,20.00,5.50,?,?,0" + none + none + none,
            "TRM,B,,0.00,,0.00,OUT,A,P2,20.00,6.00,?,?,0" + none + none + none + none,
            "TRM,O,,0.00,,0.00, , , , , , , , ,IN,A,P1,10.00,4.00,?,?,0" + none + none + none,
            "End of Export",
        })) << choice;
    }
}

// Node names stored with blanks around them, in the node and reach rows alike, are the names
// without them: B's reach leaves B and enters A, A's leaves A for the outfall.
TEST_F(ExportTest, NodeNamesStoredWithBlanksAroundThemAreTheNode) {
    open([](jet::Database& db) {
        pz_test::add_system(db, "NB", {{"OUT_NODE", "O"}});
        pz_test::add_node(db, "NB", " A");
        pz_test::add_node(db, "NB", "B ");
        pz_test::add_reach(db, "NB", "A ", "O", {{"PIPE_NAME", "P1"}, {"LENGTH", 10.0}, {"ELEV1", 5.0}, {"ELEV2", 4.0}});
        pz_test::add_reach(db, "NB", " B", " A ", {{"PIPE_NAME", "P2"}, {"LENGTH", 20.0}, {"ELEV1", 6.0}, {"ELEV2", 5.5}});
    });
    ASSERT_EQ(run("<ALL>", dir.file("x.txt")).status, Status::completed);
    // The connected names are listed as the reach rows hold them.
    const std::string none = ",,,,0.00,0.00,,,0";
    EXPECT_EQ(reporter.listing, (std::vector<std::string>{
        pz::exchange::export_header_line(),
        "NB,A,,0.00,,0.00,OUT,O,P1,10.00,5.00,?,?,0,IN, B,P2,20.00,5.50,?,?,0" + none + none + none,
        "NB,B,,0.00,,0.00,OUT, A ,P2,20.00,6.00,?,?,0" + none + none + none + none,
        "NB,O,,0.00,,0.00, , , , , , , , ,IN,A ,P1,10.00,4.00,?,?,0" + none + none + none,
        "End of Export",
    }));
}

// B's reach is a ditch that still holds a pipe name: B's outgoing group and A's incoming group list
// no pipe for it, with its length and ends as for a pipe; A's own pipe is listed.
TEST_F(ExportTest, ADitchIsListedWithoutAPipe) {
    open([](jet::Database& db) {
        pz_test::add_system(db, "D", {{"OUT_NODE", "O"}});
        pz_test::add_node(db, "D", "A");
        pz_test::add_node(db, "D", "B");
        pz_test::add_reach(db, "D", "A", "O", {{"PIPE_NAME", "P1"}, {"LENGTH", 10.0}, {"ELEV1", 5.0}, {"ELEV2", 4.0}});
        pz_test::add_reach(db, "D", "B", "A",
                           {{"PIPE_NAME", "RCP21"}, {"REACH_TYPE", 2}, {"LENGTH", 20.0}, {"ELEV1", 6.0}, {"ELEV2", 5.5}});
    });
    const std::string none = ",,,,0.00,0.00,,,0";
    ASSERT_EQ(run("D", dir.file("x.txt")).status, Status::completed);
    EXPECT_EQ(reporter.listing, (std::vector<std::string>{
        pz::exchange::export_header_line(),
        "D,A,,0.00,,0.00,OUT,O,P1,10.00,5.00,?,?,0,IN,B,,20.00,5.50,?,?,0" + none + none + none,
        "D,B,,0.00,,0.00,OUT,A,,20.00,6.00,?,?,0" + none + none + none + none,
        "D,O,,0.00,,0.00, , , , , , , , ,IN,A,P1,10.00,4.00,?,?,0" + none + none + none,
        "End of Export",
    }));
}

// ---- Bad input: the message, and no half file ----

TEST_F(ExportTest, AnEmptyFileNameIsRefusedAndNothingIsTouched) {
    open();
    reporter.listing = {"earlier"};
    const ExportResult r = run("<ALL>", "");
    EXPECT_EQ(r.status, Status::no_file_name);
    ASSERT_EQ(reporter.boxes.size(), 1u);
    EXPECT_EQ(reporter.boxes[0].text, "No Export filename and path has been entered.");
    EXPECT_EQ(reporter.boxes[0].title, "");
    EXPECT_TRUE(reporter.boxes[0].beep);
    EXPECT_EQ(reporter.listing, std::vector<std::string>{"earlier"});
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"project.mdb"});
}

TEST_F(ExportTest, NeverWrittenOverTheOpenProjectOrTheSeed) {
    open();
    const std::string project = dir.file("project.mdb");
    const std::string data = dir.file("data");   // a data folder of the test's own
    std::filesystem::create_directory(data);
    write_file(data + "/seedv3.mdb", "seed bytes");
    pz::test::EnvGuard own_data("PZ_DATA_DIR", data.c_str());
    pz::CURRENT_DATABASE = project;
    const std::string project_bytes = pz::test::read_file_bytes(project);
    struct Case {
        std::string path;
        std::string says;
    };
    for (const Case& c : {Case{project, "' is the open project."}, Case{data + "/../project.mdb", "' is the open project."},
                          Case{data + "/seedv3.mdb", "' is the seed database that new projects are copied from."}}) {
        reporter = {};
        const ExportResult r = run("<ALL>", c.path);
        EXPECT_EQ(r.status, Status::failed) << c.path;
        ASSERT_EQ(reporter.boxes.size(), 1u) << c.path;
        EXPECT_EQ(reporter.boxes[0].text, "'" + c.path + c.says + "\rNothing was written. Choose another file name.");
        EXPECT_EQ(reporter.boxes[0].title, "File Error");
        EXPECT_TRUE(reporter.boxes[0].beep);
    }
    pz::CURRENT_DATABASE.clear();
    EXPECT_EQ(pz::test::read_file_bytes(project), project_bytes);
    EXPECT_EQ(pz::test::read_file_bytes(data + "/seedv3.mdb"), "seed bytes");
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"data", "project.mdb"}));
}

struct BadTarget {
    const char* what;
    std::string path;
    int number;
    const char* text;
};

TEST_F(ExportTest, AFileThatCannotBeCreatedEndsTheRunWithItsFileError) {
    open();
    std::filesystem::create_directory(dir.file("folder"));
    write_file(dir.file("plain"), "x");
    // A folder no one may write in: as root only a file system that refuses every new file.
    std::string locked = dir.file("locked");
    std::filesystem::create_directory(locked);
    if (geteuid() == 0) locked = "/sys";
    else chmod(locked.c_str(), 0555);

    const BadTarget cases[] = {
        {"blanks only", "   ", 75, "ERROR 75: Path/File access error."},
        {"a folder", dir.file("folder"), 75, "ERROR 75: Path/File access error."},
        {"a folder that cannot be written", locked + "/export.txt", 75, "ERROR 75: Path/File access error."},
        {"a missing folder", dir.file("missing/export.txt"), 76,
         "ERROR 76: Path not found. Pymo is trying to write to a drive or path that does not exist or you do not have "
         "access to."},
        {"a file as folder", dir.file("plain/export.txt"), 76,
         "ERROR 76: Path not found. Pymo is trying to write to a drive or path that does not exist or you do not have "
         "access to."},
    };
    for (const auto& c : cases) {
        reporter = {};
        reporter.listing = {"earlier"};
        const ExportResult r = run("<ALL>", c.path);
        EXPECT_EQ(r.status, Status::failed) << c.what;
        EXPECT_EQ(r.error_number, c.number) << c.what;
        ASSERT_EQ(reporter.boxes.size(), 1u) << c.what;
        EXPECT_EQ(reporter.boxes[0].text, c.text) << c.what;
        EXPECT_EQ(reporter.boxes[0].title, "File Error");
        EXPECT_TRUE(reporter.boxes[0].beep);
        EXPECT_EQ(reporter.listing, std::vector<std::string>{"earlier"}) << c.what << ": the previous listing stays";
    }
    EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"folder", "locked", "plain", "project.mdb"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder")));
    EXPECT_EQ(pz::test::read_file_bytes(dir.file("plain")), "x");
}

// The number of the error creating the export file raises, 0 when it is created.
int creation_error(const std::string& path) {
    try {
        pz::exchange::ExportFile file(path);
        return 0;
    } catch (const vb::VbError& e) {
        return e.number();
    }
}

TEST(ExportFile, ATargetOrFolderThatMayNotBeWritten) {
    pz::test::TempDir dir;
    chmod(dir.path().c_str(), 0777);
    const std::string file = dir.file("locked.txt");
    write_file(file, "kept");
    chmod(file.c_str(), 0444);
    const std::string folder = dir.file("locked");
    std::filesystem::create_directory(folder);
    chmod(folder.c_str(), 0555);
    EXPECT_TRUE(pz::test::as_ordinary_user([&] { return creation_error(file) == 70; })) << "a file that may not be written";
    EXPECT_TRUE(pz::test::as_ordinary_user([&] { return creation_error(folder + "/new.txt") == 75; })) << "a folder";
    EXPECT_EQ(pz::test::read_file_bytes(file), "kept");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(pz::exchange::file_error_message(70),
              "ERROR 70: Permission denied. Pymo is trying to write to a file that is open by another program.\n"
              "Close the other application and try again.");
}

struct Injected {
    const char* what;
    std::function<void()> fail;
    int number;
    const char* text;
};

TEST_F(ExportTest, AFailureMidRunLeavesAnExistingTargetByteIdentical) {
    open();
    const std::string file = dir.file("export.txt");
    const std::string earlier = "an earlier export\r\nwith two lines\r\n";
    const Injected cases[] = {
        {"disk full", [] { throw vb::VbError(61, "Disk full"); }, 61, "ERROR 61: Disk full."},
        {"database error", [] { throw jet::make_error(jet::err::DISK_IO); }, 3043,
         "ERROR 3043 has occurred. Call Pymo support to report this error."},
        {"disk not ready", [] { throw vb::VbError(71, "Disk not ready"); }, 71, "ERROR 71: Disk not ready."},
    };
    for (const auto& c : cases) {
        write_file(file, earlier);
        reporter = {};
        reporter.on_line = [&c](std::size_t lines) {
            if (lines == 5) c.fail();   // while the fifth node line is written
        };
        const ExportResult r = run("<ALL>", file);
        EXPECT_EQ(r.status, Status::failed) << c.what;
        EXPECT_EQ(r.error_number, c.number) << c.what;
        ASSERT_EQ(reporter.boxes.size(), 1u) << c.what;
        EXPECT_EQ(reporter.boxes[0].text, c.text);
        EXPECT_EQ(reporter.boxes[0].title, "File Error");
        EXPECT_TRUE(reporter.boxes[0].beep);
        EXPECT_EQ(reporter.listing.size(), 5u) << "the lines listed before the failure stay";
        EXPECT_EQ(pz::test::read_file_bytes(file), earlier) << c.what;
        EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"export.txt", "project.mdb"})) << c.what;
    }
    // Without a target, a failed run leaves none.
    std::filesystem::remove(file);
    reporter = {};
    reporter.on_line = [](std::size_t lines) {
        if (lines == 2) throw vb::VbError(61, "Disk full");
    };
    run("<ALL>", file);
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"project.mdb"});

    // A following run writes the file anew.
    reporter = {};
    ASSERT_EQ(run("<ALL>", file).status, Status::completed);
    EXPECT_EQ(pz::test::read_file_bytes(file), golden_export());
}

TEST_F(ExportTest, AnExistingTargetIsReplacedWholeAndKeepsItsPermissions) {
    open();
    const std::string file = dir.file("export.txt");
    write_file(file, std::string(100000, 'x'));
    chmod(file.c_str(), 0640);
    ASSERT_EQ(run("<ALL>", file).status, Status::completed);
    EXPECT_EQ(pz::test::read_file_bytes(file), golden_export());
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ExportTest, TheRunChangesNothingInTheProject) {
    open();
    const std::string before = pz::test::read_file_bytes(dir.file("project.mdb"));
    ASSERT_EQ(run("<ALL>", dir.file("x.txt")).status, Status::completed);
    EXPECT_EQ(pz::test::read_file_bytes(dir.file("project.mdb")), before);
}

TEST(ExportFileErrors, SystemErrorsMapToTheirNumbers) {
    EXPECT_EQ(pz::exchange::file_error_number(ENOSPC), 61);
    EXPECT_EQ(pz::exchange::file_error_number(ENOENT), 76);
    EXPECT_EQ(pz::exchange::file_error_number(EACCES), 75);
    EXPECT_EQ(pz::exchange::file_error_number(EROFS), 75);
    EXPECT_EQ(pz::exchange::file_error_number(ENOMEDIUM), 71);
    EXPECT_EQ(pz::exchange::file_error_number(EIO), 57);
    EXPECT_EQ(pz::exchange::file_error_message(57), "ERROR 57 has occurred. Call Pymo support to report this error.");
}

}  // namespace
