// The page frame of the listings printed directly on the printer: a header with the date and time,
// the page number, a centred title and a double rule; a footer with a rule and the program's
// one-line notice at the bottom of the page. The caller owns the page loop, the page number and the
// job (NewPage, EndDoc).
//
// A caller prints a listing so:
//   page = 1; PRINT_PAGE_HEADER(title, page); Arial 9;
//   for each line: if more than the page limit printed on this page:
//       PRINT_PAGE_FOOTER(); NewPage; ++page; PRINT_PAGE_HEADER(title, page); count = 0; Arial 9
//     print the line
//   PRINT_PAGE_FOOTER(); EndDoc
#pragma once

#include "platform/printer/printer.h"

#include <ctime>
#include <string>

namespace pz {

// The footer's notice.
extern const char* const PAGE_FOOTER_NOTICE;

// Draws the header at the top of the current page; leaves Arial 9 points with the print position at
// the left edge where the caller's first line goes. `now` is the date and time printed (read once
// per header).
void PRINT_PAGE_HEADER(prn::Printer& printer, const std::string& title, int page, const std::tm& now);
void PRINT_PAGE_HEADER(prn::Printer& printer, const std::string& title, int page);   // now
void PRINT_PAGE_HEADER(const std::string& title, int page);                          // on prn::printer()

// Draws the footer at the bottom of the current page, wherever the print position is.
void PRINT_PAGE_FOOTER(prn::Printer& printer);
void PRINT_PAGE_FOOTER();

}  // namespace pz
