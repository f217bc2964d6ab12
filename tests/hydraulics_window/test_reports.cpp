// The hydraulics window's print commands on the sample project: the Storm Tabs report through the
// report data window to a PDF, the choice of its template, the report cancelled when the report
// data window is closed, and the printed Messages list.
#include "window_fixture.h"

#include "database/engine/globals.h"
#include "platform/printer/recording_printer.h"
#include "platform/report/report_control.h"

#include <QListWidget>
#include <QRadioButton>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>

using pz_test::HydraulicsWindowTest;

namespace {

using pz::test::pdf_text;

class ReportTest : public HydraulicsWindowTest {
protected:
    struct Shown {
        std::string fields[4];
    };
    std::vector<Shown> shown;

    void script_report_data(bool press_continue, const std::string& edit = {}) {
        services->dialogs.on("REPDATA", [this, press_continue, edit](QDialog& d) {
            auto& w = static_cast<pz::REPDATA&>(d);
            Shown s;
            for (int i = 0; i < 4; ++i) s.fields[i] = w.Text1[i]->text();
            shown.push_back(s);
            if (!edit.empty()) w.Text1[0]->set_text(edit);
            if (press_continue) w.Command3D1->click();
            else w.reject();
            return w.result();
        });
    }

    pz::CALCHYD2& computed() {
        pz::CALCHYD2& w = open_window(sample_copy());
        w.Command3D1[1]->click();
        EXPECT_EQ(t60_rows("MAIN"), 10);
        return w;
    }

    std::string to_pdf(pz::CALCHYD2& w, const std::string& name) {
        const std::string pdf = dir->file(name);
        w.CrystalReport1.Destination = report::ReportDestination::File;
        w.CrystalReport1.PrintFileName = pdf;
        w.Command3D3->click();
        return pdf;
    }
};

TEST_F(ReportTest, StormTabsPrintTheSystemsRowsToPdf) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext not installed";
    pz::CALCHYD2& w = computed();
    script_report_data(true);
    const std::string pdf = to_pdf(w, "storm_tabs.pdf");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fields[0], pz::REPORT_FILE_PATH + "T60v11.RPT");
    EXPECT_EQ(shown[0].fields[1], pz::CURRENT_DATABASE);
    EXPECT_EQ(shown[0].fields[2], pz::CURRENT_DATABASE);
    EXPECT_EQ(shown[0].fields[3], "{T60.SYSTEM} = 'MAIN'");
    EXPECT_TRUE(texts_shown().empty()) << texts_shown().front();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // A copy for the eye beside the profile pictures (build folder, screens/).
    if (const char* build = std::getenv("PZ_BUILD_DIR")) {
        const std::string folder = std::string(build) + "/screens";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(pdf, folder + "/storm_tabs.pdf", std::filesystem::copy_options::overwrite_existing);
    }
    const std::string text = pdf_text(pdf);
    EXPECT_NE(text.find("Storm Drain Tabulation"), std::string::npos);
    EXPECT_NE(text.find("SAMPLE-01"), std::string::npos);         // the project's identification
    EXPECT_NE(text.find("MAIN"), std::string::npos);
    for (const char* node : {"CI-1", "CI-5", "MH-3", "EW-1", "OUT-1"}) EXPECT_NE(text.find(node), std::string::npos) << node;
    EXPECT_EQ(text.find("DI-1"), std::string::npos);               // another system's rows are not selected
    EXPECT_NE(text.find("HGL"), std::string::npos);
    EXPECT_NE(text.find("10 reaches"), std::string::npos);
    // CI-2's first line: its own areas of the three classes (0.5 ac at C 0.90, 0.3 ac at C 0.35),
    // the area accumulated with CI-1's 1.0 ac, and its own C x A 0.5 x 0.90 + 0.3 x 0.35 = 0.555.
    std::vector<std::string> ci2;
    {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
            if (w.size() > 2 && w[0] == "CI-2" && w[1] == "12+50") ci2 = w;
        }
    }
    // The From node's structure stands on its line (the To line below names the node it drains to).
    ASSERT_GE(ci2.size(), 9u) << text;
    EXPECT_EQ(ci2[2], "CI-E");
    EXPECT_EQ(std::vector<std::string>(ci2.begin() + 3, ci2.begin() + 9),
              (std::vector<std::string>{"200.0", "0.500", "0.300", "0.000", "1.800", "0.555"}));
    // The heading names the system, its design storm and tailwater (the sample's MAIN: IDF zone 1,
    // 10 years, tailwater 92.70 ft), and one system chosen prints no "All systems" total.
    jet::Recordset t16(pz::MDIForm1::instance().cursors().db, jet::Source::table("T16").where("SYSTEM", "MAIN"));
    ASSERT_EQ(t16.field("ZONE").as_long(), 1);
    ASSERT_EQ(t16.field("FREQ").as_long(), 10);
    ASSERT_NEAR(t16.field("OUT_TW").as_double(), 92.7, 1e-5);
    EXPECT_NE(text.find("System: MAIN Design storm: IDF zone 1, 10-year frequency Tailwater: 92.70 ft"), std::string::npos)
        << text.substr(0, 600);
    EXPECT_NE(text.find("Units: English"), std::string::npos);
    EXPECT_EQ(text.find("All systems"), std::string::npos);
    EXPECT_NE(text.find("System MAIN: 10 reaches"), std::string::npos);
    // The rows' numbers: the reach into the outfall with its downstream grade line.
    jet::Recordset last(pz::MDIForm1::instance().cursors().db, jet::Source::table("T60").where("FROM", "EW-1"));
    EXPECT_NE(text.find(vb::Format(last.field("HGL_DN").as_double(), "0.00")), std::string::npos);
}

TEST_F(ReportTest, TheTemplateFollowsTheUnitsAndTheLastIntensityMethod) {
    pz::CALCHYD2& w = computed();
    script_report_data(true);
    pz::CURRENT_INTENSITY_METHOD = 1;
    to_pdf(w, "u.pdf");
    w.Option3D6[1]->click();
    to_pdf(w, "m.pdf");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].fields[0], pz::REPORT_FILE_PATH + "T60v11u.RPT");
    EXPECT_EQ(shown[1].fields[0], pz::REPORT_FILE_PATH + "T60v11m.RPT");
    EXPECT_TRUE(std::filesystem::exists(dir->file("u.pdf")));
    EXPECT_TRUE(std::filesystem::exists(dir->file("m.pdf")));
    if (const char* build = std::getenv("PZ_BUILD_DIR")) {   // for the eye, beside the English one
        std::filesystem::create_directories(std::string(build) + "/screens");
        std::filesystem::copy_file(dir->file("m.pdf"), std::string(build) + "/screens/storm_tabs_metric.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
        const std::string metric = pdf_text(dir->file("m.pdf"));
        EXPECT_NE(metric.find("m3/s"), std::string::npos);
        // The metric sheet of this English project says so, its tailwater in metres (92.70 ft
        // x 0.3048 = 28.255 m, the stored Single 92.699997 ft giving 28.25).
        EXPECT_NE(metric.find("Units: Metric"), std::string::npos);
        EXPECT_EQ(metric.find("Units: English"), std::string::npos);
        EXPECT_NE(metric.find("Tailwater: 28.25 m"), std::string::npos);
        EXPECT_NE(pdf_text(dir->file("u.pdf")).find("Units: English"), std::string::npos);
    }
}

TEST_F(ReportTest, ClosingTheReportDataWindowCancelsTheReport) {
    pz::CALCHYD2& w = computed();
    pz::REPORT_FILE_OVERRIDE = pz::REPORT_FILE_PATH + "NODES.RPT";   // confirmed for another report
    script_report_data(false);
    const std::string pdf = to_pdf(w, "cancelled.pdf");
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(w.CrystalReport1.last_document(), nullptr);
    EXPECT_EQ(pz::REPORT_FILE_OVERRIDE, pz::REPORT_FILE_PATH + "NODES.RPT");
}

TEST_F(ReportTest, AnEngineErrorIsShownUnderTheWindowsTitle) {
    pz::CALCHYD2& w = computed();
    script_report_data(true, dir->file("MISSING.RPT"));
    to_pdf(w, "missing.pdf");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].request.title, "Hydraulic Calculations");
    EXPECT_NE(boxes()[0].request.text.find("Invalid File Name."), std::string::npos);
    EXPECT_TRUE(pz::CALCHYD2::loaded());
}

TEST_F(ReportTest, MessagesPrintSixtyNineLinesAPage) {
    pz::CALCHYD2& w = open_window(sample_copy());
    auto recording = std::make_unique<prn::RecordingPrinter>();
    prn::RecordingPrinter* printer = recording.get();
    prn::set_printer(std::move(recording));
    for (int i = 1; i <= 70; ++i) w.List2->addItem(QString("line %1").arg(i));
    w.Command3D4->click();
    std::vector<std::string> body;
    int last_page = 0;
    for (const auto& op : printer->texts()) {
        if (op.text.rfind("          line ", 0) == 0) body.push_back(op.text);
        last_page = std::max(last_page, op.page);
        if (op.text.find("HYDRAULIC CALCULATIONS MESSAGES - MAIN") != std::string::npos) {
            EXPECT_EQ(op.font.size, 12);
        }
    }
    ASSERT_EQ(body.size(), 70u);
    EXPECT_EQ(body[0], "          line 1");
    EXPECT_EQ(last_page, 2);
    int on_first = 0;
    for (const auto& op : printer->texts())
        if (op.page == 1 && op.text.rfind("          line ", 0) == 0) ++on_first;
    EXPECT_EQ(on_first, 69);
    EXPECT_EQ(printer->jobs_ended(), 1);
    EXPECT_EQ(w.List2->currentRow(), 69);                        // the last entry is left selected
    prn::set_printer(nullptr);
}

}  // namespace
