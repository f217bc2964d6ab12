#include "platform/vb/vb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Codepage, LatinCharactersRoundTrip)
{
    const std::string bytes = vb::utf8_to_cp1252("é°");
    EXPECT_EQ(bytes, "\xE9\xB0");
    EXPECT_EQ(vb::cp1252_to_utf8(bytes), "é°");
    EXPECT_EQ(vb::utf8_to_cp1252("MH-1 ft"), "MH-1 ft");
}

TEST(Codepage, CharactersOfTheHighRange)
{
    // The euro sign is in the code page at 0x80, the en dash at 0x96, Ÿ at 0x9F.
    EXPECT_EQ(vb::utf8_to_cp1252("€"), "\x80");
    EXPECT_EQ(vb::utf8_to_cp1252("–Ÿ"), "\x96\x9F");
    EXPECT_EQ(vb::cp1252_to_utf8("\x80\x96\x9F"), "€–Ÿ");
}

TEST(Codepage, CharactersOutsideBecomeTheReplacement)
{
    EXPECT_EQ(vb::utf8_to_cp1252("a✓b"), "a?b");
    EXPECT_EQ(vb::utf8_to_cp1252("✓", '_'), "_");
    EXPECT_EQ(vb::utf8_to_cp1252("😀"), "?");
    EXPECT_EQ(vb::utf8_to_cp1252("\xC2\x80"), "?");   // U+0080: its byte holds the euro sign
}

TEST(Codepage, MalformedUtf8BytesBecomeOneReplacementEach)
{
    EXPECT_EQ(vb::utf8_to_cp1252("a\xFF" "b"), "a?b");
    EXPECT_EQ(vb::utf8_to_cp1252("\xC3"), "?");
    EXPECT_EQ(vb::utf8_to_cp1252("\x80x"), "?x");
    EXPECT_EQ(vb::utf8_to_cp1252("\xC0\xAF"), "??");        // overlong '/'
    EXPECT_EQ(vb::utf8_to_cp1252("\xED\xA0\x80"), "???");   // a surrogate
}

TEST(Codepage, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    all.push_back('\0');
    EXPECT_EQ(vb::utf8_to_cp1252(vb::cp1252_to_utf8(all)), all);
    EXPECT_EQ(vb::cp1252_to_utf8("\x81"), "\xC2\x81");
}

}  // namespace
