#include "platform/vb/vb.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(vb::Trim("  a b  "), "a b");
    EXPECT_EQ(vb::LTrim("  a "), "a ");
    EXPECT_EQ(vb::RTrim("  a "), "  a");
    EXPECT_EQ(vb::Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(vb::Trim("   "), "");
    EXPECT_EQ(vb::Trim(""), "");
}

TEST(Text, CaseOfAsciiAndLatinLetters)
{
    EXPECT_EQ(vb::UCase("mh-12a é÷"), "MH-12A É÷");
    EXPECT_EQ(vb::LCase("MH-12A É×"), "mh-12a é×");
}

TEST(Text, FoldingCaseForComparisonCoversAccentedLetters)
{
    struct Case { const char* a; const char* b; };
    for (const Case& c : {Case{"PUISARD À GRILLE", "Puisard à grille"}, Case{"ŒIL ŸVES ŠŽ", "œil ÿves šž"},
                          Case{"ĄĆĘŁŃŚŹŻ Ő Ű", "ąćęłńśźż ő ű"}, Case{"ΑΒΓ ΆΈΏ", "αβγ άέώ"},
                          Case{"КОЛОДЕЦ Ё", "колодец ё"}, Case{"ĐẠI", "đại"}})
        EXPECT_EQ(vb::fold_case(c.a), vb::fold_case(c.b)) << c.a;
    EXPECT_EQ(vb::fold_case("MH-1 À"), "mh-1 à");
    EXPECT_NE(vb::fold_case("à"), vb::fold_case("a")) << "accents count";
    EXPECT_EQ(vb::fold_case("ß ×÷"), "ß ×÷");
    EXPECT_EQ(vb::fold_case("A\xC3"), "a\xC3") << "a cut character stays as it is";
    EXPECT_EQ(vb::fold_case("\xFF\xC3\x28"), "\xFF\xC3\x28");
}

TEST(Text, PiecesCountCharacters)
{
    EXPECT_EQ(vb::Left("MANHOLE", 3), "MAN");
    EXPECT_EQ(vb::Left("MH", 5), "MH");
    EXPECT_EQ(vb::Right("MANHOLE", 4), "HOLE");
    EXPECT_EQ(vb::Right("MH", 5), "MH");
    EXPECT_EQ(vb::Mid("MANHOLE", 4), "HOLE");
    EXPECT_EQ(vb::Mid("MANHOLE", 2, 3), "ANH");
    EXPECT_EQ(vb::Mid("MANHOLE", 9, 3), "");
    EXPECT_EQ(vb::Len("café"), 4);
    EXPECT_EQ(vb::Left("café°", 4), "café");
    EXPECT_EQ(vb::Mid("a°b", 2, 1), "°");
    EXPECT_EQ(vb::Right("a°b", 2), "°b");
}

TEST(Text, InStrIsOneBasedAndZeroWhenMissing)
{
    EXPECT_EQ(vb::InStr("S-101", "-"), 2);
    EXPECT_EQ(vb::InStr("S-101", "x"), 0);
    EXPECT_EQ(vb::InStr(3, "a-b-c", "-"), 4);
    EXPECT_EQ(vb::InStr("é-x", "-"), 2);
    EXPECT_EQ(vb::InStr("abc", ""), 1);
    EXPECT_EQ(vb::InStr(4, "abc", "c"), 0);
    EXPECT_EQ(vb::InStr("", ""), 0);
    EXPECT_EQ(vb::InStr("abc", "C"), 0);
}

TEST(Text, FixedLengthAndFills)
{
    EXPECT_EQ(vb::fixed_length("MH1", 5), "MH1  ");
    EXPECT_EQ(vb::fixed_length("MANHOLE12", 8), "MANHOLE1");
    EXPECT_EQ(vb::fixed_length("é", 2), "é ");
    EXPECT_EQ(vb::fixed_length("", 0), "");
    EXPECT_EQ(vb::Space(3), "   ");
    EXPECT_EQ(vb::String(4, '-'), "----");
}

TEST(Text, NegativeLengthOrStartIsInvalidProcedureCall)
{
    auto number_of = [](auto call) {
        try {
            call();
        } catch (const vb::VbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number_of([] { vb::Left("a", -1); }), 5);
    EXPECT_EQ(number_of([] { vb::Right("a", -1); }), 5);
    EXPECT_EQ(number_of([] { vb::Mid("a", 0); }), 5);
    EXPECT_EQ(number_of([] { vb::Mid("a", 1, -1); }), 5);
    EXPECT_EQ(number_of([] { vb::InStr(0, "a", "a"); }), 5);
    EXPECT_EQ(number_of([] { vb::Space(-1); }), 5);
    EXPECT_EQ(number_of([] { vb::fixed_length("a", -2); }), 5);
}

}  // namespace
