// The Display Options, class assignment and node coordinate verification windows.
#include "diagram/windows/CLASSDEF.h"
#include "diagram/windows/DISPOPTS.h"
#include "diagram/windows/XYRENUM.h"
#include "diagram/engine/display_sets.h"
#include "diagram_fixture.h"
#include "support/caption_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace pz_test {
namespace {

std::string screens() {
    const std::string folder = std::string(std::getenv("PZ_BUILD_DIR")) + "/screens";
    std::filesystem::create_directories(folder);
    return folder;
}

void look_at(QWidget& w, const std::string& name) {
    w.show();
    QApplication::processEvents();
    expect_no_cut_captions(w, name);
    EXPECT_TRUE(w.grab().save(QString::fromStdString(screens() + "/" + name + ".png")));
}

class OptionWindows : public DiagramTest {
protected:
    void TearDown() override {
        pz::DISPOPTS::unload();
        pz::CLASSDEF::unload();
        pz::XYRENUM::unload();
        DiagramTest::TearDown();
    }
    jet::Recordset t27(int recnum) {
        return jet::Recordset(pz::MDIForm1::instance().cursors().db, jet::Source::table("T27").where("RECNUM", recnum));
    }
};

TEST_F(OptionWindows, DisplayOptionsStoresEveryOneOfTheFortyEightSwitches) {
    main_with_sample([](jet::Database& db) { db.delete_where("T27", jet::eq("RECNUM", 105)); });
    ASSERT_EQ(pz::display_switches().size(), 48u);
    {
        pz::DISPOPTS& w = pz::DISPOPTS::instance();
        EXPECT_EQ(w.shown_record(), 101) << "opens on set 1";
        look_at(w, "DISPOPTS");
        w.Combo1->set_list_index(1);
        for (int n = 1; n <= 6; ++n) w.Command[static_cast<std::size_t>(n - 1)][0]->click();   // All On
        w.Text1->setText(QString(60, QChar('d')));
        EXPECT_EQ(w.Text1->text().size(), 50) << "a 51st character is refused";
        w.Combo1->set_list_index(4);   // set 5: created, the edits of set 2 stored
        EXPECT_EQ(w.shown_record(), 105);
        EXPECT_FALSE(t27(105).eof());
        w.Command[2][1]->click();      // "Outfall" All Off: the six entered boxes only
        EXPECT_FALSE(w.SSCheck[2][0]->isChecked());
        w.Command11->click();
    }
    pz::DISPOPTS::unload();
    jet::Recordset set2 = t27(102);
    for (const pz::DisplaySwitch& s : pz::display_switches()) {
        const jet::Value v = set2.field(s.field);
        EXPECT_TRUE(pz::switch_on(v) || v.to_string() == "-1") << s.field;
    }
    EXPECT_EQ(set2.field("LVSSTRC1").as_string(), std::string(50, 'd'));
    jet::Recordset set5 = t27(105);
    EXPECT_TRUE(set5.field("LVSSGL10").is_null()) << "set 5 was never edited";
}

TEST_F(OptionWindows, DisplayOptionsEditsAreStoredWhenTheWindowIsClosedAnyWay) {
    main_with_sample();
    {
        pz::DISPOPTS& w = pz::DISPOPTS::instance();
        w.SSCheck[0][3]->setChecked(true);   // node "Inlet/Top Elevation"
    }
    pz::DISPOPTS::unload();
    EXPECT_EQ(t27(101).field("LVSINT4").as_long(), -1);
    EXPECT_EQ(t27(101).field("LVSINT5").as_long(), 0);
}

TEST_F(OptionWindows, ClassAssignmentRoundTrip) {
    pz::MDIForm1& main = main_with_sample([](jet::Database& db) {
        db.insert("T6", {{"NAME", "O'BOX"}, {"ENG_MET", 0}});
        db.update_where("T0", jet::Criteria(),
                        {{"PIPE_CLASS_0", "RCP18"}, {"PIPE_CLASS_1", "GONE"}, {"PIPE_CLASS_2", jet::Value()}});
    });
    {
        pz::CLASSDEF& w = pz::CLASSDEF::instance();
        look_at(w, "CLASSDEF");
        w.SSIndexTab1->setCurrentIndex(1);
        look_at(w, "CLASSDEF_pipes");
        const std::vector<std::string> rows = list_lines(*w.List1);
        ASSERT_EQ(rows.size(), 8u) << "the English structures only";
        EXPECT_EQ(rows[0], "MH-E      Manhole                       ");
        EXPECT_EQ(rows[7], "O'BOX                                   ");
        EXPECT_EQ(w.Combo1[0]->currentText().toStdString(), "RCP18");
        EXPECT_EQ(w.Combo1[1]->currentText().toStdString(), "GONE") << "a stored name not in the list is kept";
        EXPECT_EQ(w.Combo1[2]->currentIndex(), 0) << "a Null field shows the first pipe";
        // The others as the seed gives them: each class its pipe.
        EXPECT_EQ(w.Combo1[3]->currentText().toStdString(), "RCP24");
        EXPECT_EQ(w.Combo1[10]->currentText().toStdString(), "RCP66");
        // Assign "Ditch Inlet" to MH-E and O'BOX.
        w.List1->item(0)->setSelected(true);
        w.List1->item(7)->setSelected(true);
        w.Combo2->setCurrentIndex(3);
        w.Command1->click();
        EXPECT_EQ(list_lines(*w.List1)[7], "O'BOX     Ditch Inlet                   ");
        EXPECT_TRUE(w.List1->selectedItems().isEmpty());
        // A class longer than its field is refused.
        w.List1->item(1)->setSelected(true);
        w.Combo2->setEditText(QString(51, QChar('x')));
        w.Command1->click();
        EXPECT_EQ(boxes().size(), 1u);
        EXPECT_EQ(list_lines(*w.List1)[1].substr(10, 18), "Endwall - Straight");
        w.Combo1[11]->setEditText(QStringLiteral("  RCP36 "));
        w.Command2->click();
    }
    jet::Recordset t0(main.cursors().db, jet::Source::table("T0"));
    EXPECT_EQ(t0.field("PIPE_CLASS_0").as_string(), "RCP18");
    EXPECT_EQ(t0.field("PIPE_CLASS_1").as_string(), "GONE");
    EXPECT_EQ(t0.field("PIPE_CLASS_11").as_string(), "RCP36");
    jet::Recordset box(main.cursors().db, jet::Source::table("T6").where("NAME", "O'BOX"));
    EXPECT_EQ(box.field("DIAGRAM_CLASS_NAME").as_string(), "Ditch Inlet");
    jet::Recordset metric(main.cursors().db, jet::Source::table("T6").where("NAME", "MH-M"));
    EXPECT_EQ(metric.field("DIAGRAM_CLASS_NAME").as_string(), "Manhole") << "the other units are never changed";
}

TEST_F(OptionWindows, AnEmptyPipeCatalogueKeepsTheStoredAssignments) {
    pz::MDIForm1& main = main_with_sample([](jet::Database& db) {
        db.delete_where("T7", jet::Criteria());
        db.update_where("T0", jet::Criteria(), {{"PIPE_CLASS_3", "RCP24"}, {"PIPE_CLASS_4", jet::Value()}});
    });
    pz::CLASSDEF::instance().Command2->click();
    jet::Recordset t0(main.cursors().db, jet::Source::table("T0"));
    EXPECT_EQ(t0.field("PIPE_CLASS_3").as_string(), "RCP24");
    EXPECT_TRUE(t0.field("PIPE_CLASS_4").is_null());
}

TEST_F(OptionWindows, VerificationOfTheExample) {
    pz::MDIForm1& main = main_with_sample([](jet::Database& db) {
        db.update_where("NODE", jet::eq("NAME", "CI-1"), {{"XD", 5200}, {"YD", 100}});
        db.update_where("NODE", jet::eq("NAME", "CI-2"), {{"XD", 7200}, {"YD", 900}});
        db.update_where("NODE", jet::eq("NAME", "CI-3"), {{"XD", jet::Value()}, {"YD", jet::Value()}});
    });
    pz::XYRENUM& w = pz::XYRENUM::instance();
    look_at(w, "XYRENUM");
    const char* values[6] = {"5200.0000", "7200.0000", "100.0000", "900.0000", "800.0000", "2000.0000"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.Label3[i]->text().toStdString(), values[i]) << i;
    EXPECT_EQ(list_lines(*w.List2), (std::vector<std::string>{
                                   "CI-1             100.0000      5200.0000 Regular",
                                   "CI-2             900.0000      7200.0000 Regular"}));
    EXPECT_EQ(list_lines(*w.List3), (std::vector<std::string>{"CI-1                  250            250 Regular",
                                                         "CI-2                 1050           2250 Regular"}));
    EXPECT_EQ(list_lines(*w.List1)[0], "CI-3               0.0000         0.0000 Regular") << "Null counts as 0: valid";
    EXPECT_EQ(list_lines(*w.List1).back(), "OUT-1            250.0000      1900.0000 Outfall");
    EXPECT_EQ(w.List2->currentRow(), 1);
    EXPECT_EQ(w.Label1[0]->text().toStdString(), "Node             Northing        Easting Type");
    w.Command2->click();
    EXPECT_TRUE(pz::COORDINATES_VALID);
    jet::Recordset n(main.cursors().db, jet::Source::table("NODE").where("NAME", "CI-2"));
    EXPECT_EQ(n.field("XD").as_double(), 2250);
    EXPECT_EQ(n.field("YD").as_double(), 1050);
    jet::Recordset valid(main.cursors().db, jet::Source::table("NODE").where("NAME", "CI-3"));
    EXPECT_TRUE(valid.field("XD").is_null()) << "valid entries keep their coordinates";
}

TEST_F(OptionWindows, VerificationRowsAndAnOutfallAlone) {
    EXPECT_EQ(pz::coordinate_row("ABCDEFGHIJKL", "-1234567890.1234", "1.0000", " Outfall"),
              "ABCDEFGHIJ-1234567890.123         1.0000 Outfall");
    pz::MDIForm1& main = main_with_sample([](jet::Database& db) {
        db.update_where("T16", jet::eq("SYSTEM", "MAIN"), {{"XD", 9000.7}, {"YD", -20}});
    });
    pz::XYRENUM& w = pz::XYRENUM::instance();
    EXPECT_EQ(list_lines(*w.List3), (std::vector<std::string>{"OUT-1                 250            250 Outfall"}));
    w.Command2->click();
    jet::Recordset t16(main.cursors().db, jet::Source::table("T16").where("SYSTEM", "MAIN"));
    EXPECT_EQ(t16.field("XD").as_double(), 250);
    EXPECT_EQ(t16.field("YD").as_double(), 250);
}

}  // namespace
}  // namespace pz_test
