// The pipe sizing window, offscreen, driven through its handlers on a copy of the sample project
// and on small test projects: opening state, group list, validation, a run and its listing, the
// layouts of the spin button, printing to the recording printer, closing.
#include "shell/shell_fixture.h"

#include "pipe_sizing/windows/PIPESIZ2.h"
#include "platform/forms/mdi.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/twips.h"
#include "platform/printer/recording_printer.h"
#include "platform/vb/text.h"

#include <QAction>
#include <QKeySequence>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <map>

using pz::PIPESIZ2;

namespace {

namespace fs = std::filesystem;

class PipeSizingWindow : public pz_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        pz::register_PIPESIZ2();
    }
    void TearDown() override {
        PIPESIZ2::unload();
        prn::set_printer(nullptr);
        ShellTest::TearDown();
    }

    // A copy of the sample project (systems MAIN and DITCH, English, current system MAIN).
    std::string sample() {
        const char* data = std::getenv("PZ_DATA_DIR");
        const fs::path from = fs::path(data ? data : "") / "samples" / "sample.mdb";
        EXPECT_TRUE(fs::exists(from)) << from;
        const std::string to = dir->file("sample.mdb");
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        return to;
    }

    PIPESIZ2& open_window(const std::string& project) {
        pz::MDIForm1& main = window_with_project(project);
        main.Compute_reports_2_Click();
        EXPECT_TRUE(PIPESIZ2::loaded());
        return PIPESIZ2::instance();
    }

    std::vector<std::string> items(const PIPESIZ2& w) const {
        std::vector<std::string> list;
        for (int k = 0; k < w.List2->count(); ++k) list.push_back(w.List2->item(k)->text().toStdString());
        return list;
    }

    // Whether a control stands where the layout puts it (left, top, width, height in twips).
    static bool placed(QWidget* w, double left, double top, double width, double height) {
        return w->geometry() == forms::twips_rect(left, top, width, height);
    }
    static bool top_at(QWidget* w, double top) { return w->geometry().top() == forms::to_pixels(top); }
};

TEST_F(PipeSizingWindow, OpensWithItsDefaults) {
    PIPESIZ2& w = open_window(sample());
    pz::MDIForm1& main = pz::MDIForm1::instance();
    main.refresh_commands();
    EXPECT_TRUE(main.Compute_reports_2->isEnabled());   // the command is enabled once registered
    EXPECT_TRUE(main.Command3[0]->isEnabled());
    EXPECT_TRUE(pz::PIPESIZ2_LOADED);
    EXPECT_EQ(forms::mouse_pointer(), forms::MousePointer::Default);
    EXPECT_EQ(w.windowTitle().toStdString(), "Calculate Pipe Sizes");
    ASSERT_NE(forms::mdi_frame(w), nullptr);
    EXPECT_EQ(w.Width, 7380);
    EXPECT_EQ(w.Height, 2835);
    // The sample's pipes of its units are all of group 1.
    ASSERT_EQ(w.Combo1->list_count(), 1);
    EXPECT_EQ(w.Combo1->list(0), " 1");
    EXPECT_EQ(w.Combo1->text(), " 1");
    EXPECT_TRUE(w.Option3D5->isChecked());
    EXPECT_TRUE(w.Option3D2->isChecked());
    EXPECT_EQ(w.Label1->text().toStdString(), "Min. Velocity (ft/s)");
    EXPECT_EQ(w.Text2->text(), "2.000");
    EXPECT_EQ(w.Text1->text(), "10.000");
    EXPECT_FALSE(w.Text1->isEnabled());
    EXPECT_EQ(w.Text3->text(), "0.30");
    EXPECT_EQ(w.Option3D1->text().toStdString(), "Max. Velocity (ft/s)");
    EXPECT_FALSE(w.Option3D3->isEnabled());
    EXPECT_FALSE(w.Check3D1->isChecked());
    // "Verify Node & Reach Data": the doubled ampersand shows as one and marks no shortcut.
    EXPECT_EQ(w.Check3D1->text().toStdString(), "Verify Node && Reach Data");
    EXPECT_TRUE(QKeySequence::mnemonic(w.Check3D1->text()).isEmpty());
    EXPECT_FALSE(w.List2->isVisibleTo(&w));
    EXPECT_EQ(w.List2->font().family().toStdString(), "Liberation Mono") << "the fixed family, as laid out for Courier";
    // The captions are laid out for an 8 point font, fitted to the family in use; the constraint
    // caption fits its place in it.
    EXPECT_EQ(w.Option3D1->font(), forms::layout_font(w, 8.0));
    EXPECT_LE(w.Option3D1->fontMetrics().horizontalAdvance(w.Option3D1->text()), w.Option3D1->width());
    // The stored back colour (teal) and the default fore colour written into its empty field.
    EXPECT_EQ(w.List2->palette().color(QPalette::Base), QColor(0, 0x80, 0x80));
    EXPECT_EQ(w.List2->palette().color(QPalette::Text), QColor(255, 255, 255));
}

TEST_F(PipeSizingWindow, NullColoursAreWrittenWithTheirDefaults) {
    const std::string path = make_project();
    open_window(path);
    auto db = jet::Database::open(path);
    jet::Recordset t0(db, jet::Source::table("T0"));
    EXPECT_EQ(t0.field("RESULTS_BACKCOLOR").as_long(), 8421376);
    EXPECT_EQ(t0.field("RESULTS_FORECOLOR").as_long(), 16777215);
}

TEST_F(PipeSizingWindow, MetricProjectShowsMetricUnits) {
    PIPESIZ2& w = open_window(make_project("Metric.mdb", true));
    EXPECT_EQ(w.Label1->text().toStdString(), "Min. Velocity (m/s)");
    EXPECT_EQ(w.Text2->text(), "0.610");
    EXPECT_EQ(w.Text1->text(), "3.000");
    EXPECT_EQ(w.Option3D1->text().toStdString(), "Max. Velocity (m/s)");
}

TEST_F(PipeSizingWindow, GroupListHoldsEachGroupOnceInTheCursorsOrder) {
    const struct {
        std::vector<jet::Value> groups;
        std::vector<std::string> items;
        std::string chosen;
    } cases[] = {
        {{2, 1, 2, jet::Value()}, {" 2", " 1", " 0"}, " 1"},
        {{3, 5}, {" 3", " 5"}, " 5"},
        {{}, {}, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = make_project("Groups" + std::to_string(++n) + ".mdb");
        {
            auto db = jet::Database::open(path);
            int k = 0;
            for (const jet::Value& g : c.groups)
                pz::test::add_pipe(*db, "P" + std::to_string(++k), 1.0, 0, 1, {{"GROUPP", g}});
        }
        pz::MDIForm1& main = window_with_project(path);
        main.Data7.set_record_source(jet::Source::table("T7"));   // the rows in the order they were added
        main.Data7.refresh();
        main.Compute_reports_2_Click();
        PIPESIZ2& w = PIPESIZ2::instance();
        std::vector<std::string> listed;
        for (int k = 0; k < w.Combo1->list_count(); ++k) listed.push_back(w.Combo1->list(k));
        EXPECT_EQ(listed, c.items);
        EXPECT_EQ(w.Combo1->text(), c.chosen);
        PIPESIZ2::unload();
        pz::MDIForm1::unload();
    }
}

TEST_F(PipeSizingWindow, ValidationRefusesBadVelocitiesAndKeepsTheList) {
    PIPESIZ2& w = open_window(sample());
    w.List2->addItem("earlier");
    const struct {
        bool method_one, velocity_limit;
        const char *min, *max;
        const char* message;  // nullptr: the run starts
    } cases[] = {
        {false, false, "0", "10", "Minimum velocity must be greater than zero"},
        {false, true, "2", "0", "Maximum velocity must be greater than zero"},
        {false, true, "5", "5", "Maximum velocity must be greater the minimum velocity"},
        {false, false, "5", "5", nullptr},   // the slope limit: the velocities are not compared
        {true, true, "5", "5", nullptr},     // method 1: no minimum velocity
    };
    for (const auto& c : cases) {
        services->message_box.clear();
        w.List2->clear();
        w.List2->addItem("earlier");
        (c.method_one ? w.Option3D4 : w.Option3D5)->click();
        (c.velocity_limit ? w.Option3D1 : w.Option3D2)->click();
        w.Text2->set_text(c.min);
        w.Text1->set_text(c.max);
        w.Command3D12->click();
        if (c.message) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].request.text, c.message);
            EXPECT_EQ(boxes()[0].request.title, "INVALID DATA");
            EXPECT_EQ(boxes()[0].request.icon, forms::Icon::Exclamation);
            EXPECT_TRUE(boxes()[0].after_beep);
            EXPECT_EQ(items(w), std::vector<std::string>{"earlier"});
        } else {
            EXPECT_EQ(items(w).at(0), "PIPE SELECTION LIST");
        }
    }
}

TEST_F(PipeSizingWindow, ATypedSystemNameThatWasNeverChosenIsRefused) {
    PIPESIZ2& w = open_window(sample());
    w.List2->clear();
    w.List2->addItem("earlier");
    pz::MDIForm1::instance().Combo1->set_text("DITCH");   // typed, not chosen: the cursors hold MAIN
    services->message_box.clear();
    w.Command3D12->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].request.text.find("current system is 'MAIN'"), std::string::npos);
    EXPECT_EQ(items(w), std::vector<std::string>{"earlier"});   // no run
}

TEST_F(PipeSizingWindow, OptionsEnableTheirBoxes) {
    PIPESIZ2& w = open_window(sample());
    w.Option3D4->click();
    EXPECT_FALSE(w.Text2->isEnabled());
    EXPECT_FALSE(w.Label1->isEnabled());
    w.Option3D5->click();
    EXPECT_TRUE(w.Text2->isEnabled());
    w.Option3D1->click();
    EXPECT_TRUE(w.Text1->isEnabled());
    EXPECT_FALSE(w.Text3->isEnabled());
    w.Option3D2->click();
    EXPECT_FALSE(w.Text1->isEnabled());
    EXPECT_TRUE(w.Text3->isEnabled());
    // Leaving a box shows its number with four decimals.
    w.Text3->set_text("abc");
    w.Text3_LostFocus();
    EXPECT_EQ(w.Text3->text(), "0.0000");
    w.Text2->set_text("2");
    w.Text2_LostFocus();
    EXPECT_EQ(w.Text2->text(), "2.0000");
}

TEST_F(PipeSizingWindow, ComputeSizesTheSampleSystemAndShowsTheListing) {
    const std::string path = sample();
    PIPESIZ2& w = open_window(path);
    w.Command3D12->click();
    EXPECT_TRUE(boxes().empty());
    const std::vector<std::string> list = items(w);
    // Pipe table (heading, rule, 14 pipes, two blank lines), heading, rule, one line per reach.
    ASSERT_EQ(list.size(), 2u + 14 + 2 + 2 + 10);
    EXPECT_EQ(list[2], "RCP12     1.00  1.00");
    EXPECT_EQ(list[18], "From     To       Pipe     'N'      Length   Height   Width    Q        HGL(%)");
    EXPECT_EQ(list.back().substr(0, 18), "EW-1     OUT-1    ");
    // Layout with the list below the panels.
    EXPECT_TRUE(w.RESULTS_LIST_SHOWN);
    EXPECT_EQ(w.Width, 10215);
    EXPECT_EQ(w.Height, 5625);
    EXPECT_TRUE(w.List2->isVisibleTo(&w));
    EXPECT_TRUE(placed(w.List2, 60, 2460, 9985, 2575));
    EXPECT_EQ(pz::MDIForm1::instance().Label1->text().toStdString(), "");

    // Every reach of MAIN has a pipe of group 1, never smaller than a pipe flowing into it.
    auto db = jet::Database::open(path);
    std::map<std::string, double> area;
    for (jet::Recordset p(db, jet::Source::table("T7").where("GROUPP", 1)); !p.eof(); p.move_next())
        area[p.field("NAME").as_string()] = p.field("AREA").as_double();
    std::map<std::string, std::string> pipe_of, down_of;
    for (jet::Recordset r(db, jet::Source::table("REACH").where("SYSTEM", "MAIN")); !r.eof(); r.move_next()) {
        pipe_of[r.field("NODE1").as_string()] = r.field("PIPE_NAME").as_string();
        down_of[r.field("NODE1").as_string()] = r.field("NODE2").as_string();
    }
    ASSERT_EQ(pipe_of.size(), 10u);
    for (const auto& [node, pipe] : pipe_of) {
        ASSERT_EQ(area.count(pipe), 1u) << node << " " << pipe;
        const auto down = pipe_of.find(down_of[node]);
        if (down != pipe_of.end()) {
            EXPECT_GE(area[down->second], area[pipe]) << node;
        }
    }
}

TEST_F(PipeSizingWindow, SpinButtonSwitchesTheFourLayouts) {
    PIPESIZ2& w = open_window(sample());
    w.Command3D12->click();
    w.Spin1_up->click();   // panels hidden, list at the top
    EXPECT_FALSE(w.Panel3D1->isVisibleTo(&w));
    EXPECT_FALSE(w.Check3D1->isVisibleTo(&w));
    EXPECT_TRUE(placed(w.List2, 60, 500, 9985, 4700));
    EXPECT_TRUE(top_at(w.Command3D12, 105));
    EXPECT_TRUE(top_at(w.Spin1, 60));
    EXPECT_EQ(w.Width, 10215);
    w.Spin1_down->click();  // nothing but the buttons
    EXPECT_FALSE(w.List2->isVisibleTo(&w));
    EXPECT_EQ(w.Width, 4635);
    EXPECT_EQ(w.Height, 820);
    w.Spin1_up->click();    // panels, no list
    EXPECT_TRUE(w.Panel3D5->isVisibleTo(&w));
    EXPECT_TRUE(top_at(w.Command3D9, 2040));
    EXPECT_EQ(w.Width, 7390);
    EXPECT_EQ(w.Height, 2860);
}

TEST_F(PipeSizingWindow, PrintPutsSixtySevenLinesOnAPage) {
    PIPESIZ2& w = open_window(sample());
    auto printer = std::make_unique<prn::RecordingPrinter>();
    prn::RecordingPrinter& rec = *printer;
    prn::set_printer(std::move(printer));
    for (int k = 1; k <= 68; ++k) w.List2->addItem(QString("line %1").arg(k));
    w.Command3D9->click();
    std::map<int, int> body_lines;
    for (const auto& op : rec.texts()) {
        if (op.text.rfind("          line ", 0) == 0) {
            ++body_lines[op.page];
            EXPECT_EQ(op.font.name, "COURIER NEW") << "a fixed pitch: the columns line up";
            EXPECT_EQ(op.font.size, 9);
        }
    }
    EXPECT_EQ(body_lines, (std::map<int, int>{{1, 67}, {2, 1}}));
    EXPECT_EQ(rec.jobs_ended(), 1);
    bool titled = false;
    for (const auto& op : rec.texts()) titled = titled || op.text == "COMPUTE PIPE SIZES - MAIN";
    EXPECT_TRUE(titled);
}

TEST_F(PipeSizingWindow, CloseUnloadsTheWindow) {
    PIPESIZ2& w = open_window(sample());
    w.Command3D11->click();
    EXPECT_FALSE(PIPESIZ2::loaded());
    EXPECT_FALSE(pz::PIPESIZ2_LOADED);
}

}  // namespace

namespace {

// The window names the system of its listing, clears it when another system is chosen and closes
// when another project opens.
TEST_F(PipeSizingWindow, TheListingFollowsTheCurrentSystemAndClosesWithTheProject) {
    PIPESIZ2& w = open_window(sample());
    EXPECT_EQ(w.windowTitle().toStdString(), "Calculate Pipe Sizes");
    w.Command3D12->click();
    EXPECT_EQ(w.windowTitle().toStdString(), "Calculate Pipe Sizes - MAIN");
    ASSERT_GT(w.List2->count(), 0);
    pz::MDIForm1& main = pz::MDIForm1::instance();
    main.Combo1->set_list_index(main.Combo1->findText("DITCH"));
    ASSERT_EQ(main.current_system(), "DITCH");
    EXPECT_EQ(w.List2->count(), 0);
    EXPECT_EQ(w.windowTitle().toStdString(), "Calculate Pipe Sizes");

    const std::string other = dir->file("other.mdb");
    fs::copy_file(dir->file("sample.mdb"), other);
    services->file_dialog.choose(other);
    main.FILE_OPEN_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PIPESIZ2::loaded());
}

}  // namespace
