#include "database/engine/globals.h"
#include "database/engine/settings_file.h"
#include "support/env_guard.h"
#include "support/ordinary_user.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pz {
namespace {

// Points the settings file and the data folder at temporary folders for one test.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        system_env_.emplace("PYMOZQ_SYSTEM_DIR", system_dir.path().c_str());
        data_env_.emplace("PZ_DATA_DIR", "/opt/pz data");
        reset_globals();
    }
    void TearDown() override {
        system_env_.reset();
        data_env_.reset();
        reset_globals();
    }

    std::string ini() const { return system_dir.file("PymoZqV3.INI"); }
    void write_ini(const std::string& bytes) const { std::ofstream(ini(), std::ios::binary) << bytes; }

    test::TempDir system_dir;

private:
    std::optional<test::EnvGuard> system_env_, data_env_;
};

const std::string kDefaultFile =
    "[Pymo]\r\nDIAGRAMPALETTE=/opt/pz data/PymoZqV3.PLT\r\nREPORTFILEPATH=/opt/pz data/reports/\r\n";

TEST_F(SettingsFile, NoFileGivesTheDefaultsAndAFreshFile) {
    const IniSettings s = READ_INI_FILE(0);
    EXPECT_EQ(settings_file_path(), ini());
    EXPECT_EQ(test::read_file_bytes(ini()), kDefaultFile);
    EXPECT_EQ(DIAGRAM_PALETTE_FILE, "/opt/pz data/PymoZqV3.PLT");
    EXPECT_EQ(REPORT_FILE_PATH, "/opt/pz data/reports/");
    for (const auto& r : s.recent) EXPECT_FALSE(r.has_value());
}

TEST_F(SettingsFile, UnreadableFileGivesTheDefaults) {
    std::filesystem::create_directory(ini());   // a folder where the file should be
    DIAGRAM_PALETTE_FILE = "/old.PLT";
    const IniSettings s = READ_INI_FILE(0);
    EXPECT_EQ(DIAGRAM_PALETTE_FILE, "/opt/pz data/PymoZqV3.PLT");
    EXPECT_EQ(REPORT_FILE_PATH, "/opt/pz data/reports/");
    EXPECT_FALSE(s.recent[0].has_value());
}

struct ReadCase {
    const char* name;
    std::string file;
    std::array<std::optional<std::string>, 4> recent;
    std::string palette;   // DIAGRAM_PALETTE_FILE, "/before.PLT" before the reading
    std::string report;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const std::string kPalette = "/before.PLT";
const std::string kReports = "/opt/pz data/reports/";

class SettingsRead : public SettingsFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsRead, ReadsTheFile) {
    const ReadCase& c = GetParam();
    write_ini(c.file);
    DIAGRAM_PALETTE_FILE = kPalette;
    const IniSettings s = READ_INI_FILE(0);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(s.recent[k], c.recent[k]) << "recent " << k + 1;
    EXPECT_EQ(DIAGRAM_PALETTE_FILE, c.palette);
    EXPECT_EQ(REPORT_FILE_PATH, c.report);
    EXPECT_EQ(test::read_file_bytes(ini()), c.file);   // reading never rewrites a readable file
}

using R = std::array<std::optional<std::string>, 4>;

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    ::testing::Values(
        ReadCase{"ValueKeepsItsCase", "RECENTFILE2=/jobs/Elm.mdb\r\n", R{std::nullopt, "/jobs/Elm.mdb"}, kPalette, kReports},
        ReadCase{"LineFeedAloneKeepsTheWholeValue", "RECENTFILE2=/jobs/Elm.mdb\n", R{std::nullopt, "/jobs/Elm.mdb"}, kPalette, kReports},
        ReadCase{"LastLineWithoutLineEndIsRead", "[Pymo]\r\nRECENTFILE1=/a.mdb", R{"/a.mdb"}, kPalette, kReports},
        ReadCase{"CarriageReturnAloneEndsALine", "RECENTFILE1=/a.mdb\rRECENTFILE2=/b.mdb\r", R{"/a.mdb", "/b.mdb"}, kPalette, kReports},
        ReadCase{"EmptyValueIsPresent", "RECENTFILE3=\r\n", R{std::nullopt, std::nullopt, ""}, kPalette, kReports},
        ReadCase{"EmptyValueBeforeABareLineFeed", "RECENTFILE3=\n", R{std::nullopt, std::nullopt, ""}, kPalette, kReports},
        ReadCase{"KeyIsUpperCased", "recentfile1=x.mdb\r\n", R{"x.mdb"}, kPalette, kReports},
        ReadCase{"KeyIsNotTrimmed", "RECENTFILE1 =x.mdb\r\n", R{}, kPalette, kReports},
        ReadCase{"OnlyTheFirstEqualsSignDivides", "DIAGRAMPALETTE=/A=B/P.PLT\r\n", R{}, "/A=B/P.PLT", kReports},
        ReadCase{"EmptyReportPathGivesTheDefault", "REPORTFILEPATH=\r\n", R{}, kPalette, kReports},
        ReadCase{"NoReportPathGivesTheDefault", "[Pymo]\r\n", R{}, kPalette, kReports},
        ReadCase{"ReportPathAsWritten", "REPORTFILEPATH=/srv/Reports/\r\n", R{}, kPalette, "/srv/Reports/"},
        ReadCase{"LaterLineDecides", "RECENTFILE1=/one.mdb\r\nRECENTFILE1=/two.mdb\r\n", R{"/two.mdb"}, kPalette, kReports},
        ReadCase{"BlanksAroundAValueGo", "DIAGRAMPALETTE=  /P.PLT  \r\n", R{}, "/P.PLT", kReports},
        ReadCase{"EmptyPaletteValueEmptiesIt", "DIAGRAMPALETTE=\r\n", R{}, "", kReports},
        ReadCase{"OtherLinesArePassedOver",
                 "[Pymo]\r\n=/x.mdb\r\nno equals sign\r\nRECENTFILE5=/five.mdb\r\nRECENTDRAW1=/d\r\n\r\nRECENTFILE4=/four.mdb\r\n",
                 R{std::nullopt, std::nullopt, std::nullopt, "/four.mdb"}, kPalette, kReports},
        ReadCase{"OldCodePageIsRead", "RECENTFILE1=/caf\xe9.mdb\r\n", R{"/caf\xc3\xa9.mdb"}, kPalette, kReports},
        ReadCase{"Utf8IsKept", "RECENTFILE1=/caf\xc3\xa9.mdb\r\n", R{"/caf\xc3\xa9.mdb"}, kPalette, kReports}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, CaptionIsTheDigitABlankAndTheValue) {
    EXPECT_EQ(recent_file_caption(1, "/jobs/Main St.mdb"), "1 /jobs/Main St.mdb");
    EXPECT_EQ(recent_file_caption(3, ""), "3 ");
}

std::string file_with(const std::string& r1, const std::string& r2, const std::string& r3, const std::string& r4,
                      const std::string& palette, const std::string& reports) {
    return "[Pymo]\r\nRECENTFILE1=" + r1 + "\r\nRECENTFILE2=" + r2 + "\r\nRECENTFILE3=" + r3 +
           "\r\nRECENTFILE4=" + r4 + "\r\nDIAGRAMPALETTE=" + palette + "\r\nREPORTFILEPATH=" + reports + "\r\n";
}

TEST_F(SettingsFile, OpeningIntoAMissingFileMakesItTheOnlyEntry) {
    DIAGRAM_PALETTE_FILE = "/p/PymoZqV3.PLT";
    REPORT_FILE_PATH = "/r/";
    EXPECT_TRUE(WRITE_INI_FILE("/Jobs/Elm.mdb", 0));
    EXPECT_EQ(test::read_file_bytes(ini()), file_with("/Jobs/Elm.mdb", "", "", "", "/p/PymoZqV3.PLT", "/r/"));
}

TEST_F(SettingsFile, NameThatDiffersInCaseIsPutFirst) {
    write_ini(file_with("/JOBS/ELM.MDB", "/b.mdb", "/c.mdb", "/d.mdb", "/p.PLT", "/r/"));
    DIAGRAM_PALETTE_FILE = "/p.PLT";
    REPORT_FILE_PATH = "/r/";
    EXPECT_TRUE(WRITE_INI_FILE("/Jobs/Elm.mdb", 0));
    EXPECT_EQ(test::read_file_bytes(ini()), file_with("/Jobs/Elm.mdb", "/JOBS/ELM.MDB", "/b.mdb", "/c.mdb", "/p.PLT", "/r/"));
    const IniSettings s = READ_INI_FILE(0);
    EXPECT_EQ(*s.recent[0], "/Jobs/Elm.mdb");
    EXPECT_EQ(*s.recent[1], "/JOBS/ELM.MDB");
}

TEST_F(SettingsFile, OpeningTheFirstEntryLeavesTheFileAsItWas) {
    const std::string before = "[Pymo]\r\nRECENTFILE1=/a.mdb\r\nRECENTDRAW1=/x\r\n";
    write_ini(before);
    EXPECT_FALSE(WRITE_INI_FILE(" /a.mdb ", 0));
    EXPECT_EQ(test::read_file_bytes(ini()), before);
}

// The project opened goes first and leaves the place it held, so that it is listed once; the entries
// above that place move down by one. An entry is the same project by its path or, for a file that
// exists, by any other path to it.
TEST_F(SettingsFile, AProjectIsListedOnce) {
    const std::string jobs = system_dir.file("jobs");
    std::filesystem::create_directories(jobs);
    const std::string elm = jobs + "/Elm.mdb";
    { std::ofstream(elm) << "x"; }
    std::filesystem::create_symlink(elm, jobs + "/link.mdb");
    DIAGRAM_PALETTE_FILE = "/p";
    REPORT_FILE_PATH = "/r/";
    struct Case {
        std::vector<std::string> before;
        std::string opened;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{"/A", "/B", "/C", "/D"}, "/C", {"/C", "/A", "/B", "/D"}},
        {{"/A", "/B", "/C", "/D"}, "/D", {"/D", "/A", "/B", "/C"}},
        {{"/A", "/B", "", ""}, "/B", {"/B", "/A", "", ""}},
        {{"/A", "/B", "/C", "/D"}, "/E", {"/E", "/A", "/B", "/C"}},          // a new one drops the last
        {{"/A", elm, "/C", "/D"}, jobs + "/./Elm.mdb", {jobs + "/./Elm.mdb", "/A", "/C", "/D"}},
        {{"/A", "/B", jobs + "/link.mdb", ""}, elm, {elm, "/A", "/B", ""}},
        {{"/A", "/B", " /C ", "/D"}, "/C", {"/C", "/A", "/B", "/D"}},      // blanks around a path
    };
    for (const Case& c : cases) {
        write_ini(file_with(c.before[0], c.before[1], c.before[2], c.before[3], "/p", "/r/"));
        EXPECT_TRUE(WRITE_INI_FILE(c.opened, 0)) << c.opened;
        EXPECT_EQ(test::read_file_bytes(ini()), file_with(c.after[0], c.after[1], c.after[2], c.after[3], "/p", "/r/"))
            << c.opened;
    }
    // The first entry by another path to the same file: the list stays as it is.
    write_ini(file_with(elm, "/B", "", "", "/p", "/r/"));
    EXPECT_FALSE(WRITE_INI_FILE(jobs + "/link.mdb", 0));
}

TEST_F(SettingsFile, PathChangesRewriteTheListUnchanged) {
    for (int kind : {3, 4}) {
        write_ini("[Pymo]\r\nRECENTFILE1=/A\r\nRECENTDRAW1=/X\r\nRECENTFILE2=/B\nDIAGRAMPALETTE=/old.PLT\r\n");
        DIAGRAM_PALETTE_FILE = "/New/Palette.PLT";
        REPORT_FILE_PATH = "/New/Reports/";
        EXPECT_TRUE(WRITE_INI_FILE("ignored", kind));
        EXPECT_EQ(test::read_file_bytes(ini()), file_with("/A", "/B", "", "", "/New/Palette.PLT", "/New/Reports/")) << kind;
    }
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFile) {
    const std::string before = "[Pymo]\r\nRECENTFILE1=/a.mdb\r\n";
    write_ini(before);
    ASSERT_EQ(chmod(ini().c_str(), 0666), 0);
    ASSERT_EQ(chmod(system_dir.path().c_str(), 0555), 0);   // the new file cannot be made
    EXPECT_TRUE(test::as_ordinary_user([&] { return !WRITE_INI_FILE("/b.mdb", 0); }));
    EXPECT_EQ(test::read_file_bytes(ini()), before);
}

// A link where the temporary file of earlier versions was made is not written through: it is
// removed as a left-over, with the temporary files of writes that were killed; the file it points to
// stays as it was.
TEST_F(SettingsFile, WriteNeverFollowsALinkAndRemovesLeftOvers) {
    test::TempDir elsewhere;
    const std::string victim = elsewhere.file("precious.txt");
    std::ofstream(victim, std::ios::binary) << "keep me";
    std::filesystem::create_symlink(victim, ini() + ".part");
    const pid_t gone = fork();   // a process id that no longer runs
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string killed = ini() + "." + std::to_string(gone) + ".17.part";
    const std::string running = ini() + "." + std::to_string(getppid()) + ".18.part";
    std::ofstream(killed) << "half";
    std::ofstream(running) << "busy";
    std::filesystem::create_directory(ini() + ".part.d");

    EXPECT_TRUE(WRITE_INI_FILE("/b.mdb", 0));
    EXPECT_EQ(test::read_file_bytes(victim), "keep me");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(ini() + ".part")));
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(running));   // another program's write in progress
    EXPECT_NE(test::read_file_bytes(ini()).find("RECENTFILE1=/b.mdb"), std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(system_dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"PymoZqV3.INI", "PymoZqV3.INI." + std::to_string(getppid()) + ".18.part",
                                               "PymoZqV3.INI.part.d"}));
}

}  // namespace
}  // namespace pz
