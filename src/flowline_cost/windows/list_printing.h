// The paged print of a result list (the flow line and cost windows): the shared page header with
// the title and the page number, then each item of the list in "COURIER NEW" 9 pt (a fixed pitch: the
// columns line up as in the window) after ten blanks, a new
// page (footer, new page, header) once a page holds LINES_PER_PAGE items, the footer and the end of
// the job. The list's selection follows the printing and ends on the last item. An empty list
// prints one page with the header and the footer only. A failed job is reported in a message box.
#pragma once

#include "platform/printer/printer.h"

#include <string>

class QListWidget;

namespace pz::flowline_cost {

inline constexpr int LINES_PER_PAGE = 67;

prn::PrintResult print_list_pages(prn::Printer& printer, QListWidget& list, const std::string& title);

}  // namespace pz::flowline_cost
