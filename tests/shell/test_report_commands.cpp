// Report printing from the main window: the Report Data window and the six report commands, run
// on a test project through the report engine. The reports are written to PDF files (the
// commands do not choose the destination, the test does) or shown in the preview window.
#include "shell_fixture.h"

#include "platform/forms/twips.h"
#include "platform/report/report_preview.h"
#include "shell/windows/REPDATA.h"
#include "shell/windows/report_printing.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <filesystem>
#include <fstream>

#include <filesystem>

using pz_test::ShellTest;

namespace {

namespace fs = std::filesystem;

class ReportCommandsTest : public ShellTest {
protected:
    struct Shown {
        std::string fields[4];
        bool enabled[4];
    };
    std::vector<Shown> shown;   // what REPDATA showed, each time

    void SetUp() override {
        ShellTest::SetUp();
        pz::REPORT_FILE_OVERRIDE.clear();
        pz::register_report_printing();
        pz::CrystalReport1().Destination = report::ReportDestination::Window;
        pz::CrystalReport1().PrintFileName.clear();
    }
    void TearDown() override {
        if (auto* p = pz::CrystalReport1().preview()) delete p;
        ShellTest::TearDown();
    }

    // A project whose pipes are stored out of group order (groups 3, 2, 3, 2, 1), open in the window.
    void open_pipes_out_of_group_order() {
        const std::string path = make_project("Groups.mdb");
        {
            auto db = jet::Database::open(path);
            pz::test::add_pipe(*db, "P36", 3.0, 0, 3);
            pz::test::add_pipe(*db, "P18", 1.5, 0, 2);
            pz::test::add_pipe(*db, "P30", 2.5, 0, 3);
            pz::test::add_pipe(*db, "P12", 1.0, 0, 2);
            pz::test::add_pipe(*db, "P15", 1.25, 0, 1);
        }
        window_with_project(path);
    }

    // REPDATA records its fields; then `edit` (if any) is typed into the report file field and,
    // when `press_continue`, "Continue..." is pressed; otherwise the window is closed.
    void script_report_data(bool press_continue, const std::string& edit = "") {
        services->dialogs.on("REPDATA", [this, press_continue, edit](QDialog& d) {
            auto& w = static_cast<pz::REPDATA&>(d);
            Shown s;
            for (int i = 0; i < 4; ++i) {
                s.fields[i] = w.Text1[i]->text();
                s.enabled[i] = w.Text1[i]->isEnabled();
            }
            shown.push_back(s);
            if (!edit.empty()) w.Text1[0]->set_text(edit);
            if (press_continue) w.Command3D1->click();
            else w.reject();
            return w.result();
        });
    }

    // The records of the last report, column 0.
    std::vector<std::string> first_column() {
        std::vector<std::string> out;
        auto doc = pz::CrystalReport1().last_document();
        if (!doc) return out;
        for (const auto& l : doc->content().lines)
            if (l.kind == report::LineKind::Record) out.push_back(l.cells.at(0));
        return out;
    }

    std::string project_with_catalogues(bool metric = false) {
        std::string path = make_project(metric ? "Metric.mdb" : "Elm.mdb", metric);
        auto db = jet::Database::open(path);
        pz::test::add_pipe(*db, "P15", 1.25, 0, 1);
        pz::test::add_pipe(*db, "P375", 0.375, 1, 2);
        pz::test::add_structure(*db, "MH", 0);
        pz::test::add_structure(*db, "MHM", 1);
        return path;
    }
};

TEST_F(ReportCommandsTest, ReportFileNameIsTheFolderAndTheTrimmedName) {
    pz::REPORT_FILE_PATH = "/data/reports/";
    EXPECT_EQ(pz::GET_REPORT_FILE_NAME("  NODES.RPT "), "/data/reports/NODES.RPT");
    pz::REPORT_FILE_PATH = "/data/reports";   // no separator is added
    EXPECT_EQ(pz::GET_REPORT_FILE_NAME("NODES.RPT"), "/data/reportsNODES.RPT");
}

TEST_F(ReportCommandsTest, ReportDataWindowShowsTheRunAndStoresOnlyContinue) {
    pz::REPDATA& w = pz::REPDATA::instance();
    EXPECT_EQ(w.windowTitle(), "Report Data");
    EXPECT_EQ(w.size(), forms::twips_size(7815, 2835));
    EXPECT_EQ(w.Label1[3]->text(), "Selection Formula");
    EXPECT_EQ(w.Command3D1->text(), "Continue...");
    EXPECT_TRUE(w.Text1[0]->isEnabled());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w.Text1[i]->isEnabled());
    pz::REPDATA::unload();

    script_report_data(false);
    pz::REPDATA::instance().Text1[0]->set_text(" /x/T60v11.RPT ");
    EXPECT_FALSE(pz::REPDATA::show_and_wait());
    EXPECT_EQ(pz::REPORT_FILE_OVERRIDE, "");          // closed: no change
    EXPECT_FALSE(pz::REPDATA::loaded());

    script_report_data(true);
    pz::REPDATA::instance().Text1[0]->set_text(" /x/T60v11.RPT ");
    EXPECT_TRUE(pz::REPDATA::show_and_wait());
    EXPECT_EQ(pz::REPORT_FILE_OVERRIDE, "/x/T60v11.RPT");
}

TEST_F(ReportCommandsTest, NodeReportOfTheCurrentSystem) {
    pz::MDIForm1& w = window_with_project(make_project());
    script_report_data(true);
    w.refresh_commands();
    ASSERT_TRUE(w.print_nodes->isEnabled());
    w.print_nodes->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fields[0], pz::REPORT_FILE_PATH + "NODES.RPT");
    EXPECT_EQ(shown[0].fields[1], pz::CURRENT_DATABASE);
    EXPECT_EQ(shown[0].fields[2], "n/a");
    EXPECT_EQ(shown[0].fields[3], "{NODE.SYSTEM} = 'EAST'");
    EXPECT_EQ(first_column(), (std::vector<std::string>{"E1", "E2"}));   // not MAIN's M1
    ASSERT_NE(pz::CrystalReport1().preview(), nullptr);
    EXPECT_EQ(pz::CrystalReport1().preview()->windowTitle(), "Node Details");
    EXPECT_EQ(pz::CrystalReport1().preview()->parentWidget(), &w);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ReportCommandsTest, OpeningAProjectClosesThePreviewsAndNothingElse) {
    pz::MDIForm1& w = started_window();
    w.show();
    // Every widget of the main window shown now is still shown after each opening.
    std::vector<QPointer<QWidget>> shown_before;
    for (auto* child : w.findChildren<QWidget*>())
        if (child->isVisible()) shown_before.emplace_back(child);
    ASSERT_FALSE(shown_before.empty());
    auto still_shown = [&] {
        for (const auto& child : shown_before) {
            ASSERT_FALSE(child.isNull());
            EXPECT_TRUE(child->isVisible()) << child->metaObject()->className() << " "
                                            << child->objectName().toStdString();
        }
    };
    services->file_dialog.choose(make_project());
    w.FILE_OPEN_Click(0);
    still_shown();

    script_report_data(true);
    w.print_nodes->trigger();
    QPointer<report::ReportPreview> preview = pz::CrystalReport1().preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isVisible());
    services->file_dialog.choose(make_project("Oak.mdb"));
    w.FILE_OPEN_Click(0);
    EXPECT_TRUE(preview.isNull() || !preview->isVisible());
    still_shown();
    EXPECT_TRUE(w.menuBar()->isVisible());
    EXPECT_TRUE(w.Combo1->isVisible());
}

// Chooses a system from the selector's list, as the user does (runs Combo1_Click).
void choose_system(pz::MDIForm1& w, const std::string& system) {
    for (int i = 0; i < w.Combo1->list_count(); ++i)
        if (w.Combo1->list(i) == system) return w.Combo1->set_list_index(i);
    FAIL() << "no system " << system << " in the selector";
}

TEST_F(ReportCommandsTest, SystemNamesWithApostrophesSelectExactlyTheirSystem) {
    std::string path = make_project();
    {
        auto db = jet::Database::open(path);
        // Names that would select other systems, or fail to parse, were their apostrophes not doubled.
        for (const auto& [system, node] : std::vector<std::pair<std::string, std::string>>{
                 {"O'NEIL", "N1"}, {"O''NEIL", "N2"}, {"B' or '", "N3"}, {"B", "N4"}, {"A'", "N5"}, {"'", "N6"}}) {
            pz::test::add_system(*db, system);
            pz::test::add_node(*db, system, node);
            pz::test::add_reach(*db, system, node, "OUT");
        }
    }
    pz::MDIForm1& w = window_with_project(path);
    script_report_data(true);
    struct Case {
        const char* system;
        const char* formula;
        const char* node;
    };
    for (const Case& c : {Case{"O'NEIL", "{NODE.SYSTEM} = 'O''NEIL'", "N1"},
                          Case{"O''NEIL", "{NODE.SYSTEM} = 'O''''NEIL'", "N2"},
                          Case{"B' or '", "{NODE.SYSTEM} = 'B'' or '''", "N3"}, Case{"A'", "{NODE.SYSTEM} = 'A'''", "N5"},
                          Case{"'", "{NODE.SYSTEM} = ''''", "N6"}}) {
        SCOPED_TRACE(c.system);
        choose_system(w, c.system);
        pz::print_nodes_Click();
        EXPECT_EQ(shown.back().fields[3], c.formula);
        EXPECT_EQ(first_column(), std::vector<std::string>{c.node});
        pz::print_reaches_Click();
        EXPECT_EQ(first_column(), std::vector<std::string>{c.node});
    }
    EXPECT_TRUE(boxes().empty());   // every formula parsed
}

TEST_F(ReportCommandsTest, ReachReportAndATypedSelector) {
    pz::MDIForm1& w = window_with_project(make_project());
    script_report_data(true);
    pz::print_reaches_Click();
    EXPECT_EQ(shown.back().fields[3], "{REACH.SYSTEM} = 'EAST'");
    EXPECT_EQ(first_column(), std::vector<std::string>{"E1"});
    // A name typed into the selector but never chosen is refused: the cursors hold another system.
    const std::size_t reports = shown.size();
    w.Combo1->set_text("");
    pz::print_nodes_Click();
    w.Combo1->set_text("MAIN");
    pz::print_reaches_Click();
    EXPECT_EQ(shown.size(), reports);   // no report data window, no report
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_NE(boxes()[1].request.text.find("current system is 'EAST'"), std::string::npos);
}

TEST_F(ReportCommandsTest, CataloguesFollowTheProjectUnits) {
    struct Case {
        bool metric;
        const char* pipe_formula;
        const char* structure_formula;
        const char* pipe;
        const char* structure;
    };
    for (const Case& c : {Case{false, "{T7.ENG_MET} = 0", "{T6.ENG_MET} = 0", "P15", "MH"},
                          Case{true, "{T7.ENG_MET} = 1", "{T6.ENG_MET} = 1", "P375", "MHM"}}) {
        window_with_project(project_with_catalogues(c.metric));
        ASSERT_EQ(pz::METRIC_UNITS, c.metric);
        script_report_data(true);
        pz::print_pipes_Click();
        EXPECT_EQ(shown.back().fields[3], c.pipe_formula);
        EXPECT_EQ(first_column(), std::vector<std::string>{c.pipe});
        pz::print_structures_Click();
        EXPECT_EQ(shown.back().fields[3], c.structure_formula);
        EXPECT_EQ(first_column(), std::vector<std::string>{c.structure});
        pz::MDIForm1::unload();
    }
}

// A catalogue whose rows are stored out of pipe-group order (groups 3, 2, 3, 2, 1) prints each group
// once, in group order, its pipes smallest section first.
TEST_F(ReportCommandsTest, PipeDetailsGroupRowsStoredOutOfGroupOrder) {
    open_pipes_out_of_group_order();
    script_report_data(true);
    pz::print_pipes_Click();
    std::vector<std::string> printed;   // group headers as "[text]", records by their pipe
    auto doc = pz::CrystalReport1().last_document();
    ASSERT_TRUE(doc);
    for (const auto& l : doc->content().lines) {
        if (l.kind == report::LineKind::GroupHeader) printed.push_back("[" + l.text + "]");
        if (l.kind == report::LineKind::Record) printed.push_back(l.cells.at(0));
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"[Pipe group: 1]", "P15", "[Pipe group: 2]", "P12", "P18",
                                                 "[Pipe group: 3]", "P30", "P36"}));
}

// Pipe Details asks for its rows by pipe-size group itself (sort field "+{T7.GROUPP}"): a copy of
// its template without the grouping still lists them by group, then by flow area.
TEST_F(ReportCommandsTest, PipeDetailsSortsByGroupWhateverItsTemplateGroups) {
    std::string layout = pz::test::read_file_bytes(std::string(std::getenv("PZ_DATA_DIR")) + "/reports/PIPES.RPT");
    const std::string group_line = "group GROUPP heading \"Pipe group\" format \"0\"\n";
    ASSERT_NE(layout.find(group_line), std::string::npos);
    layout.erase(layout.find(group_line), group_line.size());
    std::filesystem::create_directories(dir->file("own"));
    { std::ofstream(dir->file("own/PIPES.RPT"), std::ios::binary) << layout; }

    open_pipes_out_of_group_order();
    pz::REPORT_FILE_PATH = dir->file("own") + "/";
    script_report_data(true);
    pz::print_pipes_Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fields[0], dir->file("own/PIPES.RPT"));
    auto doc = pz::CrystalReport1().last_document();
    ASSERT_TRUE(doc);
    std::vector<std::string> printed;
    for (const auto& l : doc->content().lines)
        if (l.kind == report::LineKind::Record) printed.push_back(l.cells.at(0));
    EXPECT_EQ(printed, (std::vector<std::string>{"P15", "P12", "P18", "P30", "P36"}));
}

TEST_F(ReportCommandsTest, StormDataReportsClearDataFileTwoAndSetNoFormula) {
    window_with_project(make_project());
    script_report_data(true);
    for (auto command : {pz::IDFDATA_Click, pz::userdefs_Click}) {
        pz::CrystalReport1().DataFiles[1] = "stale.mdb";
        command();
        EXPECT_EQ(shown.back().fields[2], "");
        EXPECT_EQ(shown.back().fields[3], "");
        EXPECT_EQ(pz::CrystalReport1().DataFiles.at(1), "");
        EXPECT_TRUE(boxes().empty()) << boxes().front().request.text;
    }
    EXPECT_EQ(shown[0].fields[0], pz::REPORT_FILE_PATH + "IDF.RPT");
    EXPECT_EQ(shown[1].fields[0], pz::REPORT_FILE_PATH + "TIME_INT.RPT");
}

TEST_F(ReportCommandsTest, AnEditedOrClosedReportDataWindowDoesNotChangeTheReport) {
    window_with_project(make_project());
    script_report_data(true, dir->file("OTHER.RPT"));
    pz::print_nodes_Click();
    EXPECT_EQ(pz::REPORT_FILE_OVERRIDE, dir->file("OTHER.RPT"));
    EXPECT_EQ(pz::CrystalReport1().ReportFileName, pz::REPORT_FILE_PATH + "NODES.RPT");
    EXPECT_EQ(first_column(), (std::vector<std::string>{"E1", "E2"}));

    script_report_data(false);   // closed without Continue: no cancel, the override stays
    delete pz::CrystalReport1().preview();
    pz::print_reaches_Click();
    EXPECT_EQ(pz::REPORT_FILE_OVERRIDE, dir->file("OTHER.RPT"));
    EXPECT_NE(pz::CrystalReport1().preview(), nullptr);
}

TEST_F(ReportCommandsTest, EngineErrorsShowUnderTheCommandsTitle) {
    window_with_project(make_project());
    script_report_data(true);
    pz::REPORT_FILE_PATH = dir->path();   // no final separator: the path runs together
    struct Case {
        void (*command)();
        const char* title;
    };
    for (const Case& c : {Case{pz::print_nodes_Click, "Node Details"}, Case{pz::print_reaches_Click, "Reach Details"},
                          Case{pz::print_pipes_Click, "Pipe Details"}, Case{pz::print_structures_Click, "Structure Details"},
                          Case{pz::IDFDATA_Click, "IDF Table"}, Case{pz::userdefs_Click, "Time-Intensity Table"}}) {
        services->message_box.clear();
        c.command();
        ASSERT_EQ(boxes().size(), 1u) << c.title;
        EXPECT_EQ(boxes()[0].request.title, c.title);
        EXPECT_EQ(boxes()[0].request.text, "Invalid File Name.\n\nCall Pymo Support at (555) 010-7720");
        EXPECT_TRUE(boxes()[0].after_beep);
    }
    EXPECT_EQ(pz::CrystalReport1().preview(), nullptr);
}

TEST_F(ReportCommandsTest, WithoutAProjectTheReportSaysTheDatabaseCannotBeOpened) {
    started_window();
    script_report_data(true);
    pz::print_structures_Click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.text, "Unable To Open Database File.\n\nCall Pymo Support at (555) 010-7720");
}

TEST_F(ReportCommandsTest, NodeReportToPdfHoldsTheSystemsNodes) {
    window_with_project(make_project());
    script_report_data(true);
    pz::CrystalReport1().Destination = report::ReportDestination::File;
    pz::CrystalReport1().PrintFileName = dir->file("nodes.pdf");
    pz::print_nodes_Click();
    pz::CrystalReport1().Destination = report::ReportDestination::Window;
    ASSERT_TRUE(fs::exists(dir->file("nodes.pdf")));
    std::string cmd = "pdftotext -layout '" + dir->file("nodes.pdf") + "' '" + dir->file("nodes.txt") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string text = pz::test::read_file_bytes(dir->file("nodes.txt"));
    EXPECT_NE(text.find("System: EAST"), std::string::npos);
    EXPECT_NE(text.find("E2"), std::string::npos);
    EXPECT_EQ(text.find("M1"), std::string::npos);
}

}  // namespace
