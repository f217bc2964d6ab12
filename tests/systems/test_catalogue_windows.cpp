// The structure and pipe definitions windows on a copy of the sample project (seven English and
// seven metric structures, fourteen pipes of each units): what they show, that looking writes
// nothing, that a save writes only the fields changed, Add with its name rules and refusals,
// Delete with its selection, the group list, the reports printed to PDF, and the name lists
// reloaded when the windows close.
#include "systems_fixture.h"

#include "platform/report/report_control.h"
#include "systems/windows/DEFSTRZQ.h"
#include "systems/windows/SHOWLIST.h"
#include "systems/windows/defpipe.h"

#include <QLabel>
#include <QPushButton>

using pz_test::SystemsTest;

namespace {

class CatalogueTest : public SystemsTest {
protected:
    void open_sample() { window_with_project(sample_copy()); }

    // Shows the structure window from the menu and runs act on it; then it closes.
    void structures(const std::function<void(pz::DEFSTRZQ&)>& act) {
        services->dialogs.on("DEFSTRZQ", [act](QDialog& d) {
            auto& w = static_cast<pz::DEFSTRZQ&>(d);
            act(w);
            if (w.isVisible() || w.result() == 0) w.Command3D3->click();
            return w.result();
        });
        main_window().Structure_pulldown_Click();
        EXPECT_FALSE(pz::DEFSTRZQ::loaded());
    }
    void pipes(const std::function<void(pz::defpipe&)>& act) {
        services->dialogs.on("defpipe", [act](QDialog& d) {
            auto& w = static_cast<pz::defpipe&>(d);
            act(w);
            w.Command3D3->click();
            return w.result();
        });
        main_window().Pipe_pulldown_Click();
        EXPECT_FALSE(pz::defpipe::loaded());
    }
    jet::Value structure(const std::string& name, const std::string& field) { return value("T6", jet::eq("NAME", name), field); }
    jet::Value pipe(const std::string& name, const std::string& field) { return value("T7", jet::eq("NAME", name), field); }
    static int index_of(const forms::ListBox& l, const std::string& name) {
        for (int i = 0; i < l.list_count(); ++i)
            if (l.list(i) == name) return i;
        return -1;
    }
};

TEST_F(CatalogueTest, StructuresOfTheUnitsWithTheFirstOnShow) {
    open_sample();
    EXPECT_TRUE(main_window().Structure_pulldown->isEnabled());
    structures([this](pz::DEFSTRZQ& w) {
        EXPECT_EQ(w.windowTitle(), "Edit Structure Definitions");
        EXPECT_EQ(entries(*w.List1), (std::vector<std::string>{"MH-E", "EWST-E", "EWSL-E", "DI-E", "GI-E", "CI-E", "OUT-E"}));
        EXPECT_EQ(w.List1->list_index(), 0);
        EXPECT_EQ(w.Label2->text(), "MH-E");
        EXPECT_EQ(w.Combo1->text(), "Manhole");
        EXPECT_EQ(w.Combo1->list_count(), 7);
        EXPECT_EQ(w.Text1[0]->text(), " 3500");
        save_screen(w, "structure_definitions.png");
        w.List1->set_list_index(1);
        EXPECT_EQ(w.Combo1->text(), "Endwall - Straight");
        EXPECT_EQ(w.Text1[0]->text(), " 1500");
        EXPECT_EQ(main_window().Data6.recordset().record_count(), 7);   // the project's units meanwhile
    });
    // The main window's structure cursor has its rows back: every definition, both units.
    EXPECT_TRUE(main_window().Data6.record_source().criteria().always_true());
    EXPECT_EQ(main_window().Data6.recordset().record_count(), 14);
}

TEST_F(CatalogueTest, LookingAtStructuresWritesNothing) {
    open_sample();
    // A definition with Null values and a Null class, and one whose class the list does not offer.
    db().update_where("T6", jet::eq("NAME", "MH-E"), {{"DIAGRAM_CLASS_NAME", jet::Value()}, {"COST_GT", jet::Value()}});
    db().update_where("T6", jet::eq("NAME", "DI-E"), {{"DIAGRAM_CLASS_NAME", "Special"}});
    const std::string before = project_bytes();
    structures([](pz::DEFSTRZQ& w) {
        w.STRUCTURE_EDIT_PENDING = true;   // the class list had the focus
        EXPECT_EQ(w.Combo1->text(), "Manhole");
        EXPECT_EQ(w.Text1[1]->text(), " 0");
        w.List1->set_list_index(3);
        EXPECT_EQ(w.Combo1->list_index(), -1);   // "Special" is not offered
        w.List1->set_list_index(0);
    });
    EXPECT_EQ(project_bytes(), before);
    EXPECT_TRUE(structure("MH-E", "DIAGRAM_CLASS_NAME").is_null());
}

TEST_F(CatalogueTest, ASaveWritesOnlyTheChangedFields) {
    open_sample();
    db().update_where("T6", jet::eq("NAME", "DI-E"), {{"DIAGRAM_CLASS_NAME", "Special"}, {"HGL_CLEAR", jet::Value()}});
    structures([](pz::DEFSTRZQ& w) {
        w.List1->set_list_index(3);
        w.Text1[0]->set_text("12 5");   // blanks ignored
        w.Text1[4]->set_text("letters");
        w.List1->set_list_index(0);     // the change is saved as another is chosen
    });
    EXPECT_FLOAT_EQ(structure("DI-E", "COST_LT").as_single(), 125.0f);
    EXPECT_FLOAT_EQ(structure("DI-E", "MIN_PIPE_COVER").as_single(), 0.0f);
    EXPECT_TRUE(structure("DI-E", "HGL_CLEAR").is_null());
    EXPECT_EQ(structure("DI-E", "DIAGRAM_CLASS_NAME").as_string(), "Special");
    EXPECT_EQ(structure("DI-E", "ENG_MET").as_integer(), 0);
    structures([](pz::DEFSTRZQ& w) {
        w.List1->set_list_index(3);
        w.Combo1->set_list_index(4);
    });   // saved as the window closes
    EXPECT_EQ(structure("DI-E", "DIAGRAM_CLASS_NAME").as_string(), "Gutter Inlet");
}

TEST_F(CatalogueTest, AddCutsTheNameToEightThenTrimsAndRefusesNamesOfEitherUnits) {
    open_sample();
    structures([this](pz::DEFSTRZQ& w) {
        services->input_box.answer("ABCDEFGHIJ");
        w.Command3D1->click();
        EXPECT_EQ(entries(*w.List1).back(), "ABCDEFGH");
        EXPECT_EQ(w.List1->text(), "ABCDEFGH");
        EXPECT_EQ(w.Combo1->text(), "Manhole");
        EXPECT_EQ(w.Text1[9]->text(), " 0");
        services->input_box.answer("   ABCDEFGH");
        w.Command3D1->click();
        EXPECT_EQ(entries(*w.List1).back(), "ABCDE");
        services->input_box.answer("O'NEIL");
        w.Command3D1->click();
        EXPECT_EQ(services->input_box.asked().back().prompt, "Enter new structure name.");
        EXPECT_EQ(services->input_box.asked().back().title, "Add a New Structure Definition");
        const std::size_t shown = boxes().size();
        services->input_box.answer(std::nullopt);   // Cancel
        w.Command3D1->click();
        services->input_box.answer("    ");
        w.Command3D1->click();
        EXPECT_EQ(boxes().size(), shown);
        services->input_box.answer("mh-m");         // a metric definition in an English project
        const std::string before = project_bytes();
        w.Command3D1->click();
        EXPECT_EQ(project_bytes(), before);
        ASSERT_EQ(boxes().size(), shown + 1);
        EXPECT_EQ(last_box().title, "DUPLICATE RECORD");
        EXPECT_NE(last_box().text.find("mh-m"), std::string::npos);
    });
    EXPECT_FLOAT_EQ(structure("ABCDEFGH", "COST_LT").as_single(), 0.0f);
    EXPECT_EQ(structure("ABCDEFGH", "DIAGRAM_CLASS_NAME").as_string(), "Manhole");
    EXPECT_EQ(structure("ABCDEFGH", "ENG_MET").as_integer(), 0);
    EXPECT_EQ(count("T6", jet::eq("NAME", "ABCDE")), 1);
    EXPECT_EQ(count("T6", jet::eq("NAME", "O'NEIL")), 1);
}

TEST_F(CatalogueTest, DeleteRemovesEveryRowOfTheNameAndSelectsTheNeighbour) {
    open_sample();
    pz::test::add_structure(db(), "O'NEIL", 1);
    pz::test::add_structure(db(), "O'NEIL", 0);
    main_window().Data6.refresh();
    structures([this](pz::DEFSTRZQ& w) {
        const int n = w.List1->list_count();
        ASSERT_EQ(entries(*w.List1).back(), "O'NEIL");
        w.List1->set_list_index(n - 1);
        services->message_box.answer(forms::Answer::Yes);
        w.Command3D2->click();
        EXPECT_EQ(last_box().title, "DELETE RECORD");
        EXPECT_EQ(last_box().text, "WARNING: Deleting a structure used in a node definition will cause a\n"
                                   "'missing structure error' in later calculations.  Continue with delete?");
        EXPECT_EQ(w.List1->list_count(), n - 1);
        EXPECT_EQ(w.List1->list_index(), n - 2);   // the last went: the one before it
        w.List1->set_list_index(0);
        services->message_box.answer(forms::Answer::Yes);
        w.Command3D2->click();
        EXPECT_EQ(w.List1->text(), "EWST-E");      // the entry now in its place
        services->message_box.answer(forms::Answer::No);
        w.Command3D2->click();
        EXPECT_EQ(w.List1->list_count(), n - 2);
    });
    EXPECT_EQ(count("T6", jet::eq("NAME", "O'NEIL")), 0);
    EXPECT_EQ(count("T6", jet::eq("NAME", "MH-E")), 0);
    EXPECT_EQ(count("T6", jet::eq("NAME", "MH-M")), 1);
}

TEST_F(CatalogueTest, AnEmptyCatalogueOpensEmptyAndAddStillWorks) {
    open_sample();
    db().delete_where("T6", jet::Criteria());
    structures([this](pz::DEFSTRZQ& w) {
        EXPECT_EQ(w.List1->list_count(), 0);
        EXPECT_EQ(w.Label2->text(), "");
        w.Command3D2->click();   // nothing selected: nothing happens
        EXPECT_TRUE(boxes().empty());
        services->input_box.answer("FIRST");
        w.Command3D1->click();
        EXPECT_EQ(w.List1->text(), "FIRST");
    });
    EXPECT_EQ(count("T6", jet::Criteria()), 1);
}

TEST_F(CatalogueTest, TheStructureAndPipeReportsPrintFromTheWindows) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext not installed";
    open_sample();
    const std::string structures_pdf = dir->file("structs.pdf");
    const std::string pipes_pdf = dir->file("pipes.pdf");
    structures([&](pz::DEFSTRZQ& w) {
        w.CrystalReport1.Destination = report::ReportDestination::File;
        w.CrystalReport1.PrintFileName = structures_pdf;
        w.Command3D4->click();
        EXPECT_EQ(w.CrystalReport1.ReportFileName, pz::REPORT_FILE_PATH + "STRUCTS.RPT");
    });
    pipes([&](pz::defpipe& w) {
        w.CrystalReport1.Destination = report::ReportDestination::File;
        w.CrystalReport1.PrintFileName = pipes_pdf;
        w.Command3D4->click();
    });
    EXPECT_TRUE(texts_shown().empty()) << texts_shown().front();
    const std::string s = pz::test::pdf_text(structures_pdf);
    for (const char* name : {"MH-E", "OUT-E", "MH-M"}) EXPECT_NE(s.find(name), std::string::npos) << name;   // both units
    const std::string p = pz::test::pdf_text(pipes_pdf);
    for (const char* name : {"RCP12", "RCP72", "RCP300M"}) EXPECT_NE(p.find(name), std::string::npos) << name;
}

TEST_F(CatalogueTest, PipesInGroupAndAreaOrderWithTheFirstOnShow) {
    open_sample();
    db().update_where("T7", jet::eq("NAME", "RCP15"), {{"DS_DESC", "  15 inch  "}, {"GROUPP", jet::Value()}});
    main_window().Data7.refresh();
    pipes([this](pz::defpipe& w) {
        EXPECT_EQ(w.windowTitle(), "Edit Pipe Definitions");
        ASSERT_EQ(w.List1->list_count(), 14);
        EXPECT_EQ(w.List1->list(0), "RCP12");
        EXPECT_EQ(w.List1->list(13), "RCP72");
        EXPECT_EQ(w.shown_name(), "RCP12");
        EXPECT_EQ(w.Combo1->text(), "Feet");
        EXPECT_EQ(w.Text1[0]->text(), " 1");
        EXPECT_EQ(w.Text1[5]->text(), " 1");
        save_screen(w, "pipe_definitions.png");
        w.List1->set_list_index(1);
        EXPECT_EQ(w.Text1[4]->text(), "15 inch");
        EXPECT_EQ(w.Text1[5]->text(), "0");   // a Null group
        w.Command3D5->click();                // the group list
    });
}

TEST_F(CatalogueTest, LookingAtPipesWritesNothingAndChangesAreStoredByTheirRules) {
    open_sample();
    const std::string before = project_bytes();
    pipes([](pz::defpipe& w) {
        w.PIPE_RECORD_NEEDS_TO_BE_UPDATED = true;   // the units list had the focus
        w.List1->set_list_index(1);
        w.List1->set_list_index(2);
    });
    EXPECT_EQ(project_bytes(), before);
    pipes([](pz::defpipe& w) {
        w.List1->set_list_index(1);   // RCP15
        w.Text1[0]->set_text("12ft");
        w.Text1[5]->set_text("-2.5");
        w.Text1[4]->set_text("A description of more than twenty");
        w.List1->set_list_index(2);   // RCP18
        w.Text1[5]->set_text("2.7");
        w.Combo1->set_list_index(1);
    });
    EXPECT_FLOAT_EQ(pipe("RCP15", "HEIGHT").as_single(), 12.0f);
    EXPECT_EQ(pipe("RCP15", "GROUPP").as_integer(), -3);
    EXPECT_EQ(pipe("RCP15", "DS_DESC").as_string(), "A description of mor");
    EXPECT_FLOAT_EQ(pipe("RCP15", "WIDTH").as_single(), 1.25f);   // untouched
    EXPECT_EQ(pipe("RCP18", "GROUPP").as_integer(), 2);
    EXPECT_EQ(pipe("RCP18", "ENG_MET").as_integer(), 1);
    // The list is rebuilt as the window closes: RCP18 is now a metric pipe.
    EXPECT_EQ(pz::PIPE_NAME_COUNT, 13);
}

TEST_F(CatalogueTest, AddAPipeAndDeleteIt) {
    open_sample();
    pipes([this](pz::defpipe& w) {
        services->input_box.answer("  ABCDEFGHIJ");
        w.Command3D1->click();
        EXPECT_EQ(services->input_box.asked().back().title, "Add a New Pipe Definition");
        EXPECT_EQ(w.List1->text(), "ABCDEF");
        EXPECT_EQ(w.Text1[0]->text(), " 0");
        EXPECT_EQ(w.Text1[6]->text(), " .012");
        EXPECT_EQ(w.Text1[7]->text(), " 1");
        EXPECT_EQ(w.Text1[4]->text(), "");   // one blank, shown trimmed
        services->input_box.answer("rcp300m");   // a metric pipe's name
        const std::string before = project_bytes();
        w.Command3D1->click();
        EXPECT_EQ(project_bytes(), before);
        EXPECT_EQ(last_box().text, "Pipe record 'rcp300m' already exist.");
        EXPECT_EQ(last_box().title, "DUPLICATE RECORD");
        services->input_box.answer("O'NEIL");
        w.Command3D1->click();
        w.List1->set_list_index(index_of(*w.List1, "O'NEIL"));
        services->message_box.answer(forms::Answer::Yes);
        w.Command3D2->click();
        EXPECT_EQ(w.List1->text(), "ABCDEF");   // the new last entry
    });
    EXPECT_FLOAT_EQ(pipe("ABCDEF", "N").as_single(), 0.012f);
    EXPECT_FLOAT_EQ(pipe("ABCDEF", "COST").as_single(), 1.0f);
    EXPECT_EQ(pipe("ABCDEF", "DS_DESC").as_string(), " ");
    EXPECT_EQ(count("T7", jet::eq("NAME", "O'NEIL")), 0);
    // Closing rebuilt the pipe list: the new pipe, group 0, comes first.
    ASSERT_EQ(pz::PIPE_NAME_COUNT, 15);
    EXPECT_EQ(pz::PIPE_NAMES[0], "ABCDEF  ");
    // and the pipe cursor is back on the pipes of the project's units.
    EXPECT_EQ(main_window().Data7.recordset().record_count(), 15);
}

TEST_F(CatalogueTest, TheGroupListIsSortedAsText) {
    open_sample();
    db().update_where("T7", jet::eq("NAME", "RCP72"), {{"GROUPP", 10}});
    db().update_where("T7", jet::eq("NAME", "RCP66"), {{"GROUPP", jet::Value()}});
    pz::RELOAD_PIPE_NAMES = true;
    pz::LOAD_CATALOGUE_NAME_LISTS(main_window().cursors());
    std::vector<std::string> lines;
    services->dialogs.on("SHOWLIST", [&](QDialog& d) {
        auto& s = static_cast<pz::SHOWLIST&>(d);
        lines = entries(*s.List1);
        EXPECT_EQ(s.List1->list_index(), -1);
        save_screen(s, "pipe_groups.png");
        s.Command3D1->click();
        return s.result();
    });
    pipes([](pz::defpipe& w) { w.Command3D5->click(); });
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "1    RCP12");
    EXPECT_EQ(lines[12], "10    RCP72");   // "10" sorts after every "1    ..."
    EXPECT_EQ(lines[13], "RCP66");
}

}  // namespace
