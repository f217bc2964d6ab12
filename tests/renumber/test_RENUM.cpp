// The Renumber window, its Sort and Fill dialogs and the flow-order panel, driven headless through
// the main window's menu command with scripted dialogs and message boxes.
#include "renumber/windows/RENUM.h"

#include "diagram/windows/Diagi.h"
#include "diagram/windows/registration.h"
#include "editor/windows/EDIT_NR.h"
#include "editor/windows/registration.h"

#include "platform/forms/combo_box.h"
#include "platform/forms/list_box.h"
#include "platform/forms/mdi.h"
#include "platform/forms/scripted.h"
#include "platform/forms/twips.h"
#include "platform/grid/plain_grid.h"
#include "renumber/windows/renumfil.h"
#include "renumber/windows/renumsrt.h"
#include "shell/shell_fixture.h"
#include "support/caption_check.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace pz_test {
namespace {

using pz::renumber::RENUM;
using Answer = forms::Answer;

std::string screens() {
    const char* build = std::getenv("PZ_BUILD_DIR");
    const std::string folder = std::string(build ? build : ".") + "/screens";
    std::filesystem::create_directories(folder);
    return folder;
}

void picture(QWidget& w, const std::string& name) {
    w.grab().save(QString::fromStdString(screens() + "/renumber_" + name + ".png"), "PNG");
}

class RenumWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        pz::renumber::register_RENUM();
    }
    void TearDown() override {
        RENUM::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // Runs the menu command; `inside` acts on the open window (which then closes unless it did).
    void renumber(pz::MDIForm1& main, const std::function<void(RENUM&)>& inside) {
        services->dialogs.on("RENUM", [inside](QDialog& d) {
            auto& w = static_cast<RENUM&>(d);
            w.show();
            inside(w);
            return w.result();
        });
        main.renum_pd_Click();
    }
    std::vector<std::string> names(const std::string& table, const std::string& field, const std::string& system) {
        std::vector<std::string> out;
        jet::Recordset rs(pz::MDIForm1::instance().cursors().db, jet::Source::table(table).where("SYSTEM", system));
        for (; !rs.eof(); rs.move_next()) out.push_back(rs.field(field).as_string());
        return out;
    }
    static std::vector<std::string> column(RENUM& w, int col) {
        std::vector<std::string> out;
        for (int r = 1; r < w.Grid1->Rows(); ++r) out.push_back(w.Grid1->text(r, col));
        return out;
    }
    using V = std::vector<std::string>;
};

TEST_F(RenumWindow, ListsTheTableAndRenumbersAfterSortAndFill) {
    pz::MDIForm1& main = window_with_project(make_project());
    bool ran = false;
    renumber(main, [&](RENUM& w) {
        ran = true;
        EXPECT_EQ(w.windowTitle().toStdString(), "System Node/Reach Renumber");
        // T16 order: MAIN (outfall, M1), DRN (no nodes), EAST (outfall OUT1, E1, E2).
        EXPECT_EQ(column(w, 2), (V{"SS Outfall", "SS Node", "SS Outfall", "SS Node", "SS Node"}));
        EXPECT_EQ(column(w, 3), (V{"", "M1", "OUT1", "E1", "E2"}));
        EXPECT_EQ(column(w, 0), (V{"10", "20", "30", "40", "50"}));
        EXPECT_EQ(w.Label3->text().toStdString(), " 5");
        EXPECT_EQ(w.Label7->text().toStdString(), "5");
        pz_test::expect_no_cut_captions(w, "RENUM");
        picture(w, "RENUM_all_nodes");

        // Step 1: sort by System descending.
        services->dialogs.on("renumsrt", [](QDialog& d) {
            auto& s = static_cast<pz::renumber::renumsrt&>(d);
            s.show();
            pz_test::expect_no_cut_captions(s, "renumsrt");
            picture(s, "renumsrt");
            s.Combo1[1]->set_list_index(2);
            s.Option1[1]->setChecked(true);
            s.Command1_Click();
            return s.result();
        });
        w.Command2_Click();
        EXPECT_EQ(column(w, 1), (V{"MAIN", "MAIN", "EAST", "EAST", "EAST"}));
        EXPECT_EQ(column(w, 0), (V{" 10", " 20", " 30", " 40", " 50"}));

        // Step 2 from row 2: the empty outfall of MAIN keeps no name; then a name typed for it.
        w.Grid1->set_Row(2);
        services->dialogs.on("renumfil", [](QDialog& d) {
            auto& f = static_cast<pz::renumber::renumfil&>(d);
            f.show();
            EXPECT_EQ(f.Label5->text().toStdString(), "2");
            pz_test::expect_no_cut_captions(f, "renumfil");
            picture(f, "renumfil");
            f.Text11->setText("N-");
            f.Command1_Click();
            return f.result();
        });
        w.Command1_Click();
        EXPECT_EQ(column(w, 7), (V{"", "N-1", "N-2", "N-3", "N-4"}));
        EXPECT_EQ(column(w, 8), (V{"", "R-1", "R-2", "R-3", "R-4"}));

        // Step 4 refuses while MAIN's outfall has no name at all.
        w.Command5_Click();
        EXPECT_EQ(boxes().back().request.title, "DUPLICATE NODES");
        EXPECT_EQ(w.SSIndexTab1->currentIndex(), 1);
        EXPECT_EQ(w.List7->item(2)->text().toStdString(), "Duplicate Node: ");
        w.show();
        pz_test::expect_no_cut_captions(w, "RENUM Results");
        picture(w, "RENUM_results");

        w.Grid1->set_Row(1);
        w.Grid1->set_Col(7);
        for (char c : std::string("OUT-M")) w.Grid1_KeyPress(c);
        services->message_box.answer(Answer::Yes);
        w.Command5_Click();
    });
    ASSERT_TRUE(ran);
    EXPECT_FALSE(RENUM::loaded());
    EXPECT_EQ(boxes().back().request.text, "Renumbering done. These new names found nothing to rename and were not "
                                           "applied:\nLine 10: node '' of system 'MAIN' was not found; it keeps its name.\n"
                                           "Line 20: no reach leaves node 'M1' in system 'MAIN'; no reach takes the name 'R-1'.\n"
                                           "Line 30: no reach leaves node 'OUT1' in system 'EAST'; no reach takes the name 'R-2'.\n"
                                           "Line 50: no reach leaves node 'E2' in system 'EAST'; no reach takes the name 'R-4'.");
    EXPECT_EQ(names("NODE", "NAME", "EAST"), (V{"N-3", "N-4"}));
    EXPECT_EQ(names("REACH", "NODE1", "EAST"), (V{"N-3"}));
    EXPECT_EQ(names("REACH", "NAME", "EAST"), (V{"R-3"}));
    EXPECT_EQ(names("T16", "OUT_NODE", "EAST"), (V{"N-2"}));
    EXPECT_EQ(names("NODE", "NAME", "MAIN"), (V{"N-1"}));
    // The main window re-selected its current system.
    EXPECT_EQ(main.cursors().Data51.recordset().record_count(), 2);
}

TEST_F(RenumWindow, TheDiagramAndTheEditorCloseTheirPendingEditsWritten) {
    pz::register_editor();
    pz::register_diagram();
    const char* data = std::getenv("PZ_DATA_DIR");
    const std::string path = dir->file("sample.mdb");
    std::filesystem::copy_file(std::string(data ? data : "") + "/samples/sample.mdb", path);
    pz::MDIForm1& main = window_with_project(path);
    pz::EDIT_NR::set_visible(true);
    ASSERT_TRUE(pz::EDIT_NR::loaded());
    ASSERT_TRUE(pz::DIAGRAM_WINDOW_LOADED);
    services->file_dialog.choose("/tmp/site.bmp");
    pz::EDIT_NR::instance().Command1_Click();   // a pending outfall edit
    ASSERT_TRUE(pz::OUTFALL_RECORD_NEEDS_TO_BE_UPDATED);
    renumber(main, [&](RENUM& w) {
        EXPECT_FALSE(pz::EDIT_NR::loaded());
        EXPECT_FALSE(pz::Diagi::loaded());
        EXPECT_FALSE(pz::EDIT_NR_LOADED);
        EXPECT_FALSE(pz::DIAGRAM_WINDOW_LOADED);
        jet::Recordset rs(main.cursors().db, jet::Source::table("T16").where("SYSTEM", "MAIN"));
        EXPECT_EQ(rs.field("BACKGROUND_PICTURE").as_string(), "/tmp/site.bmp");
        // The diagram window went with its frame: no empty frame stays shown behind the window.
        for (QMdiSubWindow* frame : forms::mdi_area()->subWindowList())
            EXPECT_TRUE(frame->widget() != nullptr || !frame->isVisible()) << "an empty frame shown";
        w.Command6_Click();
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QMdiSubWindow* frame : forms::mdi_area()->subWindowList())
        EXPECT_NE(frame->widget(), nullptr) << "an empty frame stayed after renumbering was cancelled";
    pz::EDIT_NR::unload();
    pz::Diagi::unload();
}

TEST_F(RenumWindow, ARefusedRenamingKeepsTheWindowOpenAndChangesNothing) {
    pz::MDIForm1& main = window_with_project(make_project());
    main.cursors().db->update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"OUT_NODE", "OUTM"}});
    main.cursors().db->insert("REACH", {{"SYSTEM", "MAIN"}, {"NAME", "RX"}, {"NODE1", "M1"}, {"NODE2", "OUTM"}});
    renumber(main, [&](RENUM& w) {
        w.Grid1->set_text(4, 7, "E-1");
        w.Grid1->set_text(4, 8, "rx");   // the name of MAIN's reach
        services->message_box.answer(Answer::Yes);
        w.Command5_Click();
        EXPECT_EQ(boxes().back().request.text, "Renumbering will not be performed; no name was changed:\n"
                                               "Reach name 'rx' would be held 2 times (systems EAST, MAIN).");
        EXPECT_TRUE(boxes().back().after_beep);
        EXPECT_EQ(w.List7->item(0)->text().toStdString(), "Reach name 'rx' would be held 2 times (systems EAST, MAIN).");
        EXPECT_TRUE(RENUM::loaded());
        w.Command6_Click();
    });
    EXPECT_EQ(names("NODE", "NAME", "EAST"), (V{"E1", "E2"}));
    EXPECT_EQ(names("REACH", "NAME", "EAST"), (V{"E1"}));
}

TEST_F(RenumWindow, KeysEditOnlyTheLineAndNewNameCells) {
    pz::MDIForm1& main = window_with_project(make_project());
    renumber(main, [&](RENUM& w) {
        w.Grid1->set_Row(4);
        w.Grid1->set_Col(3);
        w.Grid1_KeyPress('x');
        EXPECT_EQ(w.Grid1->Text(), "E1");
        w.Grid1->set_Col(7);
        for (int key : {int('s'), int('-'), int('1'), int('2'), 8, 126, 200, int('}')}) w.Grid1_KeyPress(key);
        EXPECT_EQ(w.Grid1->Text(), "s-1}");
        w.Grid1_KeyPress(13);
        EXPECT_EQ(w.Grid1->Row(), 5);
        w.Grid1_KeyPress(13);
        EXPECT_EQ(w.Grid1->Row(), 5);
        EXPECT_EQ(w.Label7->text().toStdString(), "5");
        w.Command6_Click();
    });
    EXPECT_EQ(names("NODE", "NAME", "EAST"), (V{"E1", "E2"}));
}

TEST_F(RenumWindow, AnEmptySystemTableClosesTheWindowWithoutReselecting) {
    const std::string path = make_project();
    pz::MDIForm1& main = window_with_project(path);
    main.cursors().db->delete_where("T16", jet::Criteria());
    bool shown = false;
    renumber(main, [&](RENUM&) { shown = true; });
    EXPECT_FALSE(shown);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().request.text, "No records found. Renumber window will be closed.");
    EXPECT_TRUE(boxes().back().after_beep);
    // No re-selection: the cursors still hold the whole tables the window pointed them at.
    EXPECT_EQ(main.cursors().Data51.recordset().record_count(), 3);
}

TEST_F(RenumWindow, AnsweringNoChangesNothing) {
    pz::MDIForm1& main = window_with_project(make_project());
    main.cursors().db->update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"OUT_NODE", "OUTM"}});
    renumber(main, [&](RENUM& w) {
        w.Grid1->set_text(4, 7, "X1");
        services->message_box.answer(Answer::No);
        w.Command5_Click();
        EXPECT_EQ(boxes().back().request.title, "NODE AND REACH RENUMBERING");
        EXPECT_EQ(boxes().back().request.default_button, 2);
        EXPECT_TRUE(RENUM::loaded());
        w.Command6_Click();
    });
    EXPECT_EQ(names("NODE", "NAME", "EAST"), (V{"E1", "E2"}));
}

TEST_F(RenumWindow, FlowOrderPanelRenamesTheCurrentSystem) {
    pz::MDIForm1& main = window_with_project(make_project());
    main.cursors().db->insert("NODE", {{"SYSTEM", "EAST"}, {"NAME", "E0"}});
    main.cursors().db->insert("REACH", {{"SYSTEM", "EAST"}, {"NAME", "E0"}, {"NODE1", "E0"}, {"NODE2", "E1"}});
    main.cursors().db->insert("REACH", {{"SYSTEM", "EAST"}, {"NAME", "E2"}, {"NODE1", "E2"}, {"NODE2", "OUT1"}});
    renumber(main, [&](RENUM& w) {
        w.Command3D1_Click(4);   // Clear: the pool, sorted
        EXPECT_EQ(w.List1->list_count(), 3);
        EXPECT_EQ(w.List1->text(), "E0");
        w.Command3D2_Click();
        EXPECT_EQ(boxes().back().request.title, "INCOMPLETE LIST");
        w.List1->set_list_index(1);   // E1
        w.Command3D1_Click(0);
        EXPECT_EQ(w.List1->text(), "E0");
        w.Command3D1_Click(3);   // Add All: E1, E2, E0 in the cursor's order
        ASSERT_EQ(w.List2->count(), 3);
        w.List2->setCurrentRow(2);
        w.Command3D1_Click(1);   // Up: E0 before E2
        EXPECT_EQ(w.List2->item(1)->text().toStdString(), "E0");
        EXPECT_EQ(w.List3->item(1)->text().toStdString(), "E0");
        services->message_box.answer(Answer::Ok);
        w.Command3D2_Click();
    });
    EXPECT_FALSE(RENUM::loaded());
    EXPECT_EQ(boxes()[boxes().size() - 2].request.text,
              "New node range will be S-1 to S-3. Proceed with node and reach renumbering.");
    EXPECT_EQ(boxes().back().request.text, "Renumbering complete.");
    EXPECT_EQ(names("NODE", "NAME", "EAST"), (V{"S-1", "S-3", "S-2"}));
    EXPECT_EQ(names("T16", "OUT_NODE", "EAST"), (V{"OUT1"}));
}

// A name typed in the system selector and never settled (the focus went straight to the menu) is
// no system: the window works on the current system, which stays current after it.
TEST_F(RenumWindow, ATypedSystemNameNeverSettledIsNotRenumbered) {
    for (const std::string typed : {"EASTb", "MAIN"}) {
        SCOPED_TRACE(typed);
        pz::MDIForm1& main = window_with_project(make_project(typed + ".mdb"));
        ASSERT_EQ(main.current_system(), "EAST");
        main.Combo1->lineEdit()->setText(QString::fromStdString(typed));
        renumber(main, [&](RENUM& w) {
            w.Command3D1_Click(4);   // Clear: the pool holds the current system's nodes
            EXPECT_EQ(entries(*w.List1), (V{"E1", "E2"}));
        });
        EXPECT_EQ(main.current_system(), "EAST");
        EXPECT_EQ(main.Combo1->text(), "EAST");
        RENUM::unload();
        pz::MDIForm1::unload();
        flush_deletes();
    }
}

TEST_F(RenumWindow, AFlowOrderNameConflictKeepsTheWindowOpenOnTheCurrentSystem) {
    pz::MDIForm1& main = window_with_project(make_project());
    main.cursors().db->insert("REACH", {{"SYSTEM", "EAST"}, {"NAME", "E2"}, {"NODE1", "E2"}, {"NODE2", "OUT1"}});
    main.cursors().db->update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"OUT_NODE", "OUTM"}});
    renumber(main, [&](RENUM& w) {
        w.Text2->setText("M");
        w.Command3D1_Click(3);
        services->message_box.answer(Answer::Ok);
        w.Command3D2_Click();
        EXPECT_EQ(boxes().back().request.title, "DUPLICATE NODE NAME");
        EXPECT_EQ(boxes().back().request.text, "Node 'M1' is assigned to system 'MAIN'.");
        EXPECT_TRUE(RENUM::loaded());
        EXPECT_EQ(main.cursors().Data51.recordset().record_count(), 2);
        // Step 4 afterwards sees the whole tables again.
        w.Grid1->set_text(2, 7, "M-9");
        services->message_box.answer(Answer::Yes);
        w.Command5_Click();
    });
    EXPECT_EQ(names("NODE", "NAME", "MAIN"), (V{"M-9"}));
}

// Made wider and higher than its fixed size (a window manager that ignores it, or none), the window
// shows no hand-over label, the flow-order panel's controls lie apart and right of the client area,
// and the prefix typed into the box the user sees under "New Prefixes" / "Nodes" names the nodes.
TEST_F(RenumWindow, WidenedItShowsNoHiddenControlAndThePrefixTypedWhereItIsSeenIsUsed) {
    pz::MDIForm1& main = window_with_project(make_project());
    main.cursors().db->insert("NODE", {{"SYSTEM", "EAST"}, {"NAME", "E0"}});
    main.cursors().db->insert("REACH", {{"SYSTEM", "EAST"}, {"NAME", "E0"}, {"NODE1", "E0"}, {"NODE2", "E1"}});
    main.cursors().db->insert("REACH", {{"SYSTEM", "EAST"}, {"NAME", "E2"}, {"NODE1", "E2"}, {"NODE2", "OUT1"}});
    renumber(main, [&](RENUM& w) {
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w.resize(1300, 500);
        picture(w, "widened");
        for (QWidget* hidden : {static_cast<QWidget*>(w.Frame1), static_cast<QWidget*>(w.SORT_COL[1]),
                                static_cast<QWidget*>(w.ASCC[2]), static_cast<QWidget*>(w.Label8),
                                static_cast<QWidget*>(w.Label10)})
            EXPECT_FALSE(hidden->isVisibleTo(&w)) << hidden->objectName().toStdString();

        std::vector<QWidget*> panel = {w.Panel3D5, w.List1, w.List2, w.List3, w.Panel3D6, w.Panel3D4,
                                       w.Command3D2, w.Command3D3};
        for (const auto& [i, label] : w.Label1) panel.push_back(label);
        for (const auto& [i, button] : w.Command3D1) panel.push_back(button);
        const int client_width = forms::to_pixels(10650);
        for (std::size_t a = 0; a < panel.size(); ++a) {
            EXPECT_GE(panel[a]->x(), client_width) << "control " << a << " lies in the client area";
            EXPECT_TRUE(panel[a]->isVisibleTo(&w));
            for (std::size_t b = a + 1; b < panel.size(); ++b)
                EXPECT_FALSE(panel[a]->geometry().intersects(panel[b]->geometry()))
                    << panel[a]->objectName().toStdString() << a << " overlaps " << b;
        }

        // The node prefix box as the user finds it: the widget at its place, cleared and typed into.
        const QPoint at = w.Text2->mapTo(&w, w.Text2->rect().center());
        QWidget* seen = w.childAt(at);
        ASSERT_EQ(seen, w.Text2);
        seen->setFocus();
        QKeyEvent select_all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(seen, &select_all);
        for (const char* key : {"N", "-"}) {
            QKeyEvent press(QEvent::KeyPress, key[0] == 'N' ? Qt::Key_N : Qt::Key_Minus, Qt::NoModifier, key);
            QApplication::sendEvent(seen, &press);
        }
        w.Command3D1_Click(4);   // Clear
        w.Command3D1_Click(3);   // Add All
        services->message_box.answer(Answer::Ok);
        w.Command3D2_Click();
    });
    EXPECT_EQ(boxes()[boxes().size() - 2].request.text,
              "New node range will be N-1 to N-3. Proceed with node and reach renumbering.");
    V renamed = names("NODE", "NAME", "EAST");
    std::sort(renamed.begin(), renamed.end());
    EXPECT_EQ(renamed, (V{"N-1", "N-2", "N-3"}));
}

}  // namespace
}  // namespace pz_test
