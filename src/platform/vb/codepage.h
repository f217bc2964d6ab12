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

// Appends the UTF-8 bytes of a code point.
void append_utf8(std::string& out, char32_t cp);

// Decodes the UTF-8 character at text[i] into cp; returns its length in bytes, 0 when it is
// malformed (a cut sequence, an overlong form, a surrogate, a value above U+10FFFF).
std::size_t decode_utf8(std::string_view text, std::size_t i, char32_t& cp);

}  // namespace vb
