#include "shell/windows/listing_print.h"

#include "shell/windows/page_frame.h"
#include "shell/windows/print_result.h"

namespace pz {

const prn::Font& message_list_font() {
    static const prn::Font font{"ARIAL", 9.0, false};
    return font;
}

const prn::Font& column_list_font() {
    static const prn::Font font{"COURIER NEW", 9.0, false};
    return font;
}

prn::PrintResult print_listing(prn::Printer& printer, const std::string& title, const std::vector<std::string>& lines,
                               int lines_per_page, const std::string& prefix, const std::function<void(int)>& select,
                               const prn::Font& body) {
    const auto body_font = [&body](prn::Printer& p) {
        p.set_font_name(body.name);
        p.set_font_size(body.size);
        p.set_font_bold(body.bold);
    };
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
