// Conversion between the program's UTF-8 texts and the 8-bit Windows-1252 code page in which palette
// and diagram files store their texts, and the case folding used to compare names ignoring case.
#pragma once

#include <string>
#include <string_view>

namespace palette {

// UTF-8 -> Windows-1252. A character the code page cannot hold, and a byte that is not valid UTF-8,
// becomes '?', so that a record never loses a character silently.
std::string utf8_to_cp1252(std::string_view utf8);

// Windows-1252 -> UTF-8. The five bytes that the code page leaves undefined (81, 8D, 8F, 90, 9D) map
// to the C1 control characters of the same number, so every byte sequence converts back unchanged.
std::string cp1252_to_utf8(std::string_view bytes);

// A name folded for comparison ignoring case: ASCII and the letters of Windows-1252 are lowered.
std::string fold_case(std::string_view utf8);

// Names equal ignoring case.
bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace palette
