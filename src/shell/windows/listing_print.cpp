#include "shell/windows/listing_print.h"

#include "shell/windows/page_frame.h"
#include "shell/windows/print_result.h"

namespace pz {

namespace {
void body_font(prn::Printer& p) {
    p.set_font_name("ARIAL");
    p.set_font_size(9);
}
}  // namespace

prn::PrintResult print_listing(prn::Printer& printer, const std::string& title, const std::vector<std::string>& lines,
                               int lines_per_page, const std::string& prefix, const std::function<void(int)>& select) {
    int page = 1;
    PRINT_PAGE_HEADER(printer, title, page);
    body_font(printer);
    int count = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (select) select(static_cast<int>(i));
        if (count > lines_per_page - 1) {
            PRINT_PAGE_FOOTER(printer);
            printer.new_page();
            ++page;
            PRINT_PAGE_HEADER(printer, title, page);
            count = 0;
            body_font(printer);
        }
        printer.print_line(prefix + lines[i]);
        ++count;
    }
    PRINT_PAGE_FOOTER(printer);
    return end_print_job(printer);
}

}  // namespace pz
