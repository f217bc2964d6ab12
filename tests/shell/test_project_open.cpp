// Opening a project through the window (scripted file dialog, recent files), the system change
// Combo1_Click, the guards of the computation commands with a project open, and files that are not
// projects.
#include "shell_fixture.h"

#include "database/engine/project_open.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/jet/jet.h"
#include "support/ordinary_user.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using pz_test::ShellTest;

namespace {

std::string current_system_in_file(const std::string& path) {
    auto db = jet::Database::open(path);
    jet::Recordset rs(db, jet::Source::table("T0"));
    return rs.field("CURRENT_SYSTEM").to_string();
}

}  // namespace

TEST_F(ShellTest, OpeningAProjectThroughTheFileDialog) {
    record_service_hooks();
    fill_window_hooks();
    std::string path = make_project();
    pz::MDIForm1& w = window_with_project(path);

    ASSERT_EQ(services->file_dialog.requests().size(), 1u);
    EXPECT_EQ(services->file_dialog.requests()[0].filter, "Pymo Database (*.mdb)|*.mdb|All files (*.*)|*.*");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(w.windowTitle().toStdString(), "Pymo Zq v3 - " + path + " (English)");
    EXPECT_EQ(pz::CURRENT_DATABASE, path);
    EXPECT_FALSE(pz::METRIC_UNITS);
    // The selector lists the storm sewer systems (not the drain) and shows T0's current system.
    ASSERT_EQ(w.Combo1->list_count(), 2);
    EXPECT_EQ(w.Combo1->list(0), "MAIN");
    EXPECT_EQ(w.Combo1->list(1), "EAST");
    EXPECT_EQ(w.Combo1->text(), "EAST");
    EXPECT_EQ(w.current_system(), "EAST");
    EXPECT_EQ(w.Data51.recordset().record_count(), 2);
    EXPECT_EQ(w.Data52.recordset().record_count(), 1);
    EXPECT_EQ(w.Data16.recordset().field("SYSTEM").to_string(), "EAST");
    // Menus, tool buttons and both selectors are enabled; Step 1 stays disabled.
    EXPECT_TRUE(w.project_open());
    EXPECT_TRUE(w.Project_Pulldown->isEnabled());
    EXPECT_TRUE(w.Edit_pulldown->menuAction()->isEnabled());
    EXPECT_TRUE(w.Util_menu->menuAction()->isEnabled());
    EXPECT_TRUE(w.tableedit->isEnabled());
    EXPECT_TRUE(w.Combo1->isEnabled());
    EXPECT_TRUE(w.Combo2->isEnabled());
    EXPECT_TRUE(w.Command3[1]->isEnabled());
    EXPECT_TRUE(w.Command7[1]->isEnabled());
    EXPECT_FALSE(w.Compute_reports_1->isEnabled());
    // The recent list is rewritten with the project first, and read back into the menu.
    EXPECT_NE(settings_file().find("RECENTFILE1=" + path + "\r\n"), std::string::npos) << settings_file();
    EXPECT_EQ(w.recent_caption(1), "1 " + path);
    // The system change ran with the editor and the diagram, and the opening finished with them.
    const std::vector<std::string> expected = {
        "SHOW_DIAGRAM_WINDOW", "EDIT_NR hide", "SHOW_DIAGRAM_HINT", "EDIT_NR_DISPLAY_NODE_RECORD",
        "EDIT_NR_DISPLAY_REACH_RECORD", "EDIT_NR_DISPLAY_OUTFALL_RECORD", "EDIT_NR_UPDATE_PENDING_RECORDS",
        "DRAW_DIAGRAM fit", "EDIT_NR hide", "SHOW_DIAGRAM_HINT",
        "LOAD_CATALOGUE_NAME_LISTS", "SHOW_DIAGRAM_WINDOW", "EDIT_NR_DISPLAY_NODE_RECORD", "EDIT_NR hide",
        "SHOW_DIAGRAM_HINT"};
    EXPECT_EQ(calls, expected);
}

TEST_F(ShellTest, CaptionNamesTheUnitsOfAMetricProject) {
    std::string path = make_project("Metric.mdb", true);
    pz::MDIForm1& w = window_with_project(path);
    EXPECT_EQ(w.windowTitle().toStdString(), "Pymo Zq v3 - " + path + " (Metric)");
    EXPECT_TRUE(pz::METRIC_UNITS);
}

TEST_F(ShellTest, ChangingTheSystemRepointsTheCursorsAndRecordsIt) {
    record_service_hooks();
    std::string path = make_project();
    pz::MDIForm1& w = window_with_project(path);
    calls.clear();
    w.Combo1->set_list_index(0);   // MAIN, as a choice from the list does
    EXPECT_EQ(w.current_system(), "MAIN");
    auto& nodes = w.Data51.recordset();
    ASSERT_EQ(nodes.record_count(), 1);
    EXPECT_EQ(nodes.field("NAME").to_string(), "M1");
    EXPECT_EQ(w.Data52.recordset().record_count(), 0);
    EXPECT_EQ(w.Data51.record_source().table_name(), "NODE");
    EXPECT_EQ(w.Data1.record_source().table_name(), "T1");
    EXPECT_EQ(w.Data16.recordset().field("SYSTEM").to_string(), "MAIN");
    EXPECT_EQ(current_system_in_file(path), "MAIN");
    // M1 has no outgoing reach and MAIN's outfall is empty: those fields are emptied.
    const std::vector<std::string> expected = {
        "SHOW_DIAGRAM_WINDOW", "EDIT_NR hide", "SHOW_DIAGRAM_HINT", "EDIT_NR_DISPLAY_NODE_RECORD",
        "EDIT_NR_CLEAR_REACH_DISPLAY", "EDIT_NR_CLEAR_OUTFALL_DISPLAY", "EDIT_NR_UPDATE_PENDING_RECORDS",
        "DRAW_DIAGRAM fit", "EDIT_NR hide", "SHOW_DIAGRAM_HINT"};
    EXPECT_EQ(calls, expected);

    // The next opening of the project selects the system chosen last.
    pz::MDIForm1::unload();
    pz::MDIForm1& again = window_with_project(path);
    EXPECT_EQ(again.Combo1->text(), "MAIN");
    EXPECT_EQ(again.current_system(), "MAIN");
}

// Types `keys` into the selector's text as the user does, then presses `end` (Return or Tab).
void type_into_selector(pz::MDIForm1& w, const std::string& keys, Qt::Key end) {
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    w.Combo1->setFocus();
    ASSERT_TRUE(w.Combo1->hasFocus());
    QWidget* edit = w.Combo1->lineEdit();
    for (char c : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(edit, &press);
    }
    QKeyEvent press(QEvent::KeyPress, end, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    QApplication::processEvents();
    EXPECT_FALSE(end == Qt::Key_Tab && w.Combo1->hasFocus()) << "Tab leaves the selector";
}

TEST_F(ShellTest, ATypedNameThatIsNoSystemIsNotTakenAsTheCurrentSystem) {
    for (Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
        std::string path = make_project();
        pz::MDIForm1& w = window_with_project(path);
        ASSERT_EQ(w.current_system(), "EAST");
        type_into_selector(w, "b", end);
        EXPECT_EQ(w.current_system(), "EAST") << end;
        EXPECT_EQ(w.Combo1->text(), "EAST") << end;
        EXPECT_EQ(current_system_in_file(path), "EAST") << end;
        EXPECT_EQ(w.Data16.recordset().field("SYSTEM").to_string(), "EAST") << end;
        // A listed system's name, typed in any letter case, chooses that system.
        w.Combo1->lineEdit()->clear();
        type_into_selector(w, "main", end);
        EXPECT_EQ(w.current_system(), "MAIN") << end;
        EXPECT_EQ(w.Combo1->text(), "MAIN") << end;
        EXPECT_EQ(current_system_in_file(path), "MAIN") << end;
        pz::MDIForm1::unload();
        flush_deletes();
        std::filesystem::remove(path);
    }
}

TEST_F(ShellTest, SystemWithoutNodesEmptiesNodeAndReachFields) {
    record_service_hooks();
    std::string path = make_project();
    pz::test::add_system(*jet::Database::open(path), "EMPTY");
    pz::MDIForm1& w = window_with_project(path);
    calls.clear();
    w.Combo1->set_list_index(2);
    EXPECT_EQ(w.current_system(), "EMPTY");
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[3], "EDIT_NR_CLEAR_NODE_DISPLAY");
    EXPECT_EQ(calls[4], "EDIT_NR_CLEAR_REACH_DISPLAY");
    EXPECT_EQ(calls[5], "EDIT_NR_CLEAR_OUTFALL_DISPLAY");
}

TEST_F(ShellTest, GuardsWithAProjectOpen) {
    std::string path = make_project();
    fill_window_hooks();
    pz::shell_hooks().EDIT_NR_UPDATE_PENDING_RECORDS = [this] { calls.push_back("saved"); };
    pz::shell_hooks().show_CALCHYD2 = [this] { calls.push_back("CALCHYD2"); };
    pz::MDIForm1& w = window_with_project(path);
    calls.clear();

    struct Case {
        const char* typed;
        const char* message;   // nullptr: the window opens
    };
    const Case cases[] = {
        {"<drains>", "This rountine can not be performed for systems '<drains>'."},
        {"  <drains> ", "This rountine can not be performed for systems '<drains>'."},
        {"MAIN", "The system selector shows 'MAIN', but the current system is 'EAST'.\r"
                 "Choose the system from the system list to make it the current system."},
        {"   ", "The system selector shows '', but the current system is 'EAST'.\r"
                "Choose the system from the system list to make it the current system."},
        {" EAST ", nullptr},
    };
    for (const Case& c : cases) {
        services->message_box.clear();
        calls.clear();
        w.Combo1->set_text(c.typed);
        w.Compute_reports_4_Click();
        if (c.message == nullptr) {
            EXPECT_TRUE(boxes().empty()) << c.typed;
            EXPECT_EQ(calls, (std::vector<std::string>{"saved", "CALCHYD2"})) << c.typed;
        } else {
            ASSERT_EQ(boxes().size(), 1u) << c.typed;
            EXPECT_EQ(boxes()[0].request.text, c.message);
            EXPECT_EQ(boxes()[0].request.buttons, forms::Buttons::OkOnly);
            EXPECT_EQ(boxes()[0].request.icon, forms::Icon::None);
            EXPECT_TRUE(boxes()[0].after_beep);
            EXPECT_TRUE(calls.empty()) << c.typed;   // nothing saved, no window
        }
    }
    EXPECT_EQ(w.current_system(), "EAST");
}

TEST_F(ShellTest, GuardedCommandShowsTheHourglassOnlyForAWindowNotLoaded) {
    std::string path = make_project();
    pz::MDIForm1& w = window_with_project(path);
    forms::MousePointer seen = forms::MousePointer::Default;
    pz::shell_hooks().show_PIPESIZ2 = [&] { seen = forms::mouse_pointer(); };
    w.Compute_reports_2_Click();
    EXPECT_EQ(seen, forms::MousePointer::Hourglass);
    forms::set_mouse_pointer(forms::MousePointer::Default);
    pz::PIPESIZ2_LOADED = true;
    w.Compute_reports_2_Click();
    EXPECT_EQ(seen, forms::MousePointer::Default);
}

TEST_F(ShellTest, DirectPrintHeaderNamesProjectSystemAndDate) {
    std::string path = make_project();
    pz::MDIForm1& w = window_with_project(path);
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 11;
    day.tm_mday = 12;
    EXPECT_EQ(w.direct_print_header(day), path + " {EAST}    Dec 12, 2026");
}

TEST_F(ShellTest, AFileThatIsNotAProjectChangesNothing) {
    std::string notes = dir->file("notes.mdb");
    {
        std::ofstream out(notes, std::ios::binary);
        out << "These are not the tables you are looking for.\n";
    }
    const std::string before = pz::test::read_file_bytes(notes);
    pz::MDIForm1& w = started_window();
    const std::string ini = settings_file();
    services->file_dialog.choose(notes);
    w.FILE_OPEN_Click(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.icon, forms::Icon::Exclamation);
    EXPECT_NE(boxes()[0].request.text.find(notes), std::string::npos) << boxes()[0].request.text;
    EXPECT_EQ(w.windowTitle().toStdString(), "Pymo Zq v3");
    EXPECT_EQ(w.Combo1->list_count(), 0);
    EXPECT_FALSE(w.project_open());
    EXPECT_FALSE(w.Combo1->isEnabled());
    EXPECT_EQ(pz::CURRENT_DATABASE, "");
    EXPECT_EQ(settings_file(), ini);
    EXPECT_EQ(pz::test::read_file_bytes(notes), before);
}

TEST_F(ShellTest, ABadFileLeavesTheOpenProjectOpen) {
    std::string path = make_project();
    std::string sqlite_not_project = dir->file("other.mdb");
    jet::Database::create(sqlite_not_project);
    pz::MDIForm1& w = window_with_project(path);
    services->file_dialog.choose(sqlite_not_project);
    w.FILE_OPEN_Click(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(w.windowTitle().toStdString(), "Pymo Zq v3 - " + path + " (English)");
    EXPECT_EQ(pz::CURRENT_DATABASE, path);
    EXPECT_EQ(w.current_system(), "EAST");
    EXPECT_EQ(w.Data51.recordset().record_count(), 2);
}

// A project this user cannot write opens for reading only, with a notice saying so; choosing a
// system then writes nothing.
TEST_F(ShellTest, AReadOnlyProjectOpensWithItsNotice) {
    ASSERT_EQ(chmod(dir->path().c_str(), 0755), 0);
    const std::string folder = dir->file("ro");
    std::filesystem::create_directory(folder);
    const std::string path = make_project("ro/Elm.mdb");
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const std::string before = pz::test::read_file_bytes(path);
    pz::MDIForm1& w = started_window();
    EXPECT_TRUE(pz::test::as_ordinary_user([&] {
        services->file_dialog.choose(path);
        w.FILE_OPEN_Click(0);
        if (!w.project_open() || boxes().size() != 1) return false;
        const auto& notice = boxes()[0].request;
        if (notice.title != "READ-ONLY PROJECT" || notice.text != pz::read_only_notice(path)) return false;
        w.Combo1->set_list_index(0);   // MAIN
        return w.current_system() == "MAIN" && boxes().size() == 1;
    }));
    EXPECT_EQ(pz::test::read_file_bytes(path), before);
}

TEST_F(ShellTest, CancellingTheFileDialogEndsQuietly) {
    pz::MDIForm1& w = started_window();
    w.FILE_OPEN_Click(0);   // the script has no answer: a cancel
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(w.project_open());
}

TEST_F(ShellTest, RecentFileItems) {
    std::string path = make_project();
    const std::string gone = dir->file("gone.mdb");
    {
        std::ofstream out(dir->path() + "/PymoZqV3.INI", std::ios::binary);
        out << "[Pymo]\r\nRECENTFILE1=" << gone << "\r\nRECENTFILE2=" << path << "\r\nRECENTFILE3=\r\n";
    }
    pz::MDIForm1& w = started_window();
    EXPECT_EQ(w.recent_caption(1), "1 " + gone);
    EXPECT_EQ(w.recent_caption(3), "3 ");
    EXPECT_EQ(w.recent_caption(4), "4");

    w.file_Click(4);   // caption "4": nothing
    w.file_Click(3);   // caption "3 ": nothing
    EXPECT_TRUE(boxes().empty());

    w.file_Click(1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.title, "Missing Project File");
    EXPECT_EQ(boxes()[0].request.icon, forms::Icon::Exclamation);
    EXPECT_EQ(boxes()[0].request.text,
              "File '" + gone + "' can not be found.\r\rUse File|Open Project pulldown and Browse to find the file.");
    EXPECT_TRUE(boxes()[0].after_beep);
    EXPECT_FALSE(w.project_open());

    w.file_Click(2);
    EXPECT_TRUE(w.project_open());
    EXPECT_EQ(pz::CURRENT_DATABASE, path);
    // Opened from the second item: it goes to the head of the list and leaves its old place, the
    // entry above it moves down; the project is listed once.
    EXPECT_EQ(w.recent_caption(1), "1 " + path);
    EXPECT_EQ(w.recent_caption(2), "2 " + gone);
    EXPECT_EQ(w.recent_caption(3), "3 ");
    EXPECT_EQ(w.recent_caption(4), "4 ");
}

TEST_F(ShellTest, RenumberingReselectsTheCurrentSystemAndSwallowsItsFailures) {
    record_service_hooks();
    std::string path = make_project();
    pz::MDIForm1& w = window_with_project(path);
    pz::shell_hooks().show_RENUM = [this] { calls.push_back("RENUM"); };
    calls.clear();
    w.renum_pd_Click();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "RENUM");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "DRAW_DIAGRAM fit"), calls.end());
    EXPECT_EQ(w.current_system(), "EAST");

    pz::shell_hooks().show_RENUM = [] { throw jet::JetError(3021, "No current record."); };
    forms::set_mouse_pointer(forms::MousePointer::Hourglass);
    w.renum_pd_Click();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(forms::mouse_pointer(), forms::MousePointer::Default);
}
