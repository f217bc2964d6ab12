// A list printed on the printer between the page header and footer: lines_per_page lines a page,
// each the prefix and the list line, in the body font (Arial 9 points for message lists, Courier New
// 9 points, a fixed pitch, for lists laid out in columns); an empty list prints one page with the
// header and footer only. select(i) is told of each line before it prints (the windows move their
// list's selection along).
#pragma once

#include "platform/printer/printer.h"

#include <functional>
#include <string>
#include <vector>

namespace pz {

const prn::Font& message_list_font();   // ARIAL 9
const prn::Font& column_list_font();    // COURIER NEW 9: the columns line up as on screen

prn::PrintResult print_listing(prn::Printer& printer, const std::string& title, const std::vector<std::string>& lines,
                               int lines_per_page, const std::string& prefix,
                               const std::function<void(int)>& select = {},
                               const prn::Font& body = message_list_font());

}  // namespace pz
