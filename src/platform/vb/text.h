// Text helpers of the old Basic runtime. Texts are UTF-8; lengths and positions count characters
// (code points), as the runtime counted characters, so that no character is ever cut in two.
// Positions are 1-based. A negative length or a start below 1 is error 5 "Invalid procedure call".
#pragma once

#include <string>
#include <string_view>

namespace vb {

std::string Trim(std::string_view s);    // blanks (' ') removed at both ends; tabs stay
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string UCase(std::string_view s);   // ASCII and Latin-1 letters; other characters unchanged
std::string LCase(std::string_view s);
// The text with every letter in lower case, for comparing texts without regard to case: ASCII,
// Latin-1 and Latin Extended-A, Greek, Cyrillic and the Latin Extended Additional letters (simple
// one-to-one folding: "ß" stays). Malformed UTF-8 is kept as it stands.
std::string fold_case(std::string_view s);

long Len(std::string_view s);                                 // characters
std::string Left(std::string_view s, long length);            // first `length` characters
std::string Right(std::string_view s, long length);           // last `length` characters
std::string Mid(std::string_view s, long start);              // from `start` to the end
std::string Mid(std::string_view s, long start, long length);
// Position of the first `what` in `s` at or after `start`; 0 when missing, when `s` is empty and when
// start > Len(s). An empty `what` otherwise gives `start`. Comparison is exact (case matters).
long InStr(std::string_view s, std::string_view what);
long InStr(long start, std::string_view s, std::string_view what);

std::string Space(long count);                 // `count` blanks
std::string String(long count, char ch);       // `count` times the character
// A fixed-length text (String * n): blank-filled on the right, cut after n characters.
std::string fixed_length(std::string_view s, long n);

}  // namespace vb
