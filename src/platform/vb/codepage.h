// The 8-bit code page of files written one byte per character (Windows-1252), to and from UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace vb {

// Each character becomes its Windows-1252 byte; a character outside the code page, and each byte of
// malformed UTF-8, becomes `replacement` (never dropped).
std::string utf8_to_cp1252(std::string_view text, char replacement = '?');

// Each byte becomes its character; the five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters U+0081 ... U+009D, so that a round trip keeps them.
std::string cp1252_to_utf8(std::string_view bytes);

// Well-formed UTF-8 (lead byte, then the continuation bytes it announces); overlong forms are not
// looked for: the question is only whether a file was written in the old 8-bit code page.
bool is_utf8(std::string_view bytes);

}  // namespace vb
