// The IDF coefficient window, the time-intensity tables window with its new-table dialog, and the
// raw table editor, on a copy of the sample project (77 IDF rows; the user table SAMPLE / 10 of nine
// points): what they show, the grids' rules, rows stamped with the chosen table, the refusals, the
// empty project, the print through the Report Data window, and the window sizes.
#include "systems_fixture.h"

#include "platform/forms/twips.h"
#include "platform/grid/bound_grid.h"
#include "platform/report/report_control.h"
#include "systems/windows/IDF.h"
#include "systems/windows/TIMEADD.h"
#include "systems/windows/TIMEINT.h"
#include "systems/windows/tablefrm.h"
#include "systems/windows/window_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using pz_test::SystemsTest;

namespace {

class RainfallTest : public SystemsTest {
protected:
    template <class W>
    void with(const char* name, const std::function<void(W&)>& act, const std::function<void()>& open) {
        services->dialogs.on(name, [act](QDialog& d) {
            auto& w = static_cast<W&>(d);
            act(w);
            if (w.result() == 0) w.reject();
            return w.result();
        });
        open();
        EXPECT_FALSE(W::loaded());
    }
    void idf(const std::function<void(pz::IDF&)>& act) {
        with<pz::IDF>("IDF", act, [this] { main_window().IDF_COEFF_Click(); });
    }
    void tables(const std::function<void(pz::TIMEINT&)>& act) {
        with<pz::TIMEINT>("TIMEINT", act, [this] { main_window().TIME_INTENSITY_Click(); });
    }
    void editor(const std::function<void(pz::tablefrm&)>& act) {
        services->message_box.answer(forms::Answer::Yes);   // the warning first
        with<pz::tablefrm>("tablefrm", act, [this] { main_window().tableedit_Click(); });
    }
    // TIMEADD answered with these names and "Create".
    void new_table(const std::string& location, const std::string& frequency, bool create = true) {
        services->dialogs.on("TIMEADD", [=](QDialog& d) {
            auto& a = static_cast<pz::TIMEADD&>(d);
            a.Text1[0]->set_text(location);
            a.Text1[1]->set_text(frequency);
            if (create) a.Command3D3->click();
            else a.Command3D4->click();
            return a.result();
        });
    }
};

TEST_F(RainfallTest, TheIdfGridEditsRowsButAddsAndDeletesNone) {
    window_with_project(sample_copy());
    idf([this](pz::IDF& w) {
        grid::BoundGrid& g = *w.TDBGrid1;
        w.show();   // a shown window gets its resize events at once
        EXPECT_EQ(w.windowTitle(), "IDF COEFFICIENT EDIT");
        EXPECT_EQ(g.row_count(), 77);
        EXPECT_EQ(g.columns()[0].caption, "Location");
        EXPECT_EQ(g.columns()[1].caption, "Frequency");
        EXPECT_FALSE(g.AllowAddNew());
        EXPECT_FALSE(g.AllowDelete());
        EXPECT_FALSE(g.delete_row(0));
        EXPECT_FALSE(g.set_text(77, 2, "1"));   // no new-row line
        // At its load size: Close at 3985 / 5813, the grid 6848 x 3785 (to the pixel).
        EXPECT_NEAR(forms::to_twips(w.Command3D7->y()), 3985, 15);
        EXPECT_NEAR(forms::to_twips(w.Command3D7->x()), 5813, 15);
        EXPECT_NEAR(forms::to_twips(g.width()), 6848, 15);
        EXPECT_NEAR(forms::to_twips(g.height()), 3785, 15);
        save_screen(w, "idf_coefficients.png");
        g.set_current_cell(0, 2);
        EXPECT_TRUE(g.set_text(0, 2, "123.5"));
        EXPECT_FALSE(g.set_text(0, 3, "not a number"));   // refused with its message
        EXPECT_EQ(last_box().icon, forms::Icon::Exclamation);
        g.set_current_cell(1, 2);                        // leaving the row writes it
        EXPECT_EQ(g.value(0, 2).as_double(), 123.5);
        // Wider than 7365 snaps back; narrower than 1000 and lower than 2000 too.
        pz::set_outer_twips_size(w, 9000, 4785);
        EXPECT_NEAR(pz::outer_twips_size(w).width(), 7365, 15);
        pz::set_outer_twips_size(w, 600, 1200);
        EXPECT_NEAR(pz::outer_twips_size(w).width(), 1000, 15);
        EXPECT_NEAR(pz::outer_twips_size(w).height(), 2000, 15);
        w.Command3D7->click();
    });
    jet::Recordset first(main_window().cursors().db, jet::Source::table("T2"));
    EXPECT_DOUBLE_EQ(first.field("A").as_double(), 123.5);
}

// The coefficient columns have room for any coefficient typed, not only for those already stored:
// a cell never shows a value cut short.
TEST_F(RainfallTest, TheIdfCoefficientColumnsShowTypedValuesWhole) {
    window_with_project(sample_copy());
    idf([](pz::IDF& w) {
        grid::BoundGrid& g = *w.TDBGrid1;
        w.show();
        const char* typed[] = {"-123.4567", "-0.1234567", "-0.0001234", "1.234567E-05"};
        for (int c = 2; c <= 5; ++c) {
            g.set_current_cell(0, c);
            ASSERT_TRUE(g.set_text(0, c, typed[c - 2]));
            const QModelIndex cell = g.model()->index(0, c);
            EXPECT_LE(g.sizeHintForIndex(cell).width(), g.columnWidth(c))
                << g.columns()[static_cast<std::size_t>(c)].caption << " " << g.text(0, c);
        }
        save_screen(w, "idf_typed_coefficients.png");
        w.reject();
    });
}

TEST_F(RainfallTest, AnEmptyIdfTableShowsAnEmptyGrid) {
    window_with_project(sample_copy());
    db().delete_where("T2", jet::Criteria());
    idf([](pz::IDF& w) { EXPECT_EQ(w.TDBGrid1->row_count(), 0); });
}

TEST_F(RainfallTest, TheFirstTableIsShownInTimeOrder) {
    window_with_project(sample_copy());
    db().insert("T85", {{"LOCATION", "AIRPORT"}, {"FREQUENCY", "25"}, {"TIME", 10.0f}, {"INTENSITY", 8.0f}});
    db().insert("T85", {{"LOCATION", "AIRPORT"}, {"FREQUENCY", "25"}, {"TIME", 5.0f}, {"INTENSITY", 9.0f}});
    db().insert("T85", {{"LOCATION", "AIRPORT"}, {"FREQUENCY", "10"}, {"TIME", 5.0f}, {"INTENSITY", 7.0f}});
    tables([this](pz::TIMEINT& w) {
        EXPECT_EQ(w.windowTitle(), "TIME-INTENSITY EDIT");
        EXPECT_TRUE(w.tables_present());
        EXPECT_EQ(entries(*w.Combo1), (std::vector<std::string>{"AIRPORT", "SAMPLE"}));
        EXPECT_EQ(entries(*w.Combo2), (std::vector<std::string>{"10", "25"}));
        EXPECT_EQ(w.Combo1->text(), "AIRPORT");
        EXPECT_EQ(w.Combo2->text(), "10");
        EXPECT_EQ(w.TDBGrid1->row_count(), 1);
        w.Combo2->set_list_index(1);
        ASSERT_EQ(w.TDBGrid1->row_count(), 2);
        EXPECT_EQ(w.TDBGrid1->text(0, 0), "5.00");   // "Standard"
        EXPECT_EQ(w.TDBGrid1->text(1, 0), "10.00");
        w.Combo1->set_list_index(1);
        EXPECT_EQ(entries(*w.Combo2), std::vector<std::string>{"10"});
        EXPECT_EQ(w.TDBGrid1->row_count(), 9);
        EXPECT_EQ(w.TDBGrid1->text(0, 1), "7.60");
        save_screen(w, "time_intensity_tables.png");
        w.Command3D9->click();
    });
}

TEST_F(RainfallTest, ARowTypedInTheGridJoinsTheChosenTable) {
    window_with_project(sample_copy());
    tables([](pz::TIMEINT& w) {
        grid::BoundGrid& g = *w.TDBGrid1;
        const int r = g.row_count();
        EXPECT_TRUE(g.set_text(r, 0, "180"));
        EXPECT_TRUE(g.set_text(r, 1, "1.1"));
        EXPECT_TRUE(g.set_text(r, 2, "ELSEWHERE"));
        EXPECT_TRUE(g.commit());
        w.Command1->click();   // Refresh
        EXPECT_EQ(g.row_count(), 10);
    });
    EXPECT_EQ(count("T85", jet::eq("LOCATION", "SAMPLE") && jet::eq("FREQUENCY", "10")), 10);
    EXPECT_EQ(count("T85", jet::eq("LOCATION", "ELSEWHERE")), 0);
}

TEST_F(RainfallTest, AddCreatesATableAndDeleteRemovesOnlyTheChosenOne) {
    window_with_project(sample_copy());
    tables([this](pz::TIMEINT& w) {
        new_table("  AIRPORT ", "100");
        w.Command3D7->click();
        EXPECT_EQ(entries(*w.Combo1), (std::vector<std::string>{"AIRPORT", "SAMPLE"}));
        EXPECT_EQ(w.Combo1->text(), "AIRPORT");   // the first table again
        EXPECT_EQ(w.TDBGrid1->row_count(), 1);
        EXPECT_EQ(w.TDBGrid1->text(0, 0), "");
        new_table("SAMPLE", "25");
        w.Command3D7->click();
        w.Combo1->set_list_index(1);
        EXPECT_EQ(entries(*w.Combo2), (std::vector<std::string>{"10", "25"}));
        w.Combo2->set_list_index(1);
        services->message_box.answer(forms::Answer::No);
        w.Command3D10->click();
        EXPECT_EQ(last_box().text, "Delete Location 'SAMPLE' Frequency '25'");
        EXPECT_EQ(last_box().title, "DELETE TIME-INTENSITY TABLE");
        EXPECT_EQ(last_box().default_button, 2);
        EXPECT_FALSE(boxes().back().after_beep);
        services->message_box.answer(forms::Answer::Yes);
        w.Command3D10->click();
    });
    EXPECT_EQ(count("T85", jet::eq("LOCATION", "AIRPORT")), 1);
    EXPECT_EQ(count("T85", jet::eq("FREQUENCY", "25")), 0);
    EXPECT_EQ(count("T85", jet::eq("LOCATION", "SAMPLE")), 9);
}

TEST_F(RainfallTest, NewTableRefusalsWriteNothing) {
    window_with_project(sample_copy());
    const std::string before = project_bytes();
    struct Case {
        const char* location;
        const char* frequency;
        const char* text;
        const char* title;
    } cases[] = {{"", "", "Location field is empty", "MISSING DATA"},
                 {"   ", "10", "Location field is empty", "MISSING DATA"},
                 {"TOWN", "", "Frequency field is empty", "MISSING DATA"},
                 {" sample ", "10", "Record already exist.", "Duplicate Entry"}};
    services->dialogs.on("TIMEADD", [&](QDialog& d) {
        auto& a = static_cast<pz::TIMEADD&>(d);
        EXPECT_EQ(a.windowTitle(), "Create New Time-Intensity Table");
        EXPECT_EQ(a.Text1[0]->maxLength(), 20);
        for (const Case& c : cases) {
            services->message_box.clear();
            a.Text1[0]->set_text(c.location);
            a.Text1[1]->set_text(c.frequency);
            a.Command3D3->click();
            EXPECT_EQ(boxes().size(), 1u) << c.location;
            EXPECT_EQ(last_box().text, c.text);
            EXPECT_EQ(last_box().title, c.title);
        }
        save_screen(a, "new_time_intensity_table.png");
        a.Command3D4->click();
        return a.result();
    });
    tables([](pz::TIMEINT& w) { w.Command3D7->click(); });
    EXPECT_EQ(project_bytes(), before);
}

TEST_F(RainfallTest, WithoutTablesTheWindowShowsOnlyAddPrintAndClose) {
    window_with_project(sample_copy());
    db().delete_where("T85", jet::Criteria());
    tables([this](pz::TIMEINT& w) {
        EXPECT_FALSE(w.tables_present());
        EXPECT_FALSE(w.TDBGrid1->isVisibleTo(&w));
        EXPECT_FALSE(w.Command3D10->isVisibleTo(&w));
        EXPECT_FALSE(w.Combo1->isEnabled());
        save_screen(w, "time_intensity_tables_empty.png");
        new_table("FIRST", "2");
        w.Command3D7->click();
        EXPECT_TRUE(w.tables_present());
        EXPECT_TRUE(w.TDBGrid1->isVisibleTo(&w));
        EXPECT_TRUE(w.Combo1->isEnabled());
        // Deleting the last table leaves empty lists; a row typed then belongs to no table.
        services->message_box.answer(forms::Answer::Yes);
        w.Command3D10->click();
        EXPECT_EQ(w.Combo1->list_count(), 0);
        EXPECT_TRUE(w.TDBGrid1->isVisibleTo(&w));
        EXPECT_TRUE(w.TDBGrid1->set_text(0, 0, "5"));
        EXPECT_FALSE(w.TDBGrid1->commit());
        EXPECT_EQ(last_box().title, "MISSING DATA");
    });
    EXPECT_EQ(count("T85", jet::Criteria()), 0);
}

TEST_F(RainfallTest, PrintRunsThePathConfirmedAndNothingWhenTheReportDataWindowIsClosed) {
    window_with_project(sample_copy());
    pz::REPORT_FILE_OVERRIDE = pz::REPORT_FILE_PATH + "IDF.RPT";   // left by an earlier report
    std::vector<std::string> formulas;
    bool press = false;
    services->dialogs.on("REPDATA", [&](QDialog& d) {
        auto& r = static_cast<pz::REPDATA&>(d);
        EXPECT_EQ(r.Text1[0]->text(), pz::REPORT_FILE_PATH + "TIME_INT.RPT");
        EXPECT_EQ(r.Text1[1]->text(), pz::CURRENT_DATABASE);
        formulas.push_back(r.Text1[3]->text());
        if (press) r.Command3D1->click();
        else r.reject();
        return r.result();
    });
    const std::string pdf = dir->file("time_int.pdf");
    tables([&](pz::TIMEINT& w) {
        w.CrystalReport1.Destination = report::ReportDestination::File;
        w.CrystalReport1.PrintFileName = pdf;
        w.SSCommand1->click();
        EXPECT_FALSE(std::filesystem::exists(pdf));   // cancelled
        EXPECT_EQ(w.CrystalReport1.last_document(), nullptr);
        press = true;
        w.SSCommand1->click();
    });
    EXPECT_EQ(formulas, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(texts_shown().empty()) << texts_shown().front();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
        const std::string text = pz::test::pdf_text(pdf);
        EXPECT_NE(text.find("SAMPLE"), std::string::npos) << text;
        EXPECT_NE(text.find("7.60"), std::string::npos) << text;
    }
}

TEST_F(RainfallTest, TheTableEditorOpensOnTheCurrentSystemsNodes) {
    window_with_project(sample_copy());
    editor([this](pz::tablefrm& w) {
        EXPECT_EQ(w.windowTitle(), "Tables");
        EXPECT_EQ(w.SSIndexTab1->tabText(w.SSIndexTab1->currentIndex()), "Nodes");
        EXPECT_EQ(w.SSIndexTab1->count(), 10);
        EXPECT_EQ(w.TDBGrid1->row_count(), 10);   // MAIN's nodes
        EXPECT_EQ(w.TDBGrid2->row_count(), 10);
        EXPECT_EQ(w.TDBGrid1->columns()[0].field, "NAME");
        EXPECT_FALSE(w.TDBGrid8->AllowAddNew());
        EXPECT_FALSE(w.TDBGrid8->AllowDelete());
        EXPECT_EQ(w.TDBGrid8->columns()[6].caption, "Net Idx 1");
        EXPECT_EQ(w.TDBGrid4->row_count(), 28);   // both units
        EXPECT_EQ(w.TDBGrid5->row_count(), 14);
        EXPECT_EQ(w.TDBGrid9->row_count(), count("T177", jet::Criteria()));
        EXPECT_EQ(static_cast<int>(w.TDBGrid3->columns().size()),
                  static_cast<int>(db().table_def("T16").fields.size()));
        EXPECT_EQ(w.SSIndexTab1->tabText(3), "System Oufall && Header Details");
        EXPECT_EQ(boxes().size(), 1u);             // only the warning
        save_screen(w, "table_editor.png");
        // A value its field cannot take is refused and reported; nothing is written.
        const std::size_t shown = boxes().size();
        EXPECT_FALSE(w.TDBGrid1->set_text(0, 0, "NINECHARS"));
        EXPECT_EQ(boxes().size(), shown + 1);
        EXPECT_EQ(last_box().icon, forms::Icon::Exclamation);
        w.TDBGrid1->set_current_cell(0, 3);
        EXPECT_TRUE(w.TDBGrid1->set_text(0, 3, "ZZ-TEST"));
        w.TDBGrid1->set_current_cell(1, 3);
    });
    EXPECT_EQ(count("NODE", jet::eq("SYSTEM", "MAIN") && jet::eq("STRUCT_NAME", "ZZ-TEST")), 1);
}

TEST_F(RainfallTest, TheTableEditorNeedsTheWarningAnsweredYes) {
    window_with_project(sample_copy());
    services->message_box.answer(forms::Answer::No);
    main_window().tableedit_Click();
    EXPECT_TRUE(services->dialogs.shown().empty() ||
                std::find(services->dialogs.shown().begin(), services->dialogs.shown().end(), "tablefrm") ==
                    services->dialogs.shown().end());
}

}  // namespace
