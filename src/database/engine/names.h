// Node, reach and system names as the project compares them, as its database compares them: the
// blanks around a name do not count, nor does the letter case of A to Z. One rule for every place
// that looks a name up outside a query: the diagram's clicks, moves and deletions (the outfall among
// them) and renumbering.
#pragma once

#include <string>
#include <string_view>

namespace pz {

// The name without the blanks around it, A to Z made small: names taken as one have one key.
std::string name_key(std::string_view name);

bool same_name(std::string_view a, std::string_view b);

}  // namespace pz
