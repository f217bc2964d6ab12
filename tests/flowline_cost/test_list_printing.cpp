// The paged print of a result list: 67 items a page between the page header and footer.
#include "flowline_cost/windows/list_printing.h"

#include "platform/forms/test_application.h"
#include "platform/printer/recording_printer.h"
#include "shell/windows/page_frame.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace pz::flowline_cost {
namespace {

struct Printed {
    int pages = 0;
    int jobs = 0;
    std::vector<int> lines_per_page;
    std::vector<std::string> lines;
    int titles = 0;
    int footers = 0;
};

Printed print(int items) {
    QListWidget list;
    for (int i = 1; i <= items; ++i) list.addItem(QString::fromStdString("line " + std::to_string(i)));
    prn::RecordingPrinter printer;
    print_list_pages(printer, list, "SET FLOW LINE ELEVATIONS - MAIN");
    Printed p;
    p.jobs = printer.jobs_ended();
    for (const auto& op : printer.texts()) {
        p.pages = std::max(p.pages, op.page);
        if (static_cast<int>(p.lines_per_page.size()) < op.page) p.lines_per_page.resize(static_cast<std::size_t>(op.page));
        if (op.text == "SET FLOW LINE ELEVATIONS - MAIN") ++p.titles;
        if (op.text == PAGE_FOOTER_NOTICE) ++p.footers;
        if (op.text.rfind("          line ", 0) == 0) {
            ++p.lines_per_page[static_cast<std::size_t>(op.page - 1)];
            p.lines.push_back(op.text);
            EXPECT_EQ(op.font.name, "COURIER NEW") << "a fixed pitch: the columns line up";
            EXPECT_EQ(op.font.size, 9);
        }
    }
    if (items > 0) {
        EXPECT_EQ(list.currentRow(), items - 1) << "the selection ends on the last item";
    }
    return p;
}

TEST(ListPrinting, SixtySevenItemsAPage) {
    struct Case { int items; std::vector<int> per_page; };
    for (const Case& c : {Case{0, {0}}, Case{67, {67}}, Case{68, {67, 1}}, Case{135, {67, 67, 1}}}) {
        const Printed p = print(c.items);
        EXPECT_EQ(p.pages, static_cast<int>(c.per_page.size())) << c.items;
        EXPECT_EQ(p.lines_per_page, c.per_page) << c.items;
        EXPECT_EQ(p.titles, p.pages) << "a header on every page";
        EXPECT_EQ(p.footers, p.pages) << "a footer on every page";
        EXPECT_EQ(p.jobs, 1);
    }
    EXPECT_EQ(print(2).lines, (std::vector<std::string>{"          line 1", "          line 2"}));
}

}  // namespace
}  // namespace pz::flowline_cost
