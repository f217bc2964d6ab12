#include "database/engine/names.h"

#include "platform/vb/text.h"

namespace pz {

std::string name_key(std::string_view name) {
    std::string key = vb::Trim(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool same_name(std::string_view a, std::string_view b) { return name_key(a) == name_key(b); }

}  // namespace pz
