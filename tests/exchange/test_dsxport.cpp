// The exporter window offscreen: what it shows when it opens, Browse, the resize rule, Close, the
// main window's command, and an export of the sample project with a picture of the window and its
// listing (build folder, screens/dsxport.png).
#include "export/windows/DSXPORT.h"

#include "export/engine/export_format_engine.h"
#include "platform/forms/twips.h"
#include "shell/shell_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>

using pz::exchange::DSXPORT;

namespace {

class DsxportTest : public pz_test::ShellTest {
protected:
    void TearDown() override {
        DSXPORT::unload();
        ShellTest::TearDown();
    }
};

TEST_F(DsxportTest, OpensWithAllSystemsAndNothingElse) {
    main_with_sample();
    DSXPORT& w = DSXPORT::instance();
    EXPECT_EQ(w.windowTitle().toStdString(), "Drainage Structure Data Exporter");
    EXPECT_EQ(entries(*w.Combo1), (std::vector<std::string>{"<ALL>", "MAIN", "DITCH"}));
    EXPECT_EQ(w.Combo1->text(), "<ALL>");
    EXPECT_EQ(w.Text5->text(), "");
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(w.size(), forms::twips_size(9945, 7305));
    EXPECT_EQ(w.Label1[0]->text().toStdString(), "System to be Exported");
    EXPECT_EQ(w.Label1[1]->text().toStdString(), "Export filename and path ");
    EXPECT_TRUE(w.cursors.Data16.bound() && w.cursors.Data51A.bound());
}

TEST_F(DsxportTest, DrainSystemsAreListedAndAnEmptySystemTableListsAllOnly) {
    main_with_sample([](jet::Database& db) { pz::test::add_system(db, "D", {{"DRAIN_TYPE", 1}}); });
    EXPECT_EQ(entries(*DSXPORT::instance().Combo1), (std::vector<std::string>{"<ALL>", "MAIN", "DITCH", "D"}));
    DSXPORT::unload();
    pz::MDIForm1::unload();

    std::filesystem::remove(dir->file("sample.mdb"));
    main_with_sample([](jet::Database& db) { db.delete_where("T16", jet::Criteria()); });
    EXPECT_EQ(entries(*DSXPORT::instance().Combo1), std::vector<std::string>{"<ALL>"});
}

TEST_F(DsxportTest, BrowseTakesTheChosenNameAndCancelKeepsTheText) {
    main_with_sample();
    DSXPORT& w = DSXPORT::instance();
    w.Text5->set_text("typed.txt");
    services->file_dialog.cancel();
    w.Command3->click();
    EXPECT_EQ(w.Text5->text(), "typed.txt");
    services->file_dialog.choose("/data/out");
    w.Command3->click();
    EXPECT_EQ(w.Text5->text(), "/data/out") << "no extension is added";
    const auto& all = services->file_dialog.requests();   // the first opened the project
    ASSERT_EQ(all.size(), 3u);
    for (const auto& r : {all[1], all[2]}) {
        EXPECT_EQ(r.mode, forms::FileDialogMode::Save);
        EXPECT_EQ(r.file_name, "*.txt");
        EXPECT_EQ(r.filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|");
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DsxportTest, TheListFollowsTheWindowSize) {
    main_with_sample();
    DSXPORT& w = DSXPORT::instance();
    // 400 by 467 pixels: 6000 by 7005 twips (a pixel is 15 twips).
    w.resize(400, 467);
    w.Form_Resize();   // a hidden window gets its resize event only when shown
    EXPECT_EQ(w.List1->width(), forms::to_pixels(6000 - 225));
    EXPECT_EQ(w.List1->height(), forms::to_pixels(7005 - 1593));
    // At 4000 by 5000 twips or less the list keeps its size.
    w.resize(forms::to_pixels(3000), forms::to_pixels(4995));
    w.Form_Resize();
    EXPECT_EQ(w.List1->width(), forms::to_pixels(5775));
    EXPECT_EQ(w.List1->height(), forms::to_pixels(5412));
    w.resize(forms::to_pixels(4005), forms::to_pixels(5010));
    w.Form_Resize();
    EXPECT_EQ(w.List1->width(), forms::to_pixels(4005 - 225));
    EXPECT_EQ(w.List1->height(), forms::to_pixels(5010 - 1593));
}

TEST_F(DsxportTest, AnEmptyFileNameIsRefused) {
    main_with_sample();
    DSXPORT& w = DSXPORT::instance();
    w.Command1->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.text, "No Export filename and path has been entered.");
    EXPECT_TRUE(boxes()[0].after_beep);
    EXPECT_EQ(w.List1->count(), 0);
}

TEST_F(DsxportTest, ExportOfTheSampleWithAPictureOfTheWindow) {
    main_with_sample();
    DSXPORT& w = DSXPORT::instance();
    const std::string file = dir->file("sample.txt");
    w.Text5->set_text(file);
    w.Command1->click();
    EXPECT_EQ(w.last_result().status, pz::exchange::ExportResult::Status::completed);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.title, "Export Complete");
    EXPECT_EQ(boxes()[0].request.icon, forms::Icon::None);
    EXPECT_FALSE(boxes()[0].after_beep);

    // The sample's two systems: every node, then the outfalls of MAIN and DITCH.
    jet::Recordset nodes(pz::MDIForm1::instance().cursors().db, jet::Source::table("NODE"));
    const auto lines = list_lines(*w.List1);
    ASSERT_EQ(lines.size(), 1u + nodes.record_count() + 2 + 1);
    EXPECT_EQ(lines.front(), pz::exchange::export_header_line());
    EXPECT_EQ(lines.back(), "End of Export");
    EXPECT_EQ(lines[lines.size() - 3].rfind("MAIN,", 0), 0u);
    EXPECT_EQ(lines[lines.size() - 2].rfind("DITCH,", 0), 0u);
    std::string bytes;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) bytes += lines[i] + "\r\n";
    EXPECT_EQ(pz::test::read_file_bytes(file), bytes);

    // A picture of the window with its listing.
    w.show();
    QApplication::processEvents();
    const char* build = std::getenv("PZ_BUILD_DIR");
    const std::string folder = std::string(build != nullptr ? build : ".") + "/screens";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(w.grab().save(QString::fromStdString(folder + "/dsxport.png"), "PNG"));
    w.hide();

    // One system, in the same window: the lines of DITCH from the export of all systems.
    services->message_box.clear();
    w.Combo1->set_list_index(2);
    w.Command1->click();
    std::vector<std::string> expected{lines.front()};
    for (const auto& l : lines)
        if (l.rfind("DITCH,", 0) == 0) expected.push_back(l);
    expected.push_back("End of Export");
    EXPECT_EQ(list_lines(*w.List1), expected);
}

TEST_F(DsxportTest, TheMainWindowCommandOpensTheWindowModally) {
    pz::exchange::register_DSXPORT();
    pz::MDIForm1& main = main_with_sample();
    main.refresh_commands();
    EXPECT_TRUE(main.dr_str_table->isEnabled());
    const std::string file = dir->file("menu.txt");
    int runs = 0;
    services->dialogs.on("DSXPORT", [&](QDialog& d) {
        auto& w = static_cast<DSXPORT&>(d);
        ++runs;
        EXPECT_EQ(w.List1->count(), 0) << "each opening starts afresh";
        EXPECT_EQ(w.Combo1->text(), "<ALL>");
        EXPECT_EQ(entries(*w.Combo1), (std::vector<std::string>{"<ALL>", "MAIN", "DITCH"}))
            << "the main window's systems cursor stands past its end after the first opening";
        w.Text5->set_text(file);
        w.Command1->click();
        w.Command2->click();
        return d.result();
    });
    main.dr_str_table_Click();
    main.dr_str_table_Click();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(DSXPORT::loaded());
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
