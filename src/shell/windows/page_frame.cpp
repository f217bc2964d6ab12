#include "shell/windows/page_frame.h"

#include "platform/vb/format.h"

namespace pz {

const char* const PAGE_FOOTER_NOTICE = "Pymo Zq v3 - storm sewer design and analysis";

void PRINT_PAGE_HEADER(prn::Printer& p, const std::string& title, int page, const std::tm& now) {
    p.set_font_name("ARIAL");
    p.set_font_size(9);
    p.print_line(" ");
    p.print_line(" ");
    const double x0 = p.current_x();
    const double y0 = p.current_y();

    p.print_line(vb::Format(now, "mm-dd-yyyy  hh:mm:ss"));

    const std::string page_text = "Page: " + vb::Format(page, "00");
    p.set_current_x(p.scale_width() - p.text_width(page_text) - 100);
    p.set_current_y(y0);
    p.print_line(page_text);

    p.set_font_size(12);
    p.set_current_x(p.scale_width() / 2 - p.text_width(title) / 2);
    p.set_current_y(y0);
    p.print_line(title);

    p.set_current_x(x0);
    const double y = p.current_y();
    const double xr = p.scale_width() - x0;
    p.line(x0, y, xr, y);
    p.line(x0, y + 25, xr, y + 25);

    p.set_font_size(9);
    p.print_line(" ");
}

void PRINT_PAGE_HEADER(prn::Printer& p, const std::string& title, int page) {
    PRINT_PAGE_HEADER(p, title, page, vb::Now());
}

void PRINT_PAGE_HEADER(const std::string& title, int page) { PRINT_PAGE_HEADER(prn::printer(), title, page); }

void PRINT_PAGE_FOOTER(prn::Printer& p) {
    p.set_font_name("ARIAL");
    p.set_font_size(9);
    const double h = p.text_height("X");
    const double y = p.scale_height() - 1.3 * h;
    p.line(0, y, p.scale_width(), y);
    p.set_current_y(p.scale_height() - 1.1 * h);
    p.set_current_x(p.scale_width() / 2 - p.text_width(PAGE_FOOTER_NOTICE) / 2);
    p.print_line(PAGE_FOOTER_NOTICE);
}

void PRINT_PAGE_FOOTER() { PRINT_PAGE_FOOTER(prn::printer()); }

}  // namespace pz
