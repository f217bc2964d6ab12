// The report control end to end, headless: each of the six templates runs on a copy of the seed
// project with rows added, to a PDF whose text (pdftotext) holds the headings and a known row;
// a selection formula restricts the rows; a missing template gives the engine's message; sort
// fields and formulas never carry over; the preview window pages, zooms, prints and saves PDF.
#include "platform/forms/mdi.h"
#include "platform/forms/placement.h"
#include "platform/forms/scripted.h"
#include "platform/report/crystal_error_text.h"
#include "platform/report/report_control.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "platform/vb/kept_files.h"
#include "support/env_guard.h"
#include "support/offscreen_notices.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using report::ReportControl;
using report::ReportDestination;
using report::ReportError;

QApplication& app() {
    static int argc = 1;
    static char name[] = "test_report_output";
    static char* argv[] = {name, nullptr};
    pz_test::drop_offscreen_notices();
    static QApplication* instance = qobject_cast<QApplication*>(QCoreApplication::instance())
                                        ? qobject_cast<QApplication*>(QCoreApplication::instance())
                                        : new QApplication(argc, argv);
    return *instance;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string templates() { return env("PZ_DATA_DIR") + "/reports/"; }

// The text of a PDF (pages first..last, 0 = to the end), laid out as printed.
std::string pdf_text(const std::string& pdf, int first = 1, int last = 0) {
    const std::string txt = pdf + ".txt";
    std::string cmd = "pdftotext -layout -f " + std::to_string(first) + (last ? " -l " + std::to_string(last) : "") +
                      " '" + pdf + "' '" + txt + "'";
    if (std::system(cmd.c_str()) != 0) return "";
    return pz::test::read_file_bytes(txt);
}

// Whether one line of the text holds every word, in order.
bool has_row(const std::string& text, const std::vector<std::string>& words) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t at = 0;
        bool all = true;
        for (const auto& w : words) {
            at = line.find(w, at);
            if (at == std::string::npos) { all = false; break; }
            at += w.size();
        }
        if (all) return true;
    }
    return false;
}

// A copy of a rendered report under $PZ_BUILD_DIR/screens/reports/, so anyone can look at it.
void keep_for_viewing(const std::string& pdf) {
    const std::string build = env("PZ_BUILD_DIR");
    if (build.empty()) return;
    std::error_code ec;
    const fs::path folder = fs::path(build) / "screens" / "reports";
    fs::create_directories(folder, ec);
    fs::copy_file(pdf, folder / fs::path(pdf).filename(), fs::copy_options::overwrite_existing, ec);
}

class ReportOutputTest : public testing::Test {
protected:
    pz::test::TempDir dir;
    std::string project = dir.file("project.mdb");
    std::shared_ptr<jet::Database> db;
    ReportControl control;

    void SetUp() override {
        app();
        const std::string seed = env("PZ_DATA_DIR") + "/seedv3.mdb";
        ASSERT_TRUE(fs::exists(seed)) << seed;
        fs::copy_file(seed, project);
        db = jet::Database::open(project);
        db->update_where("T0", jet::Criteria(), {{"PRJ_NUMBER", "4151-1-52-01"}, {"PRJ_DESC", "SR 60 widening"},
                                                 {"PRJ_COUNTY", "Polk"}, {"PRJ_STATE_ROAD", "60"}});
        pz::test::add_system(*db, "A");
        pz::test::add_system(*db, "B");
        pz::test::add_node(*db, "A", "S-1", {{"STRUCT_NAME", "MH-E"}, {"STATION", "10+00"}, {"INLET_ELEV", 102.5},
                                             {"P_C1DA", 0.75}, {"RUNOFF_C1", 0.9}, {"CALC_RUNOFF_C1", 0}, {"TC", 10.0}});
        pz::test::add_node(*db, "A", "S-2", {{"STRUCT_NAME", "CI-E"}, {"INLET_ELEV", 101.0}, {"P_C1DA", 0.5}});
        pz::test::add_node(*db, "B", "S-9", {{"STRUCT_NAME", "MH-E"}, {"INLET_ELEV", 90.0}});
        pz::test::add_reach(*db, "A", "S-1", "S-2", {{"PIPE_NAME", "RCP18"}, {"LENGTH", 250.5}, {"ELEV1", 98.25},
                                                    {"ELEV2", 97.5}, {"REACH_TYPE", 0}, {"FROM_FL_CL", -1}});
        pz::test::add_reach(*db, "B", "S-9", "OUT", {{"PIPE_NAME", "RCP24"}, {"LENGTH", 80.0}});
        db->update_where("T2", jet::eq("Zone", "1") && jet::eq("Freq", "10"),
                         {{"A", 9.1}, {"B", -1.2}, {"C", 0.05}, {"D", -0.001}});
        for (auto [t, i] : {std::pair{10.0, 6.5}, std::pair{20.0, 5.25}, std::pair{60.0, 3.0}})
            db->insert("T85", {{"LOCATION", "Tampa"}, {"FREQUENCY", "10"}, {"TIME", t}, {"INTENSITY", i}});
        db->insert("T85", {{"LOCATION", "Tampa"}, {"FREQUENCY", "2"}, {"TIME", 10.0}, {"INTENSITY", 4.75}});
        db.reset();
    }

    // Runs a template to a PDF and returns its text.
    std::string run(const std::string& name, const std::string& formula = "", const std::string& sort = "") {
        const std::string pdf = dir.file(name + ".pdf");
        control.ReportFileName = templates() + name;
        control.DataFiles[0] = project;
        if (!sort.empty()) control.SortFields[0] = sort;
        control.SelectionFormula = formula;
        control.Destination = ReportDestination::File;
        control.PrintFileName = pdf;
        control.Action = 1;
        EXPECT_TRUE(fs::exists(pdf));
        keep_for_viewing(pdf);
        return pdf_text(pdf);
    }
};

TEST_F(ReportOutputTest, StructureCatalogue) {
    std::string t = run("STRUCTS.RPT", "{T6.ENG_MET} = 0");
    for (const char* h : {"Structure Details", "Financial Project ID: 4151-1-52-01", "County: Polk", "Diagram class",
                          "depth <= 10 ft", "Units: English", "Page 1 of 1"})
        EXPECT_NE(t.find(h), std::string::npos) << h;
    EXPECT_TRUE(has_row(t, {"MH-E", "MH", "Manhole", "3,500.00", "5,200.00", "1.00", "1.00", "10.000"})) << t;
    EXPECT_EQ(t.find("MH-M"), std::string::npos);   // metric rows are not selected
    EXPECT_NE(t.find("All structures: 7 structures"), std::string::npos);
}

TEST_F(ReportOutputTest, PipeCatalogueByGroup) {
    std::string t = run("PIPES.RPT", "{T7.ENG_MET} = 0", "+{T7.GROUPP}");
    for (const char* h : {"Pipe Details", "Pipe group: 1", "Manning's", "(in)", "(sq ft)", "($/ft)"})
        EXPECT_NE(t.find(h), std::string::npos) << h;
    // RCP18: 1.5 ft = 18 in; area pi 1.5^2 / 4 = 1.7671 sq ft; wall (1.5 + 1) / 12 ft = 2.5 in; 2.5 * 18 + 15 $/ft.
    EXPECT_TRUE(has_row(t, {"RCP18", "Round RCP 18 in.", "18.0", "18.0", "2.50", "1.7671", "0.013", "60.00"})) << t;
    EXPECT_NE(t.find("Pipe group 1: 14 pipes"), std::string::npos);
    EXPECT_LT(t.find("RCP12 "), t.find("RCP72 "));   // smallest area first
    EXPECT_EQ(t.find("RCP300M"), std::string::npos);
}

TEST_F(ReportOutputTest, NodesOfTheCurrentSystemOnly) {
    std::string t = run("NODES.RPT", "{NODE.SYSTEM} = 'A'");
    for (const char* h : {"Node Details", "System: A", "Inlet", "(ac)", "(cfs)", "System A: 2 nodes"})
        EXPECT_NE(t.find(h), std::string::npos) << h;
    EXPECT_TRUE(has_row(t, {"S-1", "Struct.", "MH-E", "10+00", "102.50", "0.750", "0.90", "node", "10.0"})) << t;
    EXPECT_EQ(t.find("S-9"), std::string::npos);   // system B
    EXPECT_EQ(t.find("System: B"), std::string::npos);
}

TEST_F(ReportOutputTest, ReachesOfTheCurrentSystemOnly) {
    std::string t = run("REACHES.RPT", "{REACH.SYSTEM} = 'A'");
    for (const char* h : {"Reach Details", "System: A", "Upstream", "Downstream", "(ft)", "System A: 1 reach"})
        EXPECT_NE(t.find(h), std::string::npos) << h;
    EXPECT_TRUE(has_row(t, {"S-1", "S-1", "S-2", "Pipe", "RCP18", "250.50", "98.25", "invert", "97.50"})) << t;
    EXPECT_EQ(t.find("RCP24"), std::string::npos);
}

TEST_F(ReportOutputTest, IdfCoefficients) {
    std::string t = run("IDF.RPT");
    for (const char* h : {"IDF Curve - Storm Data", "Zone: 1", "Zone: 11", "Return period", "(years)"})
        EXPECT_NE(t.find(h), std::string::npos) << h;
    EXPECT_TRUE(has_row(t, {"10", "9.100000", "-1.200000", "0.050000", "-0.001000"})) << t;
    EXPECT_LT(t.find("Zone: 2\n"), t.find("Zone: 10\n"));   // zones by number
}

TEST_F(ReportOutputTest, TimeIntensityTables) {
    std::string t = run("TIME_INT.RPT");
    for (const char* h : {"User Defined - Storm Data", "Location: Tampa", "Frequency (years): 10", "Duration", "(in/hr)"})
        EXPECT_NE(t.find(h), std::string::npos) << h;
    EXPECT_TRUE(has_row(t, {"20.0", "5.25"})) << t;
    EXPECT_LT(t.find("Frequency (years): 2\n"), t.find("Frequency (years): 10\n"));   // frequencies by number
}

TEST_F(ReportOutputTest, SortFieldsAndFormulaNeverCarryOver) {
    run("NODES.RPT", "{NODE.SYSTEM} = 'A'");
    EXPECT_TRUE(control.SelectionFormula.empty());
    EXPECT_EQ(control.SortFields.size(), 0u);
    // A run that sets neither reads every row: the node formula would be an error on T2.
    std::string t = run("IDF.RPT");
    EXPECT_NE(t.find("9.100000"), std::string::npos);

    control.SelectionFormula = "{T2.Zone} = ";
    control.SortFields[0] = "+{T2.Zone}";
    control.ReportFileName = templates() + "IDF.RPT";
    try {
        control.Action = 1;
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.number(), 20515);
    }
    EXPECT_TRUE(control.SelectionFormula.empty());   // cleared after a failed run too
    EXPECT_EQ(control.SortFields.size(), 0u);
}

TEST_F(ReportOutputTest, MissingTemplateShowsTheEngineMessage) {
    forms::ScriptedServices s;
    control.ReportFileName = dir.file("NODES.RPT");
    control.DataFiles[0] = project;
    try {
        control.Action = 1;
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.number(), 20507);
        report::CRYSTAL_ERROR_TEXT(e.number(), "Node Details");
    }
    ASSERT_EQ(s.message_box.shown().size(), 1u);
    const auto& box = s.message_box.shown()[0];
    EXPECT_EQ(box.request.text, "Invalid File Name.\n\nCall Pymo Support at (555) 010-7720");
    EXPECT_EQ(box.request.title, "Node Details");
    EXPECT_EQ(box.request.icon, forms::Icon::Exclamation);
    EXPECT_EQ(box.request.buttons, forms::Buttons::OkOnly);
    EXPECT_TRUE(box.after_beep);
    EXPECT_EQ(control.preview(), nullptr);
}

TEST_F(ReportOutputTest, LongNumbersAreNeverCut) {
    db = jet::Database::open(project);
    pz::test::add_reach(*db, "A", "S-2", "OUT", {{"LENGTH", 9876543.0}, {"ELEV1", -12345.5}});
    db.reset();
    std::string t = run("REACHES.RPT", "{REACH.SYSTEM} = 'A'");
    EXPECT_NE(t.find("9876543.00"), std::string::npos) << t;
    EXPECT_NE(t.find("-12345.50"), std::string::npos);
    EXPECT_NE(t.find("9876793.50"), std::string::npos);   // total length 250.5 + 9876543
}

TEST_F(ReportOutputTest, LongReportsRepeatTheGroupOnEveryPage) {
    db = jet::Database::open(project);
    {
        jet::Transaction tx(*db);
        for (int i = 0; i < 150; ++i) pz::test::add_node(*db, "A", "N" + std::to_string(1000 + i), {{"INLET_ELEV", 50.0}});
        tx.commit();
    }
    db.reset();
    run("NODES.RPT", "{NODE.SYSTEM} = 'A'");
    auto doc = control.last_document();
    ASSERT_GE(doc->page_count(), 2);
    std::string page2 = pdf_text(dir.file("NODES.RPT.pdf"), 2, 2);
    EXPECT_NE(page2.find("System: A (continued)"), std::string::npos) << page2;
    EXPECT_NE(page2.find("Page 2 of " + std::to_string(doc->page_count())), std::string::npos);
    EXPECT_NE(page2.find("Inlet"), std::string::npos);   // headings on every page
}

TEST_F(ReportOutputTest, ColumnsWiderThanThePageShrinkTheFont) {
    std::string t = "report 1\ntitle \"Wide\"\ntable NODE\nfont 9\n";
    for (int i = 0; i < 20; ++i) t += "column NAME width 12\n";
    std::ofstream(dir.file("WIDE.RPT")) << t;
    control.ReportFileName = dir.file("WIDE.RPT");
    control.DataFiles[0] = project;
    control.Destination = ReportDestination::File;
    control.PrintFileName = dir.file("wide.pdf");
    control.Action = 1;
    EXPECT_LT(control.last_document()->body_points(), 9.0);
    EXPECT_GE(control.last_document()->body_points(), 5.0);
}

TEST_F(ReportOutputTest, FileDestinationNeedsAFileName) {
    control.ReportFileName = templates() + "IDF.RPT";
    control.DataFiles[0] = project;
    control.Destination = ReportDestination::File;
    try {
        control.Action = 1;
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.number(), 20505);
    }
    control.PrintFileName = dir.file("no/such/folder/x.pdf");
    try {
        control.Action = 1;
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.number(), 20530);
    }
}

TEST_F(ReportOutputTest, PreviewPagesZoomsPrintsAndSaves) {
    forms::ScriptedServices s;
    control.ReportFileName = templates() + "IDF.RPT";
    control.DataFiles[0] = project;
    control.WindowTitle = "IDF Table";
    control.Action = 1;
    report::ReportPreview* preview = control.preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), "IDF Table");
    const int pages = preview->document().page_count();
    ASSERT_GE(pages, 2);
    EXPECT_EQ(preview->page_label->text(), QString("Page 1 of %1").arg(pages));
    EXPECT_FALSE(preview->previous_button->isEnabled());
    preview->next_button->click();
    EXPECT_EQ(preview->page(), 1);
    preview->last_button->click();
    EXPECT_EQ(preview->page(), pages - 1);
    EXPECT_FALSE(preview->next_button->isEnabled());
    preview->next_page();                 // past the end: stays on the last page
    EXPECT_EQ(preview->page(), pages - 1);
    preview->first_button->click();
    EXPECT_EQ(preview->page(), 0);
    // The window as the engineer sees it, under $PZ_BUILD_DIR/screens/.
    if (!env("PZ_BUILD_DIR").empty()) {
        preview->resize(900, 1000);
        fs::create_directories(env("PZ_BUILD_DIR") + "/screens");
        EXPECT_TRUE(preview->grab().save(QString::fromStdString(env("PZ_BUILD_DIR") + "/screens/report_preview.png")));
    }
    preview->zoom_box->setCurrentIndex(preview->zoom_box->findText("200%"));
    EXPECT_EQ(preview->zoom_percent(), 200);

    s.file_dialog.choose(dir.file("saved.pdf"));
    preview->pdf_button->click();
    EXPECT_NE(pdf_text(dir.file("saved.pdf")).find("9.100000"), std::string::npos);
    EXPECT_EQ(s.file_dialog.requests().back().default_ext, "pdf");

    const std::string printed = dir.file("printed.pdf");
    s.dialogs.on(report::ReportPreview::PRINT_DIALOG_NAME, [&](QDialog& d) {
        QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(printed));
        return int(QDialog::Accepted);
    });
    preview->print_button->click();
    std::string text = pdf_text(printed);
    EXPECT_NE(text.find("IDF Curve - Storm Data"), std::string::npos);
    EXPECT_NE(text.find("Page " + std::to_string(pages) + " of " + std::to_string(pages)), std::string::npos);

    s.file_dialog.cancel();               // a cancelled save writes nothing and shows nothing
    preview->pdf_button->click();
    EXPECT_TRUE(s.message_box.shown().empty());
    preview->close_button->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(control.preview(), nullptr);
}

// No PDF is ever written over the open project or the seed database: Save as PDF, print to a file and
// the file destination refuse them with a message naming the file, and the file keeps its bytes. A
// folder that is missing gives its path and the cause.
TEST_F(ReportOutputTest, NoPdfOverTheOpenProjectOrTheSeed) {
    forms::ScriptedServices s;
    vb::set_open_project_source([this] { return project; });
    // A data folder of the test's own, so that a fault writes no seed of the build.
    const std::string data = dir.file("data");
    fs::create_directories(data);
    fs::copy_file(env("PZ_DATA_DIR") + "/seedv3.mdb", data + "/seedv3.mdb");
    fs::create_directories(data + "/reports");
    fs::copy_file(templates() + "IDF.RPT", data + "/reports/IDF.RPT");
    pz::test::EnvGuard own_data("PZ_DATA_DIR", data.c_str());
    control.ReportFileName = data + "/reports/IDF.RPT";
    control.DataFiles[0] = project;
    control.WindowTitle = "IDF Table";
    control.Action = 1;
    report::ReportPreview* preview = control.preview();
    ASSERT_NE(preview, nullptr);

    struct Case {
        std::string path;
        std::string says;
    };
    const Case kept[] = {{project, "' is the open project."},
                         {dir.file("data/../project.mdb"), "' is the open project."},
                         {data + "/seedv3.mdb", "' is the seed database that new projects are copied from."}};
    for (const Case& c : kept) {
        const std::string before = pz::test::read_file_bytes(c.path);
        for (int way = 0; way < 3; ++way) {
            s.message_box.clear();
            std::string refusal;
            if (way == 0) {   // Save as PDF
                s.file_dialog.choose(c.path);
                preview->pdf_button->click();
            } else if (way == 1) {   // Print... to a file
                s.dialogs.on(report::ReportPreview::PRINT_DIALOG_NAME, [&](QDialog& d) {
                    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
                    printer->setOutputFormat(QPrinter::PdfFormat);
                    printer->setOutputFileName(QString::fromStdString(c.path));
                    return int(QDialog::Accepted);
                });
                preview->print_button->click();
            } else {   // the control's file destination
                control.Destination = ReportDestination::File;
                control.PrintFileName = c.path;
                try {
                    control.Action = 1;
                    ADD_FAILURE() << c.path;
                } catch (const report::OutputFileError& e) {
                    refusal = e.message();
                    EXPECT_EQ(e.number(), 20530);
                }
                control.Destination = ReportDestination::Window;
            }
            if (way < 2) {
                ASSERT_EQ(s.message_box.shown().size(), 1u) << c.path << " way " << way;
                refusal = s.message_box.shown()[0].request.text;
                EXPECT_EQ(s.message_box.shown()[0].request.icon, forms::Icon::Exclamation);
                EXPECT_TRUE(s.message_box.shown()[0].after_beep);
            }
            EXPECT_EQ(refusal, "'" + c.path + c.says + "\rNothing was written. Choose another file name.");
            EXPECT_EQ(pz::test::read_file_bytes(c.path), before) << c.path << " way " << way;
        }
    }

    // Into a missing folder, and over a folder: the path and the cause; nothing is left there.
    const Case bad[] = {{dir.file("no/such/folder/x.pdf"), "No such file or directory"},
                        {dir.file("data"), "Filename refers to a directory"}};
    for (const Case& c : bad) {
        s.message_box.clear();
        s.file_dialog.choose(c.path);
        preview->pdf_button->click();
        ASSERT_EQ(s.message_box.shown().size(), 1u) << c.path;
        EXPECT_EQ(s.message_box.shown()[0].request.text, "The report could not be saved as '" + c.path + "': " + c.says + ".");
        EXPECT_EQ(s.message_box.shown()[0].request.title, preview->document().title());
    }
    // Printed to a file in a missing folder: the same.
    s.message_box.clear();
    const std::string missing = dir.file("no/such/folder/printed.pdf");
    s.dialogs.on(report::ReportPreview::PRINT_DIALOG_NAME, [&](QDialog& d) {
        QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(missing));
        return int(QDialog::Accepted);
    });
    preview->print_button->click();
    ASSERT_EQ(s.message_box.shown().size(), 1u);
    EXPECT_EQ(s.message_box.shown()[0].request.text,
              "The report could not be printed to '" + missing + "': No such file or directory.");
    EXPECT_FALSE(fs::exists(dir.file("no")));
    vb::set_open_project_source(nullptr);
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ReportOutputTest, PreviewOpensWithinTheMainWindowsWindowArea) {
    // A page wider and taller than the main window: the preview keeps within its window area, clear
    // of its menus, and scrolls (as wide as its buttons need at least; the offscreen screen is 800 wide).
    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("File"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(10, 30, 780, 500);
    main.show();
    forms::set_mdi_area(area);
    control.set_parent_window(&main);
    control.ReportFileName = templates() + "IDF.RPT";
    control.DataFiles[0] = project;
    control.Action = 1;
    forms::set_mdi_area(nullptr);
    report::ReportPreview* preview = control.preview();
    ASSERT_NE(preview, nullptr);
    const QRect inside(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
    const QRect g = preview->frameGeometry();
    EXPECT_TRUE(g.top() >= inside.top() && g.bottom() <= inside.bottom() && g.left() >= inside.left() &&
                preview->width() <= std::max(inside.width(), preview->minimumSizeHint().width()))
        << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << " in " << inside.x() << ","
        << inside.y() << " " << inside.width() << "x" << inside.height();
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CrystalErrorText, MessagesAsTheEngineNumbersThem) {
    app();
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {20506, "Invalid File Number."},
        {20508, "Invalid Field Number\n*** Internal error ***"},
        {20515, "Error In Formula."},
        {20500, "Not Enough Memory For Operation or\nNot Enough Memory To Get Selection Formula or\nCannot Get Selection Formula."},
        {20999, "Operation Not Yet Implemented.\n*** Internal error ***"},
        {20527, "Database Server Error."},
        {20513, "Unknown Error Code:  20513"},
        {20539, "Unknown Error Code:  20539"},
        {0, "Unknown Error Code:  0"},
        {-1, "Unknown Error Code: -1"},
        {70000, "Unknown Error Code:  70000"},
    };
    for (const Case& c : cases) {
        forms::ScriptedServices s;
        report::CRYSTAL_ERROR_TEXT(c.code, "Node Details");
        ASSERT_EQ(s.message_box.shown().size(), 1u) << c.code;
        EXPECT_EQ(s.message_box.shown()[0].request.text, std::string(c.text) + "\n\nCall Pymo Support at (555) 010-7720");
        EXPECT_EQ(s.message_box.shown()[0].request.title, "Node Details");
        EXPECT_EQ(s.message_box.beeps(), 1);
    }
}

TEST(CrystalErrorText, Code20504IsSilent) {
    app();
    forms::ScriptedServices s;
    report::CRYSTAL_ERROR_TEXT(20504, "Pipe Details");
    EXPECT_TRUE(s.message_box.shown().empty());
    EXPECT_EQ(s.message_box.beeps(), 0);
}

// The preview opens inside the main window's visible area (its MDI area), made as high as that area
// when its pages would reach below it.
TEST_F(ReportOutputTest, ThePreviewOpensInsideTheMainWindowsVisibleArea) {
    forms::ScriptedServices s;
    QMainWindow main;
    auto* mdi = new QMdiArea(&main);
    main.setCentralWidget(mdi);
    main.setGeometry(30, 20, 700, 450);
    main.show();
    forms::set_mdi_area(mdi);
    control.ReportFileName = templates() + "IDF.RPT";
    control.DataFiles[0] = project;
    control.Action = 1;
    report::ReportPreview* preview = control.preview();
    ASSERT_NE(preview, nullptr);
    const QRect area = forms::visible_area();
    const QRect frame = preview->frameGeometry();
    EXPECT_EQ(frame.top(), area.top());
    EXPECT_EQ(frame.bottom(), area.bottom());
    // As wide as its tool bar needs: wider than the test screen's 800 pixels, it starts at the left.
    if (frame.width() > area.width()) EXPECT_EQ(frame.left(), area.left());
    else EXPECT_TRUE(area.contains(frame));
    preview->close();
    forms::set_mdi_area(nullptr);
}

}  // namespace
