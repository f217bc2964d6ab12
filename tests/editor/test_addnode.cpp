// The new-node dialog: its proposal, its structure list, the coordinates it reads, and the names it
// refuses (a node of any system, an outfall of any system); cancelled by its button or its close box.
#include "editor_fixture.h"

#include "diagram/engine/diagram_state.h"
#include "editor/windows/ADDNODE.h"
#include "support/caption_check.h"

#include <QApplication>
#include <QLabel>

namespace pz_test {
namespace {

using pz::ADDNODE;

class AddNodeTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        pz::reset_diagram_state();
    }
    void TearDown() override {
        pz::reset_diagram_state();
        EditorTest::TearDown();
    }

    // The sample with node names "S-" and a counter at 1.
    void open_sample() {
        main_with_sample([](jet::Database& db) {
            db.update_where("T0", jet::Criteria(),
                            {{"NEXT_NODE_PREFIX", "S-"}, {"NEXT_NODE_NUMBER", 1}, {"NEXT_NODE_USE_PREFIX", -1}});
            db.update_where("T6", jet::eq("NAME", "MH-E"), {{"DIAGRAM_CLASS_NAME", "Two Only"}});
            db.update_where("T6", jet::eq("NAME", "EWST-E"), {{"DIAGRAM_CLASS_NAME", "Two Only"}});
        });
    }

    // Opens the dialog; `act` drives it while it is shown.
    void run_dialog(const std::string& class_name, const std::function<void(ADDNODE&)>& act) {
        pz::NEW_NODE_CLASS_NAME = class_name;
        services->dialogs.on("ADDNODE", [&act](QDialog& d) {
            act(static_cast<ADDNODE&>(d));
            return d.result();
        });
        ADDNODE::show_dialog(x, y);
    }
    int x = 0;
    int y = 0;
};

TEST_F(AddNodeTest, ProposesTheNextNameAndCancelUsesItUp) {
    open_sample();
    pz::NEW_NODE_NAME = "OLD";
    run_dialog("Two Only", [](ADDNODE& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Add New Node");
        EXPECT_EQ(d.Text1->text(), "S-1");
        d.Command1_Click(1);
    });
    EXPECT_EQ(pz::NEW_NODE_NAME, "");
    EXPECT_EQ(pz::NEW_NODE_STRUCT_NAME, "");
    run_dialog("Two Only", [](ADDNODE& d) {
        EXPECT_EQ(d.Text1->text(), "S-2");
        d.Command1_Click(0);
    });
    EXPECT_EQ(pz::NEW_NODE_NAME, "S-2");
    EXPECT_EQ(pz::NEW_NODE_STRUCT_NAME, "MH-E");
    EXPECT_FALSE(ADDNODE::loaded());
}

TEST_F(AddNodeTest, ListsTheStructuresOfTheClassOrEveryStructure) {
    open_sample();
    run_dialog(" Two Only ", [](ADDNODE& d) {
        EXPECT_EQ(entries(*d.Combo1), (std::vector<std::string>{"MH-E", "EWST-E"}));
        EXPECT_EQ(d.Combo1->list_index(), 0);
        d.Combo1->set_text(" gi-e ");   // the catalogue's, though not of the class
        d.Command1_Click(0);
    });
    EXPECT_EQ(pz::NEW_NODE_STRUCT_NAME, "GI-E");
    long all = 0;
    {
        jet::Recordset t6(cursors().db, jet::Source::table("T6"));
        all = t6.record_count();
    }
    run_dialog("NoSuchClass", [all](ADDNODE& d) {
        EXPECT_EQ(d.Combo1->list_count(), all);
        d.Command1_Click(1);
    });
}

TEST_F(AddNodeTest, RefusesANameAnyNodeOrOutfallBears) {
    open_sample();
    struct Case { const char* typed; const char* says; };
    const Case cases[] = {
        {"ci-2", "Node already exist in system 'MAIN'.\rRe-enter a unique node name."},
        {"DI-3", "Node already exist in system 'DITCH'.\rRe-enter a unique node name."},
        {"out-2", "Node already exist as the Outfall node in system 'DITCH'.\rRe-enter a unique node name."},
        {"", "Invalid node name."},
    };
    for (const Case& c : cases) {
        services->message_box.clear();
        run_dialog("Two Only", [&c](ADDNODE& d) {
            d.Text1->set_text(c.typed);
            d.Command1_Click(0);
            EXPECT_EQ(d.result(), 0) << c.typed;   // still open: no answer given
            d.Command1_Click(1);
        });
        ASSERT_EQ(boxes().size(), 1u) << c.typed;
        EXPECT_EQ(boxes()[0].request.text, c.says);
        EXPECT_TRUE(boxes()[0].after_beep);
        EXPECT_EQ(pz::NEW_NODE_NAME, "");
    }
    // The system cursor stays on the current system's row, the node cursor on its first node.
    EXPECT_EQ(vb::Trim(cursors().Data16.recordset().field("SYSTEM").as_string()), "MAIN");
    EXPECT_EQ(vb::Trim(cursors().Data51.recordset().field("NAME").as_string()), "CI-1");
}

// The structure box holds what NODE.STRUCT_NAME holds; a structure the catalogue lacks is refused
// in the dialog, which stays open, and nothing is answered.
TEST_F(AddNodeTest, RefusesAStructureTheCatalogueDoesNotHold) {
    open_sample();
    run_dialog("Two Only", [](ADDNODE& d) {
        d.Combo1->set_text("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        EXPECT_EQ(d.Combo1->text(), "ABCDEFGH");
    });
    struct Case { const char* typed; const char* says; };
    const Case cases[] = {
        {"MY-OWN", "Structure 'MY-OWN' is not in the structure catalogue.\rChoose a structure from the list."},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Structure 'ABCDEFGH' is not in the structure catalogue.\rChoose a structure from the list."},
        {"  ", "Invalid structure name."},
    };
    for (const Case& c : cases) {
        services->message_box.clear();
        run_dialog("Two Only", [&c](ADDNODE& d) {
            d.Text1->set_text("NEW-1");
            d.Combo1->set_text(c.typed);
            d.Command1_Click(0);
            EXPECT_EQ(d.result(), 0) << c.typed;   // still open
            d.Command1_Click(1);
        });
        ASSERT_EQ(boxes().size(), 1u) << c.typed;
        EXPECT_EQ(boxes()[0].request.text, c.says);
        EXPECT_TRUE(boxes()[0].after_beep);
        EXPECT_EQ(pz::NEW_NODE_NAME, "");
        EXPECT_EQ(pz::NEW_NODE_STRUCT_NAME, "");
    }
    EXPECT_EQ(vb::Trim(cursors().Data51.recordset().field("NAME").as_string()), "CI-1");
}

TEST_F(AddNodeTest, ANameOfBlanksClosesWithNoName) {
    open_sample();
    run_dialog("Two Only", [](ADDNODE& d) {
        d.Text1->set_text("   ");
        d.Command1_Click(0);
    });
    EXPECT_EQ(pz::NEW_NODE_NAME, "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(AddNodeTest, TheCloseBoxCancelsAndPutsTheNodeCursorBack) {
    open_sample();
    cursors().Data51.recordset().find_first(jet::eq("NAME", "MH-2"));
    pz::NEW_NODE_NAME = "LEFT";
    pz::NEW_NODE_STRUCT_NAME = "OVER";
    run_dialog("Two Only", [](ADDNODE& d) { d.reject(); });
    EXPECT_EQ(pz::NEW_NODE_NAME, "");
    EXPECT_EQ(pz::NEW_NODE_STRUCT_NAME, "");
    EXPECT_EQ(vb::Trim(cursors().Data51.recordset().field("NAME").as_string()), "CI-1");
}

TEST_F(AddNodeTest, ShowsThePositionOfTheDropWhateverTheStatusLineSays) {
    open_sample();
    // The status line may hold a message at the moment of the drop.
    pz::MDIForm1::instance().set_status_text("Error 3021 - No record found. Text1.Gotfocus");
    x = 1375;
    y = 20;
    run_dialog("Two Only", [](ADDNODE& d) {
        EXPECT_EQ(d.Label3[0]->text().toStdString(), "1375");
        EXPECT_EQ(d.Label3[1]->text().toStdString(), "20");
        d.show();
        QApplication::processEvents();
        pz_test::expect_no_cut_captions(d, "ADDNODE");
        const char* build = std::getenv("PZ_BUILD_DIR");
        if (build != nullptr) {
            std::filesystem::create_directories(std::string(build) + "/screens");
            EXPECT_TRUE(d.grab().save(QString::fromStdString(std::string(build) + "/screens/addnode.png")));
        }
        d.Command1_Click(1);
    });
}

}  // namespace
}  // namespace pz_test
