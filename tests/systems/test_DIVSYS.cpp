// The divide and combine window on a copy of the sample project (MAIN current with ten nodes,
// DITCH with four): the moves between its lists, a divide into a system added from inside it, a
// combine, every refusal leaving the file as it was, and the system change after it closes.
#include "systems_fixture.h"

#include "systems/windows/DIVSYS.h"
#include "systems/windows/SYSEDIT3.h"
#include "shell/windows/shell_globals.h"

#include "editor/windows/EDIT_NR.h"
#include "editor/windows/registration.h"
#include "diagram/windows/Diagi.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using pz_test::SystemsTest;

namespace {

class DivideCombineTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        window_with_project(sample_copy());
        services->message_box.clear();
    }
    // Shows DIVSYS from the hidden menu item and runs act on it.
    void with_window(const std::function<void(pz::DIVSYS&)>& act) {
        services->dialogs.on("DIVSYS", [act](QDialog& d) {
            auto& w = static_cast<pz::DIVSYS&>(d);
            act(w);
            return w.result();
        });
        calls.clear();
        main_window().divide_combine_Click();
        EXPECT_FALSE(pz::DIVSYS::loaded());
    }
    // "Add New" answered in SYSEDIT3 with this name.
    void add_new(pz::DIVSYS& w, const std::string& name) {
        services->dialogs.on("SYSEDIT3", [name](QDialog& d) {
            auto& s = static_cast<pz::SYSEDIT3&>(d);
            EXPECT_EQ(s.windowTitle(), "Storm Sewer System Add");
            EXPECT_EQ(s.SSIndexTab1->currentIndex(), 0);
            EXPECT_TRUE(s.divide_mode());
            s.Text1->set_text(name);
            s.Command3D4->click();
            return s.result();
        });
        w.Command3D1->click();
    }
    static int index_of(const forms::ListBox& l, const std::string& name) {
        for (int i = 0; i < l.list_count(); ++i)
            if (l.list(i) == name) return i;
        return -1;
    }
};

TEST_F(DivideCombineTest, OpensOnTheCurrentSystemsNodesAndEverySystem) {
    EXPECT_FALSE(main_window().divide_combine->isVisible());
    EXPECT_TRUE(static_cast<bool>(pz::shell_hooks().show_DIVSYS));
    with_window([this](pz::DIVSYS& w) {
        EXPECT_EQ(w.windowTitle(), "Divide/Combine System(s)");
        EXPECT_EQ(w.Label2->text(), "MAIN");
        EXPECT_EQ(w.List1->list_count(), 10);
        EXPECT_EQ(w.List1->list_index(), 0);
        EXPECT_EQ(entries(*w.List3[0]), (std::vector<std::string>{"MAIN", "DITCH"}));
        EXPECT_EQ(w.List3[1]->list_index(), -1);
        EXPECT_EQ(w.Command3D3->text(), "Divide");
        save_screen(w, "divide_combine.png");
        w.SSIndexTab1->setCurrentIndex(1);
        EXPECT_EQ(w.Command3D3->text(), "Combine");
        save_screen(w, "divide_combine_combine.png");
        w.Command3D4->click();
    });
    // The pending edits were written before the editor went; the system change ran after.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "EDIT_NR_UPDATE_PENDING_RECORDS"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "DRAW_DIAGRAM fit"), calls.end());
}

TEST_F(DivideCombineTest, OpeningUnloadsTheDiagramWindow) {
    pz::Diagi::show_window();
    ASSERT_TRUE(pz::DIAGRAM_WINDOW_LOADED);
    with_window([](pz::DIVSYS& w) {
        EXPECT_FALSE(pz::Diagi::loaded());
        EXPECT_FALSE(pz::DIAGRAM_WINDOW_LOADED);
        w.Command3D4->click();
    });
    flush_deletes();
}

class DivideWithEditorTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        pz::register_editor();   // the real editor behind its hooks
    }
    void TearDown() override {
        pz::NODE_RECORD_NEEDS_TO_BE_UPDATED = false;
        pz::EDIT_NR::unload();
        flush_deletes();
        SystemsTest::TearDown();
    }
};

TEST_F(DivideWithEditorTest, OpeningWritesThePendingEditsThenUnloadsTheEditor) {
    window_with_project(sample_copy());
    pz::EDIT_NR& editor = pz::EDIT_NR::instance();
    ASSERT_TRUE(pz::EDIT_NR_LOADED);
    ASSERT_EQ(editor.Text1[0]->text(), "CI-1");
    editor.Text1_GotFocus(2);
    editor.Text1[2]->set_text("7.5");   // the offset, pending
    ASSERT_TRUE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    services->dialogs.on("DIVSYS", [](QDialog& d) {
        EXPECT_FALSE(pz::EDIT_NR::loaded());
        EXPECT_FALSE(pz::EDIT_NR_LOADED);
        static_cast<pz::DIVSYS&>(d).Command3D4->click();
        return 0;
    });
    main_window().divide_combine_Click();
    EXPECT_FALSE(pz::NODE_RECORD_NEEDS_TO_BE_UPDATED);
    EXPECT_DOUBLE_EQ(value("NODE", jet::eq("SYSTEM", "MAIN") && jet::eq("NAME", "CI-1"), "OFFSET").as_double(), 7.5);
    EXPECT_TRUE(pz::EDIT_NR::loaded());   // the system change after the window brought it back
}

TEST_F(DivideCombineTest, MovingSelectsTheFollowingEntryOrTheFirst) {
    with_window([](pz::DIVSYS& w) {
        while (w.List1->list_count() > 4) {
            w.List1->set_list_index(0);
            w.Command3D2->click();
        }
        const std::vector<std::string> four = entries(*w.List1);
        w.List1->set_list_index(1);
        w.Command3D2->click();
        EXPECT_EQ(w.List1->text(), four[2]);   // the one that followed
        w.List1->set_list_index(1);            // the second to last of three
        w.List1_DblClick();
        EXPECT_EQ(w.List1->list_index(), 0);
        w.List1->set_list_index(1);
        w.Command3D2->click();                 // the last
        EXPECT_EQ(w.List1->list_index(), 0);
        w.Command3D2->click();                 // the only one
        EXPECT_EQ(w.List1->list_count(), 0);
        EXPECT_EQ(w.List1->list_index(), -1);
        w.Command3D2->click();                 // nothing selected: nothing happens
        EXPECT_EQ(w.List2->list_count(), 10);
        w.Command3D4->click();
    });
}

TEST_F(DivideCombineTest, DivideRefusalsLeaveTheFileAsItWas) {
    const std::string before = project_bytes();
    with_window([this](pz::DIVSYS& w) {
        w.Command3D3->click();
        EXPECT_EQ(last_box().text, "New System name missing.\nProcess incomplete.");
        EXPECT_EQ(last_box().title, "MISSING DATA");
        add_new(w, "main");   // exists: refused, the label emptied
        EXPECT_EQ(texts_shown().back(), "System already exist.");
        EXPECT_EQ(w.Label3->text(), "");
        w.Command3D3->click();
        EXPECT_EQ(last_box().text, "New System name missing.\nProcess incomplete.");
        w.Label3->setText("SOMEWHERE");
        w.Command3D2->click();
        w.Command3D2->click();
        w.Command3D3->click();
        EXPECT_EQ(last_box().text, "A minimum of 3 nodes must be moved.\nProcess incomplete.");
        w.Command3D4->click();
    });
    EXPECT_EQ(project_bytes(), before);
}

TEST_F(DivideCombineTest, DivideMovesThePickedNodesIntoTheAddedSystem) {
    with_window([this](pz::DIVSYS& w) {
        for (const char* node : {"CI-1", "CI-2", "MH-1"}) {
            w.List1->set_list_index(index_of(*w.List1, node));
            w.Command3D2->click();
        }
        add_new(w, "O'NEIL");
        EXPECT_EQ(w.Label3->text(), "O'NEIL");
        EXPECT_EQ(selector(), (std::vector<std::string>{"MAIN", "DITCH"}));   // not yet
        w.Command3D3->click();
    });
    EXPECT_EQ(texts_shown().back(), "Process Complete.");
    EXPECT_EQ(rows_of("NODE", "O'NEIL"), 3);
    EXPECT_EQ(rows_of("REACH", "O'NEIL"), 3);
    EXPECT_EQ(rows_of("NODE", "MAIN"), 7);
    EXPECT_EQ(selector(), (std::vector<std::string>{"MAIN", "DITCH", "O'NEIL"}));
    EXPECT_EQ(main_window().current_system(), "MAIN");
    EXPECT_EQ(main_window().Data51.recordset().record_count(), 7);
    EXPECT_EQ(main_window().Label1->text(), "");
}

TEST_F(DivideCombineTest, CombineRefusalsLeaveTheFileAsItWas) {
    // DITCH gets a node named as one of MAIN's.
    pz::test::add_node(db(), "DITCH", "ci-1");
    const std::string before = project_bytes();
    with_window([this](pz::DIVSYS& w) {
        w.SSIndexTab1->setCurrentIndex(1);
        struct Case {
            int from, into;
            const char* text;
        } cases[] = {{-1, 0, "A system in the 'From System' list must be selected."},
                     {0, -1, "A system in the 'Combine to System' list must be selected."},
                     {1, 1, "The 'From System' and 'Combine to System' cannot be the same system."}};
        for (const Case& c : cases) {
            w.List3[0]->set_list_index(c.from);
            w.List3[1]->set_list_index(c.into);
            w.Command3D3->click();
            EXPECT_EQ(last_box().text, c.text);
            EXPECT_EQ(last_box().title, "INVALID DATA");
        }
        w.List3[0]->set_list_index(1);
        w.List3[1]->set_list_index(0);
        w.Command3D3->click();   // the names collide
        EXPECT_EQ(last_box().title, "INVALID DATA");
        EXPECT_NE(last_box().text.find("ci-1"), std::string::npos) << last_box().text;
        w.Command3D4->click();
    });
    EXPECT_EQ(project_bytes(), before);
    db().delete_where("NODE", jet::eq("NAME", "ci-1") && jet::eq("SYSTEM", "DITCH"));
    const std::string without = project_bytes();
    with_window([this](pz::DIVSYS& w) {
        w.SSIndexTab1->setCurrentIndex(1);
        w.List3[0]->set_list_index(1);
        w.List3[1]->set_list_index(0);
        services->message_box.answer(forms::Answer::No);
        w.Command3D3->click();
        EXPECT_EQ(last_box().text, "Combine system 'DITCH' into system 'MAIN'\n\nContinue with combine?");
        EXPECT_EQ(last_box().title, "COMBINE SYSTEMS");
        EXPECT_TRUE(pz::DIVSYS::loaded());
        w.Command3D4->click();
    });
    EXPECT_EQ(project_bytes(), without);
    EXPECT_EQ(rows_of("NODE", "DITCH"), 4);
}

TEST_F(DivideCombineTest, CombineGivesEveryRowToTheOtherSystemAndEndsOnIt) {
    with_window([this](pz::DIVSYS& w) {
        w.SSIndexTab1->setCurrentIndex(1);
        w.List3[0]->set_list_index(0);   // MAIN, the current system, into DITCH
        w.List3[1]->set_list_index(1);
        services->message_box.answer(forms::Answer::Yes);
        w.Command3D3->click();
    });
    EXPECT_EQ(texts_shown().back(), "System merging complete.");
    EXPECT_EQ(rows_of("T16", "MAIN"), 0);
    EXPECT_EQ(rows_of("NODE", "DITCH"), 14);
    EXPECT_EQ(rows_of("REACH", "DITCH"), 14);
    EXPECT_EQ(selector(), std::vector<std::string>{"DITCH"});
    EXPECT_EQ(main_window().current_system(), "DITCH");
    EXPECT_EQ(main_window().Data51.recordset().record_count(), 14);
    EXPECT_EQ(main_window().Label1->text(), "");
    EXPECT_EQ(main_window().Panel3D3->flood_percent(), 0);
}

}  // namespace
