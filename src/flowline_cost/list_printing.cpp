#include "flowline_cost/list_printing.h"

#include "shell/page_frame.h"
#include "shell/print_result.h"

#include <QListWidget>

namespace pz::flowline_cost {

namespace {

void list_font(prn::Printer& printer) {
    printer.set_font_name("ARIAL");
    printer.set_font_size(9);
}

}  // namespace

prn::PrintResult print_list_pages(prn::Printer& printer, QListWidget& list, const std::string& title) {
    int page = 1;
    PRINT_PAGE_HEADER(printer, title, page);
    list_font(printer);
    int lines = 0;
    for (int i = 0; i < list.count(); ++i) {
        list.setCurrentRow(i);
        if (lines >= LINES_PER_PAGE) {
            PRINT_PAGE_FOOTER(printer);
            printer.new_page();
            PRINT_PAGE_HEADER(printer, title, ++page);
            lines = 0;
            list_font(printer);
        }
        printer.print_line(std::string(10, ' ') + list.item(i)->text().toStdString());
        ++lines;
    }
    PRINT_PAGE_FOOTER(printer);
    return end_print_job(printer);
}

}  // namespace pz::flowline_cost
