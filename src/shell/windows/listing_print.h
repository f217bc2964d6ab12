// A list printed on the printer between the page header and footer: lines_per_page lines a page,
// each the prefix and the list line, in Arial 9 points; an empty list prints one page with the
// header and footer only. select(i) is told of each line before it prints (the windows move their
// list's selection along).
#pragma once

#include "platform/printer/printer.h"

#include <functional>
#include <string>
#include <vector>

namespace pz {

prn::PrintResult print_listing(prn::Printer& printer, const std::string& title, const std::vector<std::string>& lines,
                               int lines_per_page, const std::string& prefix,
                               const std::function<void(int)>& select = {});

}  // namespace pz
