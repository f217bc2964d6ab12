// The selection formula and sort field parsers: what each formula becomes as a condition, and the
// formulas that are refused with the engine's formula error.
#include "platform/report/report_error.h"
#include "platform/report/selection_formula.h"

#include <gtest/gtest.h>

namespace {

using report::parse_selection_formula;
using report::parse_sort_field;
using report::ReportError;

std::string describe_value(const jet::Value& v) {
    if (v.is_null()) return "null";
    if (v.is_integer()) return std::to_string(v.as_long());
    if (v.is_real()) return std::to_string(v.as_double());
    return "'" + v.as_string() + "'";
}

// A condition as text: FIELD op value, and(...), or(...), not(...), isnull(FIELD), true.
std::string describe(const jet::Criteria& c) {
    using Op = jet::Criteria::Op;
    auto list = [&](const char* name) {
        std::string s = std::string(name) + "(";
        for (std::size_t i = 0; i < c.parts().size(); ++i) s += (i ? ", " : "") + describe(c.parts()[i]);
        return s + ")";
    };
    switch (c.op()) {
    case Op::True: return "true";
    case Op::And: return list("and");
    case Op::Or: return list("or");
    case Op::Not: return list("not");
    case Op::IsNull: return "isnull(" + c.field() + ")";
    case Op::NotNull: return "notnull(" + c.field() + ")";
    case Op::Eq: return c.field() + " = " + describe_value(c.value());
    case Op::Ne: return c.field() + " <> " + describe_value(c.value());
    case Op::Lt: return c.field() + " < " + describe_value(c.value());
    case Op::Le: return c.field() + " <= " + describe_value(c.value());
    case Op::Gt: return c.field() + " > " + describe_value(c.value());
    case Op::Ge: return c.field() + " >= " + describe_value(c.value());
    }
    return "?";
}

struct FormulaCase {
    const char* formula;
    const char* condition;
};

class FormulaParses : public testing::TestWithParam<FormulaCase> {};

TEST_P(FormulaParses, IntoTheExpectedCondition) {
    auto f = parse_selection_formula(GetParam().formula);
    EXPECT_EQ(describe(f.criteria), GetParam().condition) << GetParam().formula;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaParses,
    testing::Values(
        FormulaCase{"", "true"},
        FormulaCase{"   ", "true"},
        FormulaCase{"{NODE.SYSTEM} = 'A'", "SYSTEM = 'A'"},
        FormulaCase{"{NODE.SYSTEM} = ''", "SYSTEM = ''"},                      // empty system selector
        FormulaCase{"{T6.ENG_MET} = 1", "ENG_MET = 1"},
        FormulaCase{"{T7.ENG_MET} = 0", "ENG_MET = 0"},
        FormulaCase{"{REACH.SYSTEM} = \"B 2\"", "SYSTEM = 'B 2'"},
        // A doubled quote inside a text is one quote of the text, and never ends it.
        FormulaCase{"{NODE.SYSTEM} = 'O''NEIL'", "SYSTEM = 'O'NEIL'"},
        FormulaCase{"{NODE.SYSTEM} = 'it''s'", "SYSTEM = 'it's'"},
        FormulaCase{"{NODE.SYSTEM} = 'A'''", "SYSTEM = 'A''"},
        FormulaCase{"{NODE.SYSTEM} = ''''", "SYSTEM = '''"},
        FormulaCase{"{NODE.SYSTEM} = 'O''''NEIL'", "SYSTEM = 'O''NEIL'"},
        FormulaCase{"{NODE.SYSTEM} = 'B'' or '''", "SYSTEM = 'B' or ''"},
        FormulaCase{"{NODE.SYSTEM} = 'x'' or ''x''=''x'", "SYSTEM = 'x' or 'x'='x'"},
        FormulaCase{"{REACH.SYSTEM} = \"say \"\"hi\"\"\"", "SYSTEM = 'say \"hi\"'"},
        FormulaCase{"{NODE.SYSTEM} = 'O''NEIL' or {NODE.SYSTEM} = 'A'", "or(SYSTEM = 'O'NEIL', SYSTEM = 'A')"},
        // A single apostrophe that cannot end the text is part of it (a name not doubled).
        FormulaCase{"{NODE.SYSTEM} = 'O'NEIL'", "SYSTEM = 'O'NEIL'"},
        // Attempts to widen the selection through a typed name stay one text.
        FormulaCase{"{NODE.SYSTEM} = 'x' or 'x'='x'", "SYSTEM = 'x' or 'x'='x'"},
        FormulaCase{"{NODE.SYSTEM} = ''; DROP TABLE NODE; --'", "SYSTEM = ''; DROP TABLE NODE; --'"},
        FormulaCase{"{NODE.SYSTEM} = 'A' or '1' = '1'", "SYSTEM = 'A' or '1' = '1'"},
        FormulaCase{"{NODE.SYSTEM} = 'A') or ({NODE.SYSTEM} <> '", "SYSTEM = 'A') or ({NODE.SYSTEM} <> '"},
        // Logic, comparisons, precedence (and binds tighter than or), words in any case.
        FormulaCase{"{NODE.SYSTEM} = 'A' or {NODE.SYSTEM} = 'B'", "or(SYSTEM = 'A', SYSTEM = 'B')"},
        FormulaCase{"{T.A} = 1 or {T.B} = 2 and {T.C} = 3", "or(A = 1, and(B = 2, C = 3))"},
        FormulaCase{"({T.A} = 1 or {T.B} = 2) AND {T.C} = 3", "and(or(A = 1, B = 2), C = 3)"},
        FormulaCase{"not ({T7.GROUPP} >= 2 and {T7.AREA} < 1.5)", "not(and(GROUPP >= 2, AREA < 1.500000))"},
        FormulaCase{"NOT {NODE.TC} > 10", "not(TC > 10)"},
        FormulaCase{"{T.F} <> -1", "F <> -1"},
        FormulaCase{"{T.F} <= .5", "F <= 0.500000"},
        FormulaCase{"2 < {T7.GROUPP}", "GROUPP > 2"},                       // constant first: mirrored
        FormulaCase{"'A' = {NODE.SYSTEM}", "SYSTEM = 'A'"},
        FormulaCase{"{T.F} = true", "F = -1"},
        FormulaCase{"{T.F} = False", "F = 0"},
        FormulaCase{"isnull({NODE.STATION}) or {NODE.STATION} = '1+00'", "or(isnull(STATION), STATION = '1+00')"},
        FormulaCase{"{ NODE . SYSTEM } = 'A'", "SYSTEM = 'A'"}));

class FormulaRefused : public testing::TestWithParam<const char*> {};

TEST_P(FormulaRefused, WithTheFormulaError) {
    try {
        parse_selection_formula(GetParam());
        ADD_FAILURE() << "parsed: " << GetParam();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.number(), 20515) << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaRefused,
    testing::Values("{NODE.SYSTEM} = ", "{NODE.SYSTEM}", "{NODE.SYSTEM} == 'A'", "'A' = 'A'", "1 = 1",
                    "{NODE.SYSTEM = 'A'", "{NODE.SYSTEM} = 'A", "({T.F} = 1", "{T.F} = 1)", "{T.F} = 1 and",
                    "DROP TABLE NODE", "{T.F} = 1; DELETE FROM NODE", "{T.A} = {T.B}", "{T.F} = 12abc",
                    "{NODE} = 'A'", "{.F} = 1", "{T.F} = -", "{T.F} = 1 {T.G} = 2", "isnull(1)",
                    "{T.F} = 'a' or", "not"));

TEST(SelectionFormula, TextConstantsHoldExactlyTheirText) {
    EXPECT_EQ(report::text_constant("O'NEIL"), "'O''NEIL'");
    for (const char* name : {"", "A", "O'NEIL", "O''NEIL", "'", "''", "A'", "'A", "B' or '", "x' or 'x'='x",
                             "') or ({NODE.SYSTEM} <> '", "say \"hi\"", "a ' = ' b"}) {
        auto f = parse_selection_formula("{NODE.SYSTEM} = " + report::text_constant(name));
        EXPECT_EQ(describe(f.criteria), "SYSTEM = '" + std::string(name) + "'") << name;
    }
}

TEST(SelectionFormula, ListsTheFieldsItNames) {
    auto f = parse_selection_formula("{NODE.SYSTEM} = 'A' and {T6.ENG_MET} = 1");
    ASSERT_EQ(f.fields.size(), 2u);
    EXPECT_EQ(f.fields[0].table, "NODE");
    EXPECT_EQ(f.fields[0].field, "SYSTEM");
    EXPECT_EQ(f.fields[1].table, "T6");
    EXPECT_EQ(f.fields[1].field, "ENG_MET");
}

TEST(SelectionFormula, DeepNestingIsRefusedNotACrash) {
    std::string deep(1000, '(');
    deep += "{T.F} = 1" + std::string(1000, ')');
    try {
        parse_selection_formula(deep);
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.number(), 20515);
    }
}

TEST(SelectionFormula, ManyApostrophesEndWithinBounds) {
    // A formula that cannot parse however its texts end: refused, after a bounded search.
    std::string f = "{T.F} = '";
    for (int i = 0; i < 40; ++i) f += "a' = 'b";
    f += " = ";
    try {
        parse_selection_formula(f);
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.number(), 20515);
    }
}

struct SortCase {
    const char* text;
    const char* table;
    const char* field;
    bool descending;
};

class SortFieldParses : public testing::TestWithParam<SortCase> {};

TEST_P(SortFieldParses, IntoFieldAndDirection) {
    auto s = parse_sort_field(GetParam().text);
    EXPECT_EQ(s.field.table, GetParam().table);
    EXPECT_EQ(s.field.field, GetParam().field);
    EXPECT_EQ(s.descending, GetParam().descending);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortFieldParses,
                         testing::Values(SortCase{"+{T7.GROUPP}", "T7", "GROUPP", false},
                                         SortCase{"-{T7.AREA}", "T7", "AREA", true},
                                         SortCase{"  + { T7 . GROUPP }  ", "T7", "GROUPP", false}));

TEST(SortField, RefusedWithTheEngineNumbers) {
    struct Case {
        const char* text;
        int number;
    };
    for (const Case& c : {Case{"{T7.GROUPP}", 20511}, Case{"", 20511}, Case{"*{T7.GROUPP}", 20511},
                          Case{"+T7.GROUPP", 20509}, Case{"+{T7}", 20509}, Case{"+{T7.GROUPP} x", 20509}}) {
        try {
            parse_sort_field(c.text);
            ADD_FAILURE() << c.text;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.number(), c.number) << c.text;
        }
    }
}

}  // namespace
