// The import wizard and its link window offscreen, driven through their handlers with scripted
// boxes and dialogs: the five pages, set-ups added, saved, restored and deleted, structure and
// pipe links, a node file and a reach file imported into a new system that then computes, the
// printed results, and bad input leaving the project byte-identical. Pictures of the pages and of
// the link window go to build-test/screens/.
#include "import/windows/IPORTGP2.h"
#include "import/windows/IPORTGPK.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/calc_hydraulics.h"
#include "hydraulics/engine/intensity.h"
#include "hydraulics/engine/storm_services.h"
#include "platform/forms/spin_button.h"
#include "platform/forms/twips.h"
#include "platform/grid/plain_grid.h"
#include "platform/printer/recording_printer.h"
#include "shell/shell_fixture.h"
#include "support/caption_check.h"
#include "support/recording_reporter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <functional>

using pz_test::screens_folder;

namespace {

using pz::IPORTGP2;
using pz::IPORTGPK;

std::string fixture(const std::string& name) {
    const char* source = std::getenv("PZ_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/data/import/" + name;
}

// Shows the window, checks its captions, saves its picture.
void look_at(QWidget& window, const std::string& name) {
    window.show();
    QApplication::processEvents();
    pz_test::expect_no_cut_captions(window, name);
    ASSERT_TRUE(window.grab().save(QString::fromStdString(screens_folder() + "/" + name + ".png"), "PNG"));
}

void choose(forms::ComboBox& combo, const std::string& text) {
    const int i = combo.findText(QString::fromStdString(text));
    ASSERT_GE(i, 0) << text;
    combo.set_list_index(i);
}

class WizardTest : public pz_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        pz::reset_intensity_state();
        auto p = std::make_unique<prn::RecordingPrinter>();
        printer = p.get();
        prn::set_printer(std::move(p));
        pz::register_IPORTGPK();
    }
    void TearDown() override {
        IPORTGP2::unload();
        IPORTGPK::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prn::set_printer(nullptr);
        pz::reset_intensity_state();
        ShellTest::TearDown();
    }

    // A copy of the sample project with the system NEW (its outfall OUT-9 and its storm data as
    // MAIN's), opened in the main window on MAIN.
    pz::MDIForm1& open_sample() {
        path = sample_copy();
        {
            auto db = jet::Database::open(path);
            jet::Recordset main(db, jet::Source::table("T16").where("SYSTEM", "MAIN"));
            std::vector<std::pair<std::string, jet::Value>> row;
            for (const std::string& f : main.field_names()) {
                jet::Value v = main.field(f);
                if (!v.is_null()) row.emplace_back(f, v);
            }
            for (auto& [f, v] : row) {
                if (f == "SYSTEM") v = "NEW";
                if (f == "OUT_NODE") v = "OUT-9";
                if (f == "OUT_EL") v = 94.0;
                if (f == "OUT_TW") v = 90.0;
            }
            db->insert("T16", row);
            db->insert("T1", {{"SYSTEM", "NEW"}});
        }
        return window_with_project(path);
    }

    // Opens the wizard from the main window's menu; `script` works it while it runs.
    void with_wizard(const std::function<void(IPORTGPK&)>& script) {
        services->dialogs.on("IPORTGPK", [&](QDialog& d) {
            script(static_cast<IPORTGPK&>(d));
            return 0;
        });
        pz::MDIForm1::instance().importss_Click();
    }

    // Page 0 to page 3: the file loaded, the delimiter, every row listed.
    void to_columns_page(IPORTGPK& w, const std::string& file, int delimiter_option, bool pictures = false) {
        w.Text1->set_text(file);
        w.Command1_Click();
        if (pictures) look_at(w, "import_wizard_page0");
        w.Command3_Click();
        w.Option2[delimiter_option]->setChecked(true);
        if (pictures) look_at(w, "import_wizard_page1");
        w.Command3_Click();
        w.Command7_Click();
        if (pictures) look_at(w, "import_wizard_page2");
        w.Command3_Click();
        ASSERT_EQ(w.current_page, 3);
    }

    void set_destinations(IPORTGPK& w, const std::vector<std::string>& destinations) {
        for (std::size_t k = 0; k < destinations.size(); ++k) choose(*w.Combo1[static_cast<int>(k) + 1], destinations[k]);
    }

    std::vector<std::string> link_titles;   // the link windows' captions, first to last

    // Links the column's descriptions in the link window: description -> catalogue name.
    void link(IPORTGPK& w, int column, const std::map<std::string, std::string>& links, const std::string& picture = {}) {
        services->dialogs.on("IPORTGP2", [&](QDialog& d) {
            auto& g = static_cast<IPORTGP2&>(d);
            for (int r = 1; r < g.Grid1->Rows(); ++r) {
                auto it = links.find(g.Grid1->text(r, 0));
                if (it == links.end()) continue;
                g.Grid1->set_Row(r);
                choose(*g.Combo1, it->second);
            }
            if (!picture.empty()) look_at(g, picture);
            link_titles.push_back(g.windowTitle().toStdString());
            g.Command1_Click();
            return 0;
        });
        w.Command5_Click(column);
    }

    pz::RunResult compute(const std::string& system, std::int16_t& failed) {
        pz::ProjectCursors& cursors = pz::MDIForm1::instance().cursors();
        cursors.select_system(system);
        pz::NodalArray nodal;
        pz::test::RecordingReporter reporter;
        pz::StormTabulationServices storm;
        pz::RunContext ctx{cursors, nodal, reporter};
        // The reaches come with their quantity lengths only (an imported reach's HYD_LENGTH is 0):
        // the run takes those.
        ctx.window.Option3D7_0 = false;
        ctx.window.Check3D1 = true;
        ctx.window.Check3D2 = true;
        pz::CalcHydraulicsArguments args;
        args.SYSTEM_NAME = system;
        args.MAX_PASSES = 50;
        args.MIN_VELOCITY = 2.0f;
        args.NO_NEGATIVE_Q = -1;
        args.BACKWATER_OPTION = -1;
        const pz::RunResult result = pz::CALC_HYDRAULICS(ctx, storm, args);
        failed = args.RUN_FAILED;
        for (const auto& box : reporter.boxes) ADD_FAILURE() << "stop: " << box.text;
        return result;
    }

    jet::Value stored(const std::string& table, const std::string& name, const std::string& field) {
        jet::Recordset rs(pz::MDIForm1::instance().cursors().db, jet::Source::table(table).where("NAME", name));
        return rs.field(field);
    }

    std::string path;
    prn::RecordingPrinter* printer = nullptr;
};

// A name typed in the system selector and never settled (the focus went straight to the menu) is
// no system: the import's destination starts at the current system.
TEST_F(WizardTest, TheDestinationStartsAtTheCurrentSystemNotAnUnsettledTypedName) {
    pz::MDIForm1& main = open_sample();
    main.Combo1->lineEdit()->setText("DITCH");
    with_wizard([&](IPORTGPK& w) { EXPECT_EQ(w.Combo3->text(), "MAIN"); });
    EXPECT_EQ(main.current_system(), "MAIN");
}

const std::vector<std::string> NODE_DESTINATIONS = {"Node: Name", "Node: Structure", "Node: Station", "Node: Offset",
                                                    "Node: Inlet Elevation", "Node: Area 1", "Node: Area 1 C value",
                                                    "Node: Initial Tc", "Node: Baseline Name"};
const std::vector<std::string> REACH_DESTINATIONS = {"Reach: Name", "Reach: From Node", "Reach: To Node",
                                                     "Reach: From Invert Elev.", "Reach: To Invert Elev.", "Reach: Pipe",
                                                     "Reach: Number of Barrels", "Reach: Length (quantity)"};

TEST_F(WizardTest, TheMenuCommandIsEnabledAndTheWizardStartsOnPageZero) {
    pz::MDIForm1& main = open_sample();
    EXPECT_TRUE(main.importss->isEnabled());
    with_wizard([&](IPORTGPK& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "Import Storm Sewer System - Page 0");
        EXPECT_EQ(w.Combo2->text(), "<new>");
        EXPECT_EQ(w.Command13->text().toStdString(), "Save setup in '<new>'");
        EXPECT_EQ(w.Combo3->text(), "MAIN");
        std::vector<std::string> systems;
        for (int i = 0; i < w.Combo3->list_count(); ++i) systems.push_back(w.Combo3->list(i));
        EXPECT_EQ(systems, (std::vector<std::string>{"MAIN", "DITCH", "NEW"}));
        EXPECT_EQ(w.Combo1[1]->list_count(), 31);
        EXPECT_EQ(w.Combo1[1]->text(), "<none>");
        EXPECT_FALSE(w.Combo1[1]->isVisibleTo(&w));
        EXPECT_FALSE(w.Command6[1]->isEnabled());
        EXPECT_EQ(w.Text3->text(), "1");
        EXPECT_TRUE(w.Option2[4]->isChecked());
        EXPECT_TRUE(w.Option1[1]->isChecked());
        EXPECT_EQ(w.Text4->text(), "015");
        w.Command4_Click();
        EXPECT_EQ(w.current_page, 0) << "Back on page 0 does nothing";
        w.Command3_Click();   // an empty preview: the line list is empty
        w.Command3_Click();   // leaving page 1 without lines is refused
        EXPECT_EQ(w.current_page, 1);
        EXPECT_TRUE(w.Command6[1]->isEnabled());
        w.Command4_Click();
        EXPECT_EQ(w.windowTitle().toStdString(), "Import Storm Sewer System - Page 0");
        EXPECT_TRUE(w.Command6[1]->isEnabled());
    });
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().request.text,
              "There are no lines to import. Load a file, or choose a start row within it.");
}

TEST_F(WizardTest, TheSpinButtonStepsTheStartRowWithinThePreview) {
    open_sample();
    with_wizard([&](IPORTGPK& w) {
        w.Text1->set_text(fixture("reaches.txt"));   // 5 lines
        w.Command1_Click();
        ASSERT_EQ(w.List1->count(), 5);
        struct Step { const char* from; bool up; const char* to; };
        for (const Step& s : {Step{"1", false, "1"}, Step{"0", false, "1"}, Step{"-3", false, "1"}, Step{"7", false, "6"},
                              Step{"4", true, "5"}, Step{"5", true, "6"}, Step{"6", true, "6"}, Step{"25", true, "6"},
                              Step{"x", true, "1"}, Step{"2.5", true, "3.5"}}) {
            w.Text3->set_text(s.from);
            if (s.up) emit w.SpinButton1->SpinUp();
            else emit w.SpinButton1->SpinDown();
            EXPECT_EQ(w.Text3->text(), s.to) << s.from << (s.up ? " up" : " down");
        }
    });
}

TEST_F(WizardTest, AStartRowOrExcludedRowNoRowCanHaveIsRefusedOnItsPage) {
    open_sample();
    with_wizard([&](IPORTGPK& w) {
        w.Text1->set_text(fixture("reaches.txt"));
        w.Command1_Click();
        w.Text3->set_text("1e300");
        w.Command3_Click();
        EXPECT_EQ(w.current_page, 0);
        EXPECT_EQ(boxes().back().request.text,
                  "The start row '1e300' is not a row of the file.\rEnter a row number from 1 to 2147483647.");
        w.Text3->set_text("1");
        w.Command3_Click();
        w.Option2[0]->setChecked(true);
        w.Command3_Click();
        ASSERT_EQ(w.current_page, 2);
        w.Text7->set_text("9223372036854775808");
        w.Command7_Click();
        EXPECT_EQ(w.Text6->text(), "");
        EXPECT_EQ(boxes().back().request.text, "The row to exclude '9223372036854775808' is not a row number.\rEnter a "
                                               "row number from 1 to 2147483647, or leave it empty.");
        w.Text7->set_text("2");
        w.Command7_Click();
        EXPECT_EQ(w.Text6->text(), "1,3-4");
    });
}

TEST_F(WizardTest, FiveOffscreenPagesImportNodesAndReachesIntoANewSystemThatComputes) {
    pz::MDIForm1& main = open_sample();
    choose(*main.Combo1, "NEW");   // the new system is the current one, as after its creation
    std::vector<bool> drawings;    // each import into it draws it at once, fitted
    pz::shell_hooks().DRAW_DIAGRAM = [&drawings](bool fit) { drawings.push_back(fit); };
    // Nodes.
    with_wizard([&](IPORTGPK& w) {
        to_columns_page(w, fixture("nodes.csv"), 3, true);
        EXPECT_EQ(w.List1->count(), 9) << "the last line without a line end is kept";
        EXPECT_EQ(w.column_count, 9);
        EXPECT_EQ(w.Label7[1]->text().toStdString(), "NAME") << "the byte-order mark is gone";
        EXPECT_EQ(w.Text6->text(), "1-8");
        EXPECT_EQ(w.Grid1->text(1, 2), "INLET, TYPE C");
        // No set-up yet: the selector is empty, Save hidden.
        EXPECT_EQ(w.Combo2->list_count(), 0);
        EXPECT_FALSE(w.Command13->isVisibleTo(&w));
        services->input_box.answer("Survey");
        w.Command11_Click();
        EXPECT_EQ(w.Combo2->text(), "Survey");
        EXPECT_TRUE(w.Combo1[1]->isEnabled());
        set_destinations(w, NODE_DESTINATIONS);
        EXPECT_TRUE(w.Command5[2]->isVisibleTo(&w)) << "Link beside Node: Structure";
        EXPECT_FALSE(w.Command5[3]->isVisibleTo(&w));
        w.Command13_Click();
        EXPECT_EQ(w.Label16->text().toStdString(), "Setup 'Survey' updated!");
        EXPECT_TRUE(w.Timer1->isActive());
        link(w, 2, {{"INLET, TYPE C", "CI-E"}, {"MH", "MH-E"}}, "import_link_window");
        EXPECT_EQ(link_titles.back(), "Link Import Structures to Pymo Structures");
        EXPECT_EQ(w.Label8->text().toStdString(), " 2");
        EXPECT_EQ(w.Label16->text().toStdString(), "Setup 'Survey' updated");
        look_at(w, "import_wizard_page3");
        w.Command3_Click();
        EXPECT_TRUE(w.Option4[0]->isChecked()) << "nine node columns";
        choose(*w.Combo3, "NEW");
        choose(*w.Combo4, "MH-E");
        w.Command8_Click();
        EXPECT_EQ(drawings, std::vector<bool>{true});
        look_at(w, "import_wizard_page4");
        const std::vector<std::string> log = list_lines(*w.List3);
        ASSERT_EQ(log.size(), 19u);
        EXPECT_EQ(log[0], "Node: N1 - New node created in System: NEW");
        EXPECT_EQ(log[9], "Node: N3 - Row 3, Area 1: the cell is blank; 0 was imported and locked.");
        EXPECT_EQ(log[14], "Node: CI-1 is currently in System:MAIN. Record will NOT be updated.");
        EXPECT_EQ(log[17], "Node: N4 - Import Structure link 'Unknown' could not be found. Structure will be set to default 'MH-E'");
        w.Command9_Click();
        w.Timer1_Timer();
        EXPECT_EQ(w.Label16->text().toStdString(), "");
        EXPECT_FALSE(w.Timer1->isActive());
        w.Command6_Click(1);
    });
    EXPECT_EQ(printer->jobs_ended(), 1);
    int titles = 0;
    for (const auto& op : printer->texts()) titles += op.text == "IMPORT RESULTS";
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(stored("NODE", "N1", "STRUCT_NAME").as_string(), "CI-E");
    EXPECT_EQ(stored("NODE", "N3", "STRUCT_NAME").as_string(), "MH-E");

    // Reaches, with a set-up of their own; the node set-up is the default until then.
    with_wizard([&](IPORTGPK& w) {
        to_columns_page(w, fixture("reaches.txt"), 0);
        EXPECT_EQ(w.Combo2->text(), "Survey");
        services->input_box.answer("Pipes");
        w.Command11_Click();
        set_destinations(w, REACH_DESTINATIONS);
        w.Command13_Click();
        link(w, 6, {{"15 RCP", "RCP15"}, {"18 RCP", "RCP18"}, {"24 in", "RCP24"}});
        EXPECT_EQ(link_titles.back(), "Link Import Pipes to Pymo Pipes");
        w.Command3_Click();
        EXPECT_TRUE(w.Option4[1]->isChecked());
        choose(*w.Combo3, "NEW");
        choose(*w.Combo5, "RCP18");
        w.Command8_Click();
        EXPECT_EQ(drawings, (std::vector<bool>{true, true}));
        const std::vector<std::string> log = list_lines(*w.List3);
        ASSERT_EQ(log.size(), 9u);
        EXPECT_EQ(log[7], "Reach: N4 - Import Pipe link 'DELETED' could not be found. Pipe will be set to default 'RCP18'");
    });
    EXPECT_EQ(stored("REACH", "N3", "PIPE_NAME").as_string(), "RCP24");
    EXPECT_EQ(stored("REACH", "N4", "PIPE_NAME").as_string(), "RCP18");

    std::int16_t failed = 0;
    compute("NEW", failed);
    EXPECT_EQ(failed, 0);
    jet::Recordset t60(pz::MDIForm1::instance().cursors().db, jet::Source::table("T60").where("SYSTEM", "NEW"));
    EXPECT_EQ(t60.record_count(), 4) << "one results row per imported reach";
}

TEST_F(WizardTest, SetUpsAreRestoredByHeadingAndDeleted) {
    open_sample();
    with_wizard([&](IPORTGPK& w) {
        to_columns_page(w, fixture("nodes.csv"), 3);
        services->input_box.answer("Survey");
        w.Command11_Click();
        set_destinations(w, {"Node: Name", "Node: Structure"});
        w.Command13_Click();
        w.Command3_Click();
    });
    with_wizard([&](IPORTGPK& w) {
        to_columns_page(w, fixture("nodes.csv"), 3);
        EXPECT_EQ(w.Combo2->text(), "Survey") << "the default set-up is selected";
        EXPECT_EQ(w.Combo1[1]->text(), "Node: Name");
        EXPECT_EQ(w.Combo1[2]->text(), "Node: Structure");
        EXPECT_EQ(w.Combo1[3]->text(), "<none>");
        // A typed set-up name that is not in the list is refused by Save and Delete.
        w.Combo2->set_text("Typed");
        w.Command13_Click();
        w.Command10_Click();
        EXPECT_EQ(boxes().back().request.text, "Setup 'Typed' is not in the list.\rChoose a setup from the list, or Add one.");
        choose(*w.Combo2, "Survey");
        services->message_box.answer(forms::Answer::No);
        w.Command10_Click();
        EXPECT_EQ(boxes().back().request.text, " 0 records deleted.");
        services->message_box.answer(forms::Answer::Yes);
        w.Command10_Click();
        EXPECT_EQ(boxes()[boxes().size() - 2].request.text, "Delete Import Setup 'Survey'?");
        EXPECT_EQ(boxes()[boxes().size() - 2].request.title, "DELETE");
        EXPECT_EQ(boxes().back().request.text, " 3 records deleted.");
        EXPECT_EQ(w.Combo2->list_count(), 0);
        EXPECT_FALSE(w.Combo1[1]->isEnabled());
        w.Combo2->set_text("<new>");
        w.Command10_Click();
        EXPECT_EQ(boxes().back().request.text, "<new> cannot be deleted");
    });
}

TEST_F(WizardTest, BadInputGetsAMessageAndLeavesTheProjectByteIdentical) {
    open_sample();
    const std::string before = pz::test::read_file_bytes(path);
    const std::string bad_barrels = dir->file("barrels.csv");
    std::ofstream(bad_barrels) << "NAME,BARRELS,\nR1,1,\nR2,99999,\n";
    std::string unreadable = dir->file("locked.txt");
    with_wizard([&](IPORTGPK& w) {
        struct Case { std::string file, message; };
        for (const Case& c : {Case{dir->file("missing.txt"), "The file '" + dir->file("missing.txt") + "' could not be found."},
                              Case{dir->path(), "The file '" + dir->path() + "' could not be read."},
                              Case{fixture("binary.dat"), "The file '" + fixture("binary.dat") + "' is not a text file and cannot be imported."}}) {
            w.Text1->set_text(c.file);
            w.Command1_Click();
            EXPECT_EQ(boxes().back().request.text, c.message);
            EXPECT_EQ(w.List1->count(), 0);
        }
        // An empty file loads no line, and the delimiter page refuses to go on.
        w.Text1->set_text(fixture("empty.txt"));
        w.Command1_Click();
        w.Command3_Click();
        w.Command3_Click();
        EXPECT_EQ(w.current_page, 1);
        w.Command4_Click();
        w.Command4_Click();
        // A heading line without the chosen delimiter is refused too.
        w.Text1->set_text(fixture("reaches.txt"));
        w.Command1_Click();
        w.Command3_Click();
        w.Option2[3]->setChecked(true);
        w.Command3_Click();
        EXPECT_EQ(w.current_page, 1);
    });
    EXPECT_EQ(boxes().back().request.text, "The heading line holds no delimiter of the chosen kind.\rChoose the delimiter that the file uses.");
    EXPECT_EQ(pz::test::read_file_bytes(path), before);

    // An apostrophe in a set-up name is refused; a failure in the middle of a run keeps nothing.
    with_wizard([&](IPORTGPK& w) {
        to_columns_page(w, bad_barrels, 3);
        services->input_box.answer("Bob's");
        w.Command11_Click();
        EXPECT_EQ(boxes().back().request.text, "A setup name cannot hold quote marks (' or \"). Try again.");
        EXPECT_EQ(w.Combo2->list_count(), 0);
    });
    EXPECT_EQ(pz::test::read_file_bytes(path), before);
    with_wizard([&](IPORTGPK& w) {
        to_columns_page(w, bad_barrels, 3);
        w.Combo1[1]->setEnabled(true);
        set_destinations(w, {"Reach: Name", "Reach: Number of Barrels"});
        w.Command3_Click();
        choose(*w.Combo3, "NEW");
        const std::string just_before = pz::test::read_file_bytes(path);
        w.Command8_Click();
        EXPECT_EQ(boxes().back().request.title, "ERROR");
        EXPECT_EQ(boxes().back().request.text.rfind("The import stopped at row 2 (reach R2): ", 0), 0u);
        EXPECT_EQ(w.List3->count(), 0);
        EXPECT_EQ(pz::test::read_file_bytes(path), just_before);
    });
    jet::Recordset reaches(pz::MDIForm1::instance().cursors().db, jet::Source::table("REACH").where("SYSTEM", "NEW"));
    EXPECT_EQ(reaches.record_count(), 0);
}

TEST_F(WizardTest, BrowseLoadsTheChosenFileAndCancelChangesNothing) {
    open_sample();
    with_wizard([&](IPORTGPK& w) {
        w.Text1->set_text("old.txt");
        services->file_dialog.cancel();
        w.Command2_Click();
        EXPECT_EQ(w.Text1->text(), "old.txt");
        EXPECT_EQ(w.List1->count(), 0);
        const auto& request = services->file_dialog.requests().back();
        EXPECT_EQ(request.filter, "Text Files(*.txt)|*.txt|Comma Delimitted Files (*.csv)|*.csv|All Files (*.*)|*.*|");
        EXPECT_EQ(request.file_name, "*.txt");
        services->file_dialog.choose(fixture("reaches.txt"));
        w.Command2_Click();
        EXPECT_EQ(w.Text1->text(), fixture("reaches.txt"));
        EXPECT_EQ(w.List1->count(), 5);
        EXPECT_EQ(w.SSFrame3->title().toStdString(), "Preview of file " + fixture("reaches.txt"));
    });
}

TEST_F(WizardTest, TheQuoteWarningComesOncePerLoad) {
    open_sample();
    with_wizard([&](IPORTGPK& w) {
        w.Text1->set_text(fixture("nodes.csv"));
        w.Command1_Click();
        w.Command1_Click();
        int warnings = 0;
        for (const auto& b : boxes())
            if (b.request.text.rfind("Quote marks, single(') or double (\") cannot be imported.", 0) == 0) {
                ++warnings;
                EXPECT_TRUE(b.after_beep);
                EXPECT_EQ(b.request.icon, forms::Icon::None);
            }
        EXPECT_EQ(warnings, 2);
        EXPECT_EQ(w.List1->text(1), "N1,INLET, TYPE C,10+00.00 RT,12.5 ft,101.50,0.50,0.90,10,CL,");
    });
}

TEST_F(WizardTest, ColumnPageFollowsTheColumnCount) {
    open_sample();
    const std::string wide = dir->file("wide.csv");
    auto write_columns = [&](int c) {
        std::string heading;
        for (int k = 1; k <= c; ++k) heading += "H" + std::to_string(k) + ",";
        std::ofstream(wide) << heading << "\nA,B,\n";
    };
    struct Case { int columns; int left, top; bool right_headings; };
    for (const Case& c : {Case{16, 5460, 2160, false}, Case{17, 7320, 2880, true}, Case{30, 7320, 7560, true},
                          Case{31, 7680, 720, true}, Case{40, 7680, 720, true}}) {
        write_columns(c.columns);
        with_wizard([&](IPORTGPK& w) {
            to_columns_page(w, wide, 3);
            EXPECT_EQ(w.column_count, std::min(c.columns, 32));
            EXPECT_EQ(w.Command13->geometry().topLeft(), forms::twips_rect(c.left, c.top, 0, 0).topLeft()) << c.columns;
            EXPECT_EQ(w.Label10[1]->isVisibleTo(&w), c.right_headings);
            EXPECT_TRUE(w.Combo1[std::min(c.columns, 32)]->isVisibleTo(&w));
            if (c.columns < 32) {
                EXPECT_FALSE(w.Combo1[c.columns + 1]->isVisibleTo(&w));
            }
            EXPECT_EQ(w.Grid1->Cols(), std::min(c.columns, 32) + 1);
        });
    }
    EXPECT_EQ(boxes().back().request.text, "The import data has 40 columns.\rThis import routine has a limit of 32 columns.\rAll columns past the 32nd will be ignored.");
    // A heading line that does not end with its delimiter: the wizard says its last field is ignored.
    std::ofstream(wide) << "NAME,STATION\nN1,1+00\n";
    with_wizard([&](IPORTGPK& w) { to_columns_page(w, wide, 3); EXPECT_EQ(w.column_count, 1); });
    EXPECT_EQ(boxes().back().request.text, "The heading line does not end with a delimiter.\rIts last field, column 2 "
                                           "'STATION', is not an import column: that field of every line will be ignored.");
}

TEST_F(WizardTest, LinkButtonsNodesOrReachesAndTheDefaultSetUp) {
    open_sample();
    with_wizard([&](IPORTGPK& w) {
        to_columns_page(w, fixture("nodes.csv"), 3);
        services->input_box.answer("Alpha");
        w.Command11_Click();
        services->input_box.answer("Beta");
        w.Command11_Click();
        choose(*w.Combo1[5], "Reach: Pipe");
        EXPECT_TRUE(w.Command5[5]->isVisibleTo(&w));
        choose(*w.Combo1[5], "<none>");
        EXPECT_FALSE(w.Command5[5]->isVisibleTo(&w));
        // Nine columns: four node destinations against <none> and a reach one: reaches.
        set_destinations(w, {"Node: Name", "Node: Station", "Node: Offset", "Node: Initial Tc", "<none>", "Reach: Pipe"});
        choose(*w.Combo2, "Alpha");
        w.Command3_Click();
        EXPECT_TRUE(w.Option4[1]->isChecked());
        w.Command4_Click();
        set_destinations(w, {"Node: Name", "Node: Station", "Node: Offset", "Node: Inlet Elevation", "Node: Area 1",
                             "<none>"});
        w.Command3_Click();
        EXPECT_TRUE(w.Option4[0]->isChecked());
    });
    with_wizard([&](IPORTGPK& w) {
        to_columns_page(w, fixture("nodes.csv"), 3);
        EXPECT_EQ(w.Combo2->text(), "Alpha") << "the set-up left forward is the default";
        // A typed destination that is not in the list is refused.
        w.Combo1[2]->set_text("Node: Colour");
        w.Command13_Click();
        EXPECT_EQ(boxes().back().request.text,
                  "The destination 'Node: Colour' of column 2 (STRUCTURE) is not in the list.\rChoose a destination from the list.");
        // Links are kept under a set-up that exists.
        w.Combo2->set_text("Nobody");
        w.Command5_Click(12);
        EXPECT_EQ(boxes().back().request.text, "Setup 'Nobody' is not in the list.\rChoose a setup from the list, or Add one.");
        EXPECT_FALSE(IPORTGP2::loaded());
    });
}

TEST_F(WizardTest, TheLinkWindowShowsStoredLinksAndSavesOnlyLinkedRows) {
    open_sample();
    with_wizard([&](IPORTGPK& w) {
        to_columns_page(w, fixture("reaches.txt"), 0);
        services->input_box.answer("Pipes");
        w.Command11_Click();
        set_destinations(w, REACH_DESTINATIONS);
        link(w, 6, {{"15 RCP", "RCP15"}});
        services->dialogs.on("IPORTGP2", [&](QDialog& d) {
            auto& g = static_cast<IPORTGP2&>(d);
            EXPECT_EQ(g.windowTitle(), "Link Import Pipes to Pymo Pipes");
            EXPECT_EQ(g.Label5->text(), "Double click on a cell to select an Pymo pipe to link to.");
            EXPECT_EQ(g.Grid1->text(0, 0), "Import Pipe Name/Desc");
            EXPECT_EQ(g.Grid1->text(0, 1), "Pymo Pipe Name");
            EXPECT_EQ(g.Grid1->Rows(), 5);
            EXPECT_EQ(g.Grid1->text(1, 0), "15 RCP");
            EXPECT_EQ(g.Grid1->text(1, 1), "RCP15") << "the stored link";
            EXPECT_EQ(g.Grid1->text(2, 1), "< dbl click to select >");
            // The list opens at the pointer, 1475 twips to its left and 150 above when there is room.
            g.Grid1_MouseMove(3000, 900);
            g.Grid1_DblClick();
            EXPECT_TRUE(g.Combo1->isVisibleTo(&g));
            EXPECT_EQ(g.Combo1->geometry().topLeft(), forms::twips_rect(1525, 750, 0, 0).topLeft());
            g.Grid1_MouseMove(600, 100);
            g.Grid1_DblClick();
            EXPECT_EQ(g.Combo1->geometry().topLeft(), forms::twips_rect(600, 100, 0, 0).topLeft());
            g.Command1_Click();
            return 0;
        });
        w.Command5_Click(6);
        EXPECT_EQ(w.Label8->text().toStdString(), " 6");
    });
    jet::Recordset links(pz::MDIForm1::instance().cursors().db,
                         jet::Source::table("T177").where(jet::eq("SETUP_NAME", "Pipes") && jet::eq("TYPE", 3)));
    EXPECT_EQ(links.record_count(), 1) << "placeholders are not saved";
}

TEST_F(WizardTest, ResultsPrintSixtyOneLinesAPage) {
    open_sample();
    with_wizard([&](IPORTGPK& w) {
        w.List3->set_lines(62, [](std::size_t i) { return std::to_string(i + 1); });
        w.Command9_Click();
        EXPECT_EQ(w.List3->currentIndex().row(), 61);
    });
    std::vector<int> per_page(3);
    int titles = 0;
    for (const auto& op : printer->texts()) {
        if (op.text == "IMPORT RESULTS") ++titles;
        bool number = !op.text.empty() && op.text.find_first_not_of("0123456789") == std::string::npos;
        if (number && op.font.name == "ARIAL" && op.page <= 2) ++per_page[static_cast<std::size_t>(op.page)];
    }
    EXPECT_EQ(per_page[1], 61);
    EXPECT_EQ(per_page[2], 1);
    EXPECT_EQ(titles, 2);
    EXPECT_EQ(printer->jobs_ended(), 1);
}

}  // namespace
