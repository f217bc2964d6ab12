// Journey 2: the design of the sample's system MAIN from the tool bar: pipe sizing, flow lines, the
// storm tabulation (Compute, then Storm Tabs), the cost; the storm tab report previewed and saved as
// PDF; the grade line profile of a reach.
#include "journeys/journey.h"

#include "hydraulics/windows/CALCHYD2.h"
#include "hydraulics/windows/controls.h"
#include "platform/forms/combo_box.h"
#include "platform/jet/database.h"
#include "shell/windows/MDIForm1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <QLabel>

#include <filesystem>

namespace pz::journey {
namespace {

class Journey2 : public Journey {
protected:
    Journey2() : Journey(2) {}

    // A value of every reach of MAIN, read from the project as stored.
    std::vector<jet::Value> reach_values(const std::string& field) {
        auto db = jet::Database::open(project_, true);
        return db->field_values(jet::Source::table("REACH").where("SYSTEM", "MAIN"), field);
    }
    std::int64_t rows(const std::string& table) {
        auto db = jet::Database::open(project_, true);
        return db->count(jet::Source::table(table).where("SYSTEM", "MAIN"));
    }

    // A list of one of the program's windows that fills during a run.
    static QListWidget* list_of(QWidget& window, const char* name) {
        return window.findChild<QListWidget*>(QString::fromLatin1(name));
    }

    // A page of a tab control, by a click on its tab.
    void tab(QTabWidget& tabs, int index, const std::string& what) {
        QTabBar* bar = tabs.tabBar();
        click(*bar, "the tab " + what, bar->tabRect(index).center());
        wait_for([&] { return tabs.currentIndex() == index; }, "the page " + what, 5000);
    }

    std::string project_;
};

TEST_F(Journey2, DesignOfMainFromTheToolBar) {
    project_ = sample_copy("sample.mdb");
    MDIForm1& w = start(project_);

    step("choose MAIN in the system selector");
    choose(*w.Combo1, "MAIN", "the system selector");
    wait_for([&] { return w.current_system() == "MAIN"; }, "MAIN to become the current system");
    look("1_main_chosen");

    step("pipe sizing: the tool button, then Compute");
    click(*w.Command3[0], "the tool button Compute Pipe Sizes");
    QWidget* sizing = wait_window("PIPESIZ2");
    ASSERT_NE(sizing, nullptr) << where();
    look("2_pipe_sizing_window");
    click_button(*sizing, "Compute");
    QListWidget* sized = list_of(*sizing, "List2");
    wait_for([&] { return sized == nullptr || sized->count() > 0; }, "the pipe sizes to be listed");
    for (const jet::Value& pipe : reach_values("PIPE_NAME"))
        EXPECT_FALSE(pipe.to_string().empty()) << where() << ": a reach of MAIN has no pipe after the sizing";
    look("3_pipes_sized");
    click_button(*sizing, "Close");

    step("flow lines: the tool button, then Compute");
    click(*w.Command4, "the tool button Compute Flow Line (Invert) Elevations");
    QWidget* flow = wait_window("CALCFL");
    ASSERT_NE(flow, nullptr) << where();
    click_button(*flow, "Compute");
    QListWidget* flow_list = list_of(*flow, "List2");
    ASSERT_NE(flow_list, nullptr) << where();
    wait_for([&] { return flow_list->count() > 0; }, "the flow lines to be listed");
    for (const jet::Value& elevation : reach_values("ELEV2"))
        EXPECT_FALSE(elevation.is_null()) << where() << ": a reach of MAIN has no downstream flow line";
    look("4_flow_lines");
    click_button(*flow, "Close");

    step("storm tabulation: the tool button, Compute");
    click(*w.Command3[1], "the tool button Compute Hydraulics (Storm Sewer Tabulation)");
    QWidget* hydraulics = wait_window("CALCHYD2");
    ASSERT_NE(hydraulics, nullptr) << where();
    auto& calc = static_cast<CALCHYD2&>(*hydraulics);
    // The sample's grade line settles: no pass limit notice comes. One that came would be read,
    // pictured and closed, and fail the journey.
    std::string notice;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (m == nullptr || m->objectName() != QLatin1String("FIFTY_IT") || !notice.empty()) return;
        for (QLabel* l : m->findChildren<QLabel*>()) notice += l->text().toStdString() + "\n";
        look("5a_pass_limit_notice");
        click_button(*m, "Close");
    });
    watch.start();
    click_button(*hydraulics, "Compute");
    wait_for([&] { return rows("T60") == static_cast<std::int64_t>(reach_values("NAME").size()); },
             "a result row of each reach of MAIN", 60000);
    QListWidget* messages = calc.List2;
    ASSERT_NE(messages, nullptr) << where();
    wait_for([&] { return !messages->findItems("Total Passes =", Qt::MatchStartsWith).isEmpty(); },
             "the passes to be counted in the Messages list", 60000);
    watch.stop();
    EXPECT_TRUE(notice.empty()) << where() << ": the pass limit notice came: " << notice;
    EXPECT_TRUE(messages->findItems("alternate", Qt::MatchContains).isEmpty()) << where();
    look("5_storm_tabulation");

    step("storm tabulation: Storm Tabs, the report previewed");
    modal([&] { click_button(*hydraulics, "Storm Tabs"); },
          {[&](QWidget& data) { click_button(data, "Continue..."); }}, "the report data window");
    QWidget* preview = wait_window("ReportPreview");
    ASSERT_NE(preview, nullptr) << where();
    look("6_storm_tab_preview");

    step("the storm tab report saved as PDF");
    const std::string pdf = file("storm tabs.pdf");
    modal([&] { click_button(*preview, "Save as PDF..."); }, {choose_file(pdf)}, "the save as PDF dialog");
    wait_for([&] { return std::filesystem::exists(pdf); }, "the PDF file to be written", 10000);
    const std::string text = pz::test::pdf_text(pdf);
    for (const char* node : {"CI-1", "MH-3", "EW-1"})
        EXPECT_NE(text.find(node), std::string::npos) << where() << ": the PDF names no " << node;
    look("7_pdf_saved");
    // The preview stays above the main window, also after a click on it, and its Close button in reach.
    click_main_window();
    click_button(*preview, "Close");
    wait_for([&] { return shown_window("ReportPreview") == nullptr; }, "the preview to close", 5000);

    step("the profile of a reach");
    tab(*calc.SSIndexTab1, 2, "Profile");
    choose(*calc.Combo1, "CI-1", "the profile's start node");
    wait_for([&] { return !calc.Label4[0]->text().isEmpty(); }, "the profile to be drawn", 10000);
    reach(*calc.Combo1, calc.Combo1->rect().center(), "the profile's start node");
    look("8_profile");
    click_button(*hydraulics, "Close");

    step("cost: the tool button, then Compute");
    click(*w.Command13, "the tool button Compute Storm Sewer Cost");
    QWidget* cost = wait_window("CALCCOST");
    ASSERT_NE(cost, nullptr) << where();
    click_button(*cost, "Compute");
    QListWidget* cost_list = list_of(*cost, "List2");
    ASSERT_NE(cost_list, nullptr) << where();
    wait_for([&] { return cost_list->count() > 0; }, "the cost to be listed");
    // The grand total is the sum of the ten nodes' totals listed (inlet and pipe of each).
    double nodes_total = 0;
    double grand_total = -1;
    int nodes = 0;
    auto amount = [](QString text) { return text.remove(',').remove('$').trimmed().toDouble(); };
    for (int i = 0; i < cost_list->count(); ++i) {
        const QString line = cost_list->item(i)->text();
        if (line.contains("||")) {
            nodes_total += amount(line.section("||", 1));
            ++nodes;
        }
        if (line.startsWith("GRAND TOTAL FOR SYSTEM:")) grand_total = amount(line.section(':', 1));
    }
    EXPECT_EQ(nodes, 10) << where() << ": nodes listed";
    EXPECT_GT(nodes_total, 0) << where();
    EXPECT_DOUBLE_EQ(grand_total, nodes_total) << where() << ": the grand total listed";
    look("9_cost");
    click_button(*cost, "Close");
}

}  // namespace
}  // namespace pz::journey
