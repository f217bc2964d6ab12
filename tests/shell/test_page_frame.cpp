// The page header and footer on the recording printer, whose fixed metrics (a character 10 twips
// per point wide, a line 24 twips per point high) let every position be worked out by hand on the
// 11520 x 15120 twip page; and one page printed to PDF.
#include "platform/forms/test_application.h"
#include "platform/printer/painter_printer.h"
#include "platform/printer/recording_printer.h"
#include "shell/windows/page_frame.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

using prn::RecordingPrinter;

namespace {

std::tm at(int year, int month, int day, int h, int m, int s) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return t;
}

const std::tm new_year_eve = at(2006, 12, 31, 17, 5, 9);

}  // namespace

TEST(PageHeader, GeometryOfPageOne) {
    RecordingPrinter p;
    pz::PRINT_PAGE_HEADER(p, "TEST LISTING", 1, new_year_eve);
    auto t = p.texts();
    ASSERT_EQ(t.size(), 6u);
    // Two blank lines at 9 points: 216 twips each, so the header line starts at y0 = 432.
    EXPECT_EQ(t[0].text, " ");
    EXPECT_DOUBLE_EQ(t[1].y, 216);
    EXPECT_EQ(t[2].text, "12-31-2006  17:05:09");
    EXPECT_DOUBLE_EQ(t[2].x, 0);
    EXPECT_DOUBLE_EQ(t[2].y, 432);
    // "Page: 01" is 8 characters of 90 twips: it starts at 11520 - 720 - 100 = 10700.
    EXPECT_EQ(t[3].text, "Page: 01");
    EXPECT_DOUBLE_EQ(t[3].x, 10700);
    EXPECT_DOUBLE_EQ(t[3].y, 432);
    // The title at 12 points, 12 characters of 120 twips, centred: 5760 - 720 = 5040.
    EXPECT_EQ(t[4].text, "TEST LISTING");
    EXPECT_DOUBLE_EQ(t[4].font.size, 12);
    EXPECT_EQ(t[4].font.name, "ARIAL");
    EXPECT_DOUBLE_EQ(t[4].x, 5040);
    EXPECT_DOUBLE_EQ(t[4].y, 432);
    // The double rule under the title line (432 + 288 = 720) and 25 twips lower, across the page.
    auto l = p.lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_DOUBLE_EQ(l[0].x, 0);
    EXPECT_DOUBLE_EQ(l[0].y, 720);
    EXPECT_DOUBLE_EQ(l[0].x2, 11520);
    EXPECT_DOUBLE_EQ(l[0].y2, 720);
    EXPECT_DOUBLE_EQ(l[1].y, 745);
    EXPECT_DOUBLE_EQ(l[1].y2, 745);
    // A blank 9-point line after the rule: the caller starts at the left edge, 745 + 216.
    EXPECT_EQ(t[5].text, " ");
    EXPECT_DOUBLE_EQ(t[5].font.size, 9);
    EXPECT_DOUBLE_EQ(p.current_x(), 0);
    EXPECT_DOUBLE_EQ(p.current_y(), 961);
    EXPECT_DOUBLE_EQ(p.font_size(), 9);
    EXPECT_EQ(p.font_name(), "ARIAL");
}

TEST(PageHeader, PageNumberEndsOneHundredTwipsFromTheRightEdge) {
    struct Case {
        int page;
        const char* text;
    };
    for (Case c : {Case{1, "Page: 01"}, Case{10, "Page: 10"}, Case{100, "Page: 100"}}) {
        RecordingPrinter p;
        pz::PRINT_PAGE_HEADER(p, "X", c.page, new_year_eve);
        auto t = p.texts();
        ASSERT_EQ(t[3].text, c.text);
        EXPECT_DOUBLE_EQ(t[3].x + p.text_width(c.text), 11520 - 100) << c.page;
    }
}

TEST(PageHeader, EmptyAndOverwideTitles) {
    RecordingPrinter empty;
    pz::PRINT_PAGE_HEADER(empty, "", 1, new_year_eve);
    EXPECT_EQ(empty.texts().size(), 5u);   // no title drawn
    ASSERT_EQ(empty.lines().size(), 2u);
    EXPECT_DOUBLE_EQ(empty.lines()[0].y, 720);   // the rules stay where they were
    EXPECT_DOUBLE_EQ(empty.current_y(), 961);

    RecordingPrinter wide;
    pz::PRINT_PAGE_HEADER(wide, std::string(120, 'W'), 1, new_year_eve);
    // 120 characters at 12 points are 14400 twips: centring starts left of the page, unlimited.
    EXPECT_DOUBLE_EQ(wide.texts()[4].x, 5760 - 7200);
}

TEST(PageFooter, RuleAndNoticeAtTheBottomWhateverThePosition) {
    for (double y : {0.0, 9000.0}) {
        RecordingPrinter p;
        p.set_font_size(12);
        p.set_current_y(y);
        pz::PRINT_PAGE_FOOTER(p);
        // h = 216 at Arial 9: rule at 15120 - 1.3 h = 14839.2, notice at 15120 - 1.1 h = 14882.4.
        auto l = p.lines();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_DOUBLE_EQ(l[0].x, 0);
        EXPECT_NEAR(l[0].y, 14839.2, 1e-9);
        EXPECT_DOUBLE_EQ(l[0].x2, 11520);
        auto t = p.texts();
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].text, pz::PAGE_FOOTER_NOTICE);
        EXPECT_NEAR(t[0].y, 14882.4, 1e-9);
        EXPECT_DOUBLE_EQ(t[0].x, 5760 - 45.0 * std::string(pz::PAGE_FOOTER_NOTICE).size());
        EXPECT_DOUBLE_EQ(t[0].font.size, 9);
    }
}

TEST(PageFrame, APagePrintedToPdfOpensAndHoldsHeaderAndFooter) {
    pz::test::TempDir dir;
    std::string path = dir.file("frame.pdf");
    auto p = prn::PainterPrinter::pdf(path);
    pz::PRINT_PAGE_HEADER(*p, "PDF LISTING", 1, new_year_eve);
    p->print_line("first line of the listing");
    pz::PRINT_PAGE_FOOTER(*p);
    auto r = p->end_doc();
    ASSERT_EQ(r.status, prn::PrintResult::Status::Printed) << r.message;
    std::ifstream in(path, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    ASSERT_EQ(head, "%PDF");
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext not installed";
    std::string text;
    if (FILE* f = ::popen(("pdftotext -layout '" + path + "' -").c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, f) != nullptr) text += buf;
        ::pclose(f);
    }
    // (pdftotext gives the two blanks between date and time as one.)
    for (const char* expected : {"12-31-2006", "17:05:09", "Page: 01", "PDF LISTING", "first line of the listing",
                                 pz::PAGE_FOOTER_NOTICE})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The date, page number and title share one line.
    auto line_start = text.rfind('\n', text.find("PDF LISTING"));
    auto line_end = text.find('\n', text.find("PDF LISTING"));
    std::string header_line = text.substr(line_start + 1, line_end - line_start - 1);
    EXPECT_NE(header_line.find("Page: 01"), std::string::npos) << header_line;
    EXPECT_NE(header_line.find("12-31-2006"), std::string::npos) << header_line;
}
