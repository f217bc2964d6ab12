// The Setup Files window: the report folder taken from its field, Done through the settings
// writer, Cancel, and Browse with the window's own file dialog.
#include "shell_fixture.h"

#include "database/engine/settings_file.h"
#include "shell/windows/SETUPFIL.h"

#include <QGroupBox>
#include <QKeySequence>

using pz_test::ShellTest;

namespace {

class SetupFilesTest : public ShellTest {
protected:
    void TearDown() override {
        pz::SETUPFIL::unload();
        ShellTest::TearDown();
    }
};

}  // namespace

TEST(ReportFolderFromField, CasesOfTheDoneStep) {
    struct Case {
        const char* field;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/Reports/NODES.RPT", "/data/Reports/"},   // a file chosen with Browse: its folder
        {"/data/Reports", "/data/Reports/"},             // a folder without its final "/"
        {"/data/Reports/", "/data/Reports/"},            // unchanged
        {"", "/home/engineer/"},                         // empty: the current folder
        {"NODES.RPT", "NODES.RPT"},                      // a "." but no "/" before it: left
        {"a.rp", "a.rp"},                                // four characters or fewer: left
        {"/data/v1.2/reports", "/data/v1.2/reports/"},   // a "." but not among the last four
        {"/data/x.y/NODES.R", "/data/x.y/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pz::report_folder_from_field(c.field, "/home/engineer"), c.expected) << c.field;
}

TEST_F(SetupFilesTest, OpensWithTheCurrentPaths) {
    pz::DIAGRAM_PALETTE_FILE = "/p/PymoZqV3.PLT";
    pz::REPORT_FILE_PATH = "/r/";
    pz::SETUPFIL& w = pz::SETUPFIL::instance();
    EXPECT_EQ(w.windowTitle().toStdString(), "Setup Files");
    EXPECT_EQ(w.Text1[0]->text(), "/p/PymoZqV3.PLT");
    EXPECT_EQ(w.Text1[1]->text(), "/r/");
    // Shown as "Diagram Palette Path & Filename (PymoZqV3.PLT)": a doubled ampersand is one on
    // screen and no mnemonic.
    EXPECT_EQ(w.Frame1[0]->title().toStdString(), "Diagram Palette Path && Filename (PymoZqV3.PLT)");
    EXPECT_TRUE(QKeySequence::mnemonic(w.Frame1[0]->title()).isEmpty());
    EXPECT_EQ(w.Frame1[1]->title().toStdString(), "Report Files Path (location of *.prt files)");
}

TEST_F(SetupFilesTest, DoneSavesBothPathsThroughTheWriter) {
    pz::SETUPFIL& w = pz::SETUPFIL::instance();
    w.Text1[0]->set_text("  /p/new.PLT ");
    w.Text1[1]->set_text("/r/NODES.RPT");
    w.Command1_Click(0);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(pz::DIAGRAM_PALETTE_FILE, "/p/new.PLT");
    EXPECT_EQ(pz::REPORT_FILE_PATH, "/r/");
    std::string ini = settings_file();
    EXPECT_NE(ini.find("DIAGRAMPALETTE=/p/new.PLT\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("REPORTFILEPATH=/r/\r\n"), std::string::npos) << ini;
}

TEST_F(SetupFilesTest, DoneWithAOneCharacterPaletteKeepsThePalette) {
    pz::DIAGRAM_PALETTE_FILE = "/p/PymoZqV3.PLT";
    pz::SETUPFIL& w = pz::SETUPFIL::instance();
    w.Text1[0]->set_text("x");
    w.Command1_Click(0);
    EXPECT_EQ(pz::DIAGRAM_PALETTE_FILE, "/p/PymoZqV3.PLT");
}

TEST_F(SetupFilesTest, CancelChangesNothing) {
    pz::DIAGRAM_PALETTE_FILE = "/p/PymoZqV3.PLT";
    pz::REPORT_FILE_PATH = "/r/";
    pz::SETUPFIL& w = pz::SETUPFIL::instance();
    w.Text1[0]->set_text("/other.PLT");
    w.Text1[1]->set_text("/other/");
    w.Command1_Click(1);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(pz::DIAGRAM_PALETTE_FILE, "/p/PymoZqV3.PLT");
    EXPECT_EQ(pz::REPORT_FILE_PATH, "/r/");
    EXPECT_EQ(settings_file(), "");   // never written
}

TEST_F(SetupFilesTest, BrowseFillsTheFieldOrKeepsItWhenCancelled) {
    pz::SETUPFIL& w = pz::SETUPFIL::instance();
    w.Text1[0]->set_text("/keep.PLT");
    w.Command2_Click(0);   // cancelled
    EXPECT_EQ(w.Text1[0]->text(), "/keep.PLT");
    services->file_dialog.choose("/pal/City.plt");
    w.Command2_Click(0);
    EXPECT_EQ(w.Text1[0]->text(), "/pal/City.plt");
    services->file_dialog.choose("/rep/NODES.RPT");
    w.Command2_Click(1);
    EXPECT_EQ(w.Text1[1]->text(), "/rep/NODES.RPT");
    const auto& r = services->file_dialog.requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].filter, "Pymo Palette File (*.plt)|*.plt|All files (*.*)|*.*");
    EXPECT_EQ(r[0].file_name, "*.plt");
    EXPECT_EQ(r[2].filter, "Pymo Report Files (*.rpt)|*.rpt|All files (*.*)|*.*");
    EXPECT_EQ(r[2].file_name, "*.rpt");
}

TEST_F(SetupFilesTest, OpenedModallyFromTheFileMenu) {
    pz::MDIForm1& w = started_window();
    services->dialogs.on("SETUPFIL", [](QDialog& d) {
        auto& s = static_cast<pz::SETUPFIL&>(d);
        s.Text1[1]->set_text("/jobs/reports");
        s.Command1_Click(0);
        return d.result();
    });
    w.SetupFiles_Click();
    EXPECT_EQ(pz::REPORT_FILE_PATH, "/jobs/reports/");
    EXPECT_FALSE(pz::SETUPFIL::loaded());
}
