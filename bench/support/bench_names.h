// Names of generated rows: a prefix and a number, built by appending so that GCC 12 raises no false
// -Wrestrict on a literal + std::string in Release builds.
#pragma once

#include <string>
#include <string_view>

namespace pz::bench {

// prefix + i: "N12", "RCP36".
inline std::string numbered(std::string_view prefix, int i) {
    std::string name(prefix);
    name += std::to_string(i);
    return name;
}

// "N" + i, the generated systems' node names.
inline std::string node_name(int i) { return numbered("N", i); }

}  // namespace pz::bench
