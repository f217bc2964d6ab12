#include "flowline_cost/windows/list_printing.h"

#include "shell/windows/listing_print.h"

#include <QListWidget>

namespace pz::flowline_cost {

prn::PrintResult print_list_pages(prn::Printer& printer, QListWidget& list, const std::string& title) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
    return print_listing(printer, title, lines, LINES_PER_PAGE, std::string(10, ' '),
                         [&list](int i) { list.setCurrentRow(i); }, column_list_font());
}

}  // namespace pz::flowline_cost
