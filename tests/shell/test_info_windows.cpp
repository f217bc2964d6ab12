// The information windows and the welcome window: their texts, their prints on the recording
// printer, the welcome window's version line, timer and buttons.
#include "shell_fixture.h"

#include "hydraulics/engine/intensity.h"
#include "platform/forms/twips.h"
#include "platform/printer/recording_printer.h"
#include "shell/windows/ABOUT.h"
#include "shell/windows/LICAGREE.h"
#include "shell/windows/TECHSUPP.h"
#include "shell/windows/info_texts.h"
#include "shell/windows/page_frame.h"
#include "shell/windows/rtfirst.h"
#include "shell/windows/versions.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>

using pz_test::ShellTest;
using prn::RecordingPrinter;

namespace {

// Installs a recording printer for the test and gives it back.
RecordingPrinter& recording_printer() {
    auto p = std::make_unique<RecordingPrinter>();
    RecordingPrinter& ref = *p;
    prn::set_printer(std::move(p));
    return ref;
}

class InfoWindowTest : public ShellTest {
protected:
    void TearDown() override {
        pz::LICAGREE::unload();
        pz::TECHSUPP::unload();
        pz::versions::unload();
        pz::ABOUT::unload();
        pz::rtfirst::unload();
        prn::set_printer(nullptr);
        ShellTest::TearDown();
    }
};

bool has_text(const RecordingPrinter& p, const std::string& text) {
    for (const auto& t : p.texts())
        if (t.text == text) return true;
    return false;
}

}  // namespace

TEST_F(InfoWindowTest, TextsHaveTheirLineCounts) {
    EXPECT_EQ(pz::license_agreement_lines().size(), 58u);
    EXPECT_EQ(pz::license_agreement_lines()[1], "* * *  L I C E N S E   A G R E E M E N T  * * *");
    for (const auto& line : pz::license_agreement_lines()) EXPECT_LE(line.size(), 110u);
    EXPECT_EQ(pz::support_contact_rows().size(), 8u);
    EXPECT_EQ(pz::support_fees_lines().size(), 54u);
    EXPECT_EQ(pz::version_history_lines().size(), 141u);
    int releases = 0;
    for (const auto& line : pz::version_history_lines()) releases += line.rfind("Version ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(releases, 32);
    // The newest release is this program's version.
    std::string newest = "Version " + std::to_string(pz::program_version_major()) + "." +
                         std::to_string(pz::program_version_minor()) + "." + std::to_string(pz::program_version_revision()) + " - ";
    EXPECT_EQ(pz::version_history_lines()[0].rfind(newest, 0), 0u) << pz::version_history_lines()[0];
}

TEST_F(InfoWindowTest, AgreementPrintsOnePageAtColumnFiveWithoutFooter) {
    RecordingPrinter& p = recording_printer();
    pz::LICAGREE& w = pz::LICAGREE::instance();
    EXPECT_EQ(w.windowTitle().toStdString(), "License Agreement");
    ASSERT_EQ(w.List1->count(), 58);
    w.Command3D1_Click();
    EXPECT_EQ(p.jobs_ended(), 1);
    EXPECT_TRUE(has_text(p, "Page: 01"));
    EXPECT_TRUE(has_text(p, "PYMO LICENSE AGREEMENT"));
    EXPECT_FALSE(has_text(p, pz::PAGE_FOOTER_NOTICE));
    auto t = p.texts();
    // After the header (6 texts) one blank line, then the 58 list lines, each 4 characters in.
    ASSERT_EQ(t.size(), 6u + 1u + 58u);
    EXPECT_DOUBLE_EQ(t[6].x, 0);
    EXPECT_DOUBLE_EQ(t[6].y, 961);
    for (std::size_t i = 0; i < 58; ++i) {
        EXPECT_EQ(t[7 + i].text, pz::license_agreement_lines()[i]);
        EXPECT_DOUBLE_EQ(t[7 + i].x, 4 * 90.0);
        EXPECT_DOUBLE_EQ(t[7 + i].y, 961 + 216.0 * static_cast<double>(i + 1));
        EXPECT_EQ(t[7 + i].page, 1);
    }
    EXPECT_EQ(w.List1->currentRow(), 57);   // the selection ends on the last line
}

TEST_F(InfoWindowTest, SupportContactPrintsTwoColumnsWithTheGapAfterTheAddress) {
    RecordingPrinter& p = recording_printer();
    pz::TECHSUPP& w = pz::TECHSUPP::instance();
    EXPECT_EQ(w.SSIndexTab1->count(), 2);
    EXPECT_EQ(w.SSIndexTab1->tabText(1).toStdString(), "Support/Revision Fees");
    w.Command3D1_Click(0);
    EXPECT_TRUE(has_text(p, "How to Contact Pymo Technical Support"));
    auto t = p.texts();
    const auto& rows = pz::support_contact_rows();
    auto find = [&](const std::string& s) {
        for (const auto& op : t)
            if (op.text == s) return op;
        ADD_FAILURE() << "not printed: " << s;
        return RecordingPrinter::Op{};
    };
    auto address = find("Address");
    auto address_value = find(rows[0].value);
    auto phone = find("Phone");
    EXPECT_DOUBLE_EQ(address.x, 9 * 90.0);          // column 10
    EXPECT_DOUBLE_EQ(address_value.x, 21 * 90.0);   // column 22
    EXPECT_DOUBLE_EQ(address_value.y, address.y);
    EXPECT_DOUBLE_EQ(address.y, 961 + 216.0);       // after the header's blank line
    // Rows 1 and 2, the empty row 3 and one more blank line: Phone is five lines below Address.
    EXPECT_DOUBLE_EQ(phone.y - address.y, 5 * 216.0);
    EXPECT_DOUBLE_EQ(find(rows[2].value).y - address.y, 2 * 216.0);
    EXPECT_DOUBLE_EQ(find("Internet").y - phone.y, 3 * 216.0);
    EXPECT_EQ(p.jobs_ended(), 1);
}

TEST_F(InfoWindowTest, SupportFeesPrintAllLinesAtTheLeftEdge) {
    RecordingPrinter& p = recording_printer();
    pz::TECHSUPP& w = pz::TECHSUPP::instance();
    w.Command3D1_Click(1);
    EXPECT_TRUE(has_text(p, "Pymo Technical Support Fees"));
    auto t = p.texts();
    ASSERT_EQ(t.size(), 6u + 1u + 54u);
    for (std::size_t i = 0; i < 54; ++i) {
        EXPECT_EQ(t[7 + i].text, pz::support_fees_lines()[i]);
        EXPECT_DOUBLE_EQ(t[7 + i].x, 0);
    }
    EXPECT_EQ(w.List1->currentRow(), 53);
}

TEST_F(InfoWindowTest, VersionShownAsHeldInTheHistoryAndTrimmedInTheAboutBox) {
    pz::PROGRAM_VERSION = " 3.2.9 ";
    pz::versions& v = pz::versions::instance();
    EXPECT_EQ(v.windowTitle().toStdString(), "Version Descriptions");
    EXPECT_EQ(v.Label1->text().toStdString(), "Current Version:  3.2.9 ");
    EXPECT_EQ(v.List1->count(), 141);
    pz::ABOUT& a = pz::ABOUT::instance();
    EXPECT_EQ(a.windowTitle().toStdString(), "About Pymo");
    EXPECT_EQ(a.Label3[1]->text().toStdString(), "Version: 3.2.9");
    EXPECT_FALSE(a.edition_mark->isHidden());
}

TEST_F(InfoWindowTest, HelpMenuOpensEachWindowModally) {
    pz::MDIForm1& w = started_window();
    w.licagreex_Click();
    w.techsuppq_Click();
    w.versionss_Click();
    w.aboutpymo_Click();
    EXPECT_EQ(services->dialogs.shown(),
              (std::vector<std::string>{"rtfirst", "LICAGREE", "TECHSUPP", "versions", "ABOUT"}));
    EXPECT_FALSE(pz::LICAGREE::loaded());   // dropped when it closed
}

TEST_F(InfoWindowTest, WelcomeWindowLoad) {
    pz::CURRENT_INTENSITY_METHOD = 1;
    pz::rtfirst& w = pz::rtfirst::instance();
    EXPECT_EQ(pz::PROGRAM_VERSION, "3.0.0");
    EXPECT_EQ(w.Label3->text().toStdString(), "(Vesk) Version: 3.0.0");
    EXPECT_EQ(pz::CURRENT_INTENSITY_METHOD, 0);
    EXPECT_EQ(w.windowTitle().toStdString(), "Pymo");
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.size(), QSize(forms::to_pixels(7640), forms::to_pixels(5850)));
    EXPECT_EQ(w.Timer1->interval(), 8000);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.product_word->x(), forms::to_pixels(885));
    EXPECT_EQ(w.edition_mark->x(), forms::to_pixels(2310));
    EXPECT_EQ(w.figure_three->x(), forms::to_pixels(2775));
    EXPECT_FALSE(w.edition_mark->isHidden());
}

TEST_F(InfoWindowTest, WelcomeTimerContinuesAndQuitEnds) {
    pz::rtfirst& w = pz::rtfirst::instance();
    w.Timer1_Timer();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(pz::rtfirst::quit_chosen());
    pz::rtfirst::unload();
    pz::rtfirst::instance().Command3D3_Click();
    EXPECT_EQ(pz::rtfirst::instance().result(), QDialog::Rejected);
    EXPECT_TRUE(pz::rtfirst::quit_chosen());
}

TEST_F(InfoWindowTest, WelcomeTimerDuringTheAgreementContinuesWhenTheAgreementCloses) {
    bool still_open_after_timer = false;
    services->dialogs.on("LICAGREE", [&](QDialog& d) {
        pz::rtfirst::instance().Timer1_Timer();   // the 8 seconds pass while the agreement is open
        still_open_after_timer = pz::rtfirst::instance().result() == 0;
        return d.result();
    });
    pz::rtfirst& w = pz::rtfirst::instance();
    w.Command3D2_Click();
    EXPECT_TRUE(still_open_after_timer);
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // Without the timer the welcome window stays open behind the agreement.
    pz::rtfirst::unload();
    services->dialogs.on("LICAGREE", [](QDialog& d) { return d.result(); });
    pz::rtfirst::instance().Command3D2_Click();
    EXPECT_EQ(pz::rtfirst::instance().result(), 0);
}
