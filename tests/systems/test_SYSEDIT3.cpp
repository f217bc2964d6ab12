// The system add, delete and rename window and the system selector refresh, on the shell
// fixture's project (storm sewer systems MAIN and EAST, the drain DRN; EAST current with nodes E1,
// E2; MAIN with M1): each command's main path, its refusals leaving the file as it was, names with
// an apostrophe, and the empty selector after the last system is deleted.
#include "systems_fixture.h"

#include "systems/windows/SYSEDIT3.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using pz_test::SystemsTest;

namespace {

class SystemEditTest : public SystemsTest {
protected:
    pz::MDIForm1& opened() {
        pz::MDIForm1& w = window_with_project(make_project());
        EXPECT_EQ(w.current_system(), "EAST");
        return w;
    }
    // Shows SYSEDIT3 from the menu and runs `act` on it; the window closes when act returns.
    void with_window(const std::function<void(pz::SYSEDIT3&)>& act) {
        services->dialogs.on("SYSEDIT3", [act](QDialog& d) {
            auto& w = static_cast<pz::SYSEDIT3&>(d);
            act(w);
            return w.result();
        });
        main_window().SS_ADD_Click();
        EXPECT_FALSE(pz::SYSEDIT3::loaded());
        EXPECT_FALSE(pz::SYSEDIT3_LOADED);
    }
    int selected(const forms::ListBox& l, const std::string& name) {
        for (int i = 0; i < l.list_count(); ++i)
            if (l.list(i) == name) return i;
        return -1;
    }
};

TEST_F(SystemEditTest, OpensWithEverySystemListedDrainsIncluded) {
    opened();
    with_window([this](pz::SYSEDIT3& w) {
        EXPECT_EQ(w.windowTitle(), "Storm Sewer System Add/Delete");
        EXPECT_EQ(w.SSIndexTab1->tabText(0), "Add");
        EXPECT_EQ(w.SSIndexTab1->tabText(2), "Rename");
        EXPECT_TRUE(pz::SYSEDIT3_LOADED);
        const std::vector<std::string> all{"MAIN", "DRN", "EAST"};
        EXPECT_EQ(entries(*w.List1), all);
        EXPECT_EQ(entries(*w.List2), all);
        EXPECT_EQ(entries(*w.List3), all);
        EXPECT_FALSE(w.List2->isEnabled());
        EXPECT_FALSE(w.Label10->isVisible());
        save_screen(w, "systems_add_delete_rename.png");
        w.SSIndexTab1->setCurrentIndex(2);
        save_screen(w, "systems_rename.png");
    });
    EXPECT_EQ(selector(), (std::vector<std::string>{"MAIN", "EAST"}));
}

TEST_F(SystemEditTest, AddMakesTheNewSystemCurrentAndTheWindowStaysOpen) {
    opened();
    // Leftovers of an earlier O'NEIL without a header row.
    pz::test::add_node(db(), "O'NEIL", "OLD1");
    db().insert("T60", {{"SYSTEM", "O'NEIL"}, {"FROM", "OLD1"}});
    with_window([this](pz::SYSEDIT3& w) {
        w.Text1->set_text(" O'NEIL ");   // eight characters as typed
        w.Command3D4->click();
        EXPECT_TRUE(w.isVisible() || pz::SYSEDIT3::loaded());   // still there for the next command
        EXPECT_EQ(w.List1->text(), "O'NEIL");
        EXPECT_EQ(w.List2->list_index(), -1);
        EXPECT_EQ(entries(*w.List2).back(), "O'NEIL");
        EXPECT_EQ(entries(*w.List3).size(), 3u);   // the rename list as the window opened
        w.Command3D2->click();
    });
    EXPECT_EQ(selector(), (std::vector<std::string>{"MAIN", "EAST", "O'NEIL"}));
    EXPECT_EQ(main_window().current_system(), "O'NEIL");
    EXPECT_EQ(main_window().Data51.recordset().record_count(), 0);
    EXPECT_EQ(rows_of("NODE", "O'NEIL"), 0);
    EXPECT_EQ(rows_of("T60", "O'NEIL"), 0);
    EXPECT_EQ(value("T0", jet::Criteria(), "CURRENT_SYSTEM").as_string(), "O'NEIL");
    EXPECT_TRUE(boxes().empty());
    // And deleted again, by its name with the apostrophe.
    with_window([this](pz::SYSEDIT3& w) {
        w.List1->set_list_index(selected(*w.List1, "O'NEIL"));
        services->message_box.answer(forms::Answer::Yes);
        w.Command3D1->click();
        EXPECT_EQ(last_box().text, "Delete entire system 'O'NEIL' and all of the pipes in this system.\rContinue with delete?");
    });
    EXPECT_EQ(rows_of("T16", "O'NEIL"), 0);
    EXPECT_EQ(selector(), (std::vector<std::string>{"MAIN", "EAST"}));
    EXPECT_EQ(main_window().current_system(), "MAIN");
}

TEST_F(SystemEditTest, AddRefusalsLeaveTheFileAsItWas) {
    opened();
    const std::string before = project_bytes();
    struct Case {
        const char* typed;
        const char* text;
        const char* title;
    } cases[] = {{"main", "System already exist.", "DUPLICATE RECORD"},
                 {"DRN", "System already exist.", "DUPLICATE RECORD"},
                 {"ABCDEFGHI", "New system name limited to 8 characters.", "INVALID DATA"},
                 {"    ", "Enter the new system name.", "MISSING DATA"}};
    with_window([&](pz::SYSEDIT3& w) {
        for (const Case& c : cases) {
            services->message_box.clear();
            w.Text1->set_text(c.typed);
            w.Command3D4->click();
            ASSERT_EQ(boxes().size(), 1u) << c.typed;
            EXPECT_EQ(last_box().text, c.text);
            EXPECT_EQ(last_box().title, c.title);
            EXPECT_EQ(last_box().icon, forms::Icon::Exclamation);
            EXPECT_TRUE(boxes().back().after_beep);
        }
        services->message_box.clear();
        w.Text1->set_text("");   // nothing typed: nothing happens
        w.Command3D4->click();
        EXPECT_TRUE(boxes().empty());
    });
    EXPECT_EQ(project_bytes(), before);
    EXPECT_EQ(main_window().current_system(), "EAST");
}

TEST_F(SystemEditTest, DeleteRemovesTheSystemAndMovesToTheFirstStormSewerSystem) {
    opened();
    with_window([this](pz::SYSEDIT3& w) {
        w.List1->set_list_index(selected(*w.List1, "EAST"));
        services->message_box.answer(forms::Answer::Yes);
        w.Command3D1->click();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(last_box().text, "Delete entire system 'EAST' and all of the pipes in this system.\rContinue with delete?");
        EXPECT_EQ(last_box().title, "DELETE SYSTEM");
        EXPECT_EQ(last_box().buttons, forms::Buttons::YesNo);
        EXPECT_EQ(entries(*w.List1), (std::vector<std::string>{"MAIN", "DRN"}));
        EXPECT_EQ(w.List1->list_index(), -1);
        w.Command3D2->click();
    });
    EXPECT_EQ(rows_of("T16", "EAST"), 0);
    EXPECT_EQ(rows_of("NODE", "EAST"), 0);
    EXPECT_EQ(rows_of("REACH", "EAST"), 0);
    EXPECT_EQ(rows_of("NODE", "MAIN"), 1);
    EXPECT_EQ(selector(), std::vector<std::string>{"MAIN"});
    EXPECT_EQ(main_window().current_system(), "MAIN");
}

TEST_F(SystemEditTest, DeleteRefusedOrAnsweredNoLeavesTheFileAsItWas) {
    opened();
    const std::string before = project_bytes();
    with_window([this](pz::SYSEDIT3& w) {
        w.Command3D1->click();   // nothing selected
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(last_box().text, "System '' not found.");
        EXPECT_EQ(last_box().title, "MISSING DATA");
        w.List1->set_list_index(0);
        services->message_box.answer(forms::Answer::No);
        w.Command3D1->click();
        EXPECT_EQ(boxes().size(), 2u);
    });
    EXPECT_EQ(project_bytes(), before);
    EXPECT_EQ(selector(), (std::vector<std::string>{"MAIN", "EAST"}));
}

TEST_F(SystemEditTest, DeletingTheLastStormSewerSystemLeavesAnEmptySelector) {
    opened();
    with_window([this](pz::SYSEDIT3& w) {
        for (const char* name : {"EAST", "MAIN"}) {
            w.List1->set_list_index(selected(*w.List1, name));
            services->message_box.answer(forms::Answer::Yes);
            w.Command3D1->click();
        }
        EXPECT_EQ(entries(*w.List1), std::vector<std::string>{"DRN"});   // the drain is left
    });
    EXPECT_TRUE(selector().empty());
    EXPECT_EQ(main_window().Combo1->text(), "");
    EXPECT_EQ(main_window().current_system(), "");
    EXPECT_EQ(main_window().Data51.recordset().record_count(), 0);
}

TEST_F(SystemEditTest, RenameGivesNodesAndReachesTheNewNameAndEndsOnIt) {
    opened();
    db().insert("T60", {{"SYSTEM", "EAST"}, {"FROM", "E1"}});
    std::vector<int> percents;
    with_window([this](pz::SYSEDIT3& w) {
        w.SSIndexTab1->setCurrentIndex(2);
        w.List3->set_list_index(selected(*w.List3, "EAST"));
        w.Text2->set_text("O'NEIL");
        services->message_box.answer(forms::Answer::Yes);
        w.SSCommand1->click();
    });
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].request.text,
              "Change the system name from 'EAST' to 'O'NEIL' for all nodes and reaches in this system.");
    EXPECT_EQ(boxes()[1].request.text, "System name change complete");
    EXPECT_EQ(boxes()[1].request.icon, forms::Icon::Information);
    EXPECT_EQ(rows_of("T16", "EAST"), 0);
    EXPECT_EQ(rows_of("NODE", "O'NEIL"), 2);
    EXPECT_EQ(rows_of("REACH", "O'NEIL"), 1);
    EXPECT_EQ(rows_of("T60", "EAST"), 1);
    EXPECT_EQ(value("T16", jet::eq("SYSTEM", "O'NEIL"), "OUT_NODE").as_string(), "OUT1");
    EXPECT_EQ(selector(), (std::vector<std::string>{"MAIN", "O'NEIL"}));
    EXPECT_EQ(main_window().current_system(), "O'NEIL");
    EXPECT_EQ(main_window().Data51.recordset().record_count(), 2);
    EXPECT_EQ(main_window().Label1->text(), "");
    EXPECT_EQ(main_window().Panel3D3->flood_percent(), 0);
}

TEST_F(SystemEditTest, RenameRefusalsLeaveTheFileAndTheCursorsAsTheyWere) {
    opened();
    const std::string before = project_bytes();
    struct Case {
        int pick;   // -1: nothing selected
        const char* typed;
        const char* text;
        const char* title;
    } cases[] = {{-1, "NEW", "Select a system from the list.", "MISSING DATA"},
                 {2, "", "Enter the new system name.", "MISSING DATA"},
                 {2, "   ", "Enter the new system name.", "MISSING DATA"},
                 {2, "ABCDEFGHI", "New system name limited to 8 characters.", "INVALID DATA"},
                 {2, "ABCDEFGH ", "New system name limited to 8 characters.", "INVALID DATA"},
                 {2, "east", "System 'east' already exist.", "DUPLICATE DATA"},
                 {2, "main", "System 'main' already exist.", "DUPLICATE DATA"}};
    with_window([&](pz::SYSEDIT3& w) {
        for (const Case& c : cases) {
            services->message_box.clear();
            w.List3->set_list_index(c.pick);
            w.Text2->set_text(c.typed);
            w.SSCommand1->click();
            ASSERT_EQ(boxes().size(), 1u) << c.typed;
            EXPECT_EQ(last_box().text, c.text) << c.typed;
            EXPECT_EQ(last_box().title, c.title) << c.typed;
        }
        // Answered No.
        services->message_box.clear();
        w.List3->set_list_index(2);
        w.Text2->set_text("WEST");
        services->message_box.answer(forms::Answer::No);
        w.SSCommand1->click();
        EXPECT_EQ(boxes().size(), 1u);
        // A system listed here but deleted in this visit.
        w.List1->set_list_index(0);
        services->message_box.answer(forms::Answer::Yes);
        w.Command3D1->click();
        services->message_box.clear();
        w.List3->set_list_index(0);
        w.SSCommand1->click();
        EXPECT_EQ(last_box().text, "System 'MAIN' not found.");
    });
    // Everything but the deletion of MAIN left the file as it was; the cursors hold the current system.
    EXPECT_EQ(main_window().current_system(), "EAST");
    EXPECT_EQ(main_window().Data51.recordset().record_count(), 2);
    EXPECT_NE(project_bytes(), before);
}

TEST_F(SystemEditTest, RenameWithNoSystemsToRename) {
    const std::string path = dir->file("none.mdb");
    pz::test::make_test_project(path);
    window_with_project(path);
    with_window([this](pz::SYSEDIT3& w) {
        w.SSCommand1->click();
        EXPECT_EQ(last_box().text, "There are no systems to rename.");
    });
}

TEST_F(SystemEditTest, SelectorRefreshCountsOnlyItsOwnEntries) {
    opened();
    // EAST follows the drain DRN in T16, but is the selector's second entry.
    pz::RELOAD_SYSTEM_LISTS(" EAST ", true);
    EXPECT_EQ(main_window().Combo1->list_index(), 1);
    EXPECT_EQ(main_window().current_system(), "EAST");
    pz::RELOAD_SYSTEM_LISTS("DRN", true);   // a drain: the first entry
    EXPECT_EQ(main_window().current_system(), "MAIN");
    pz::RELOAD_SYSTEM_LISTS("east", true);  // other letter case: not found
    EXPECT_EQ(main_window().current_system(), "MAIN");
    calls.clear();
    pz::RELOAD_SYSTEM_LISTS("EAST", false);  // the selector and the current system are left alone
    EXPECT_EQ(main_window().current_system(), "MAIN");
    EXPECT_EQ(selector(), (std::vector<std::string>{"MAIN", "EAST"}));
    EXPECT_TRUE(calls.empty());
}

}  // namespace
