// The renumber table: listing, sort, fill and duplicate check.
#include "renumber/engine/table_engine.h"

#include "support/test_project.h"

#include <gtest/gtest.h>

#include <random>

namespace pz::renumber {
namespace {

RenumberRow row(const std::string& node, const std::string& new_node = "", const std::string& new_reach = "") {
    RenumberRow r;
    r.RENUM_NODE = node;
    r.RENUM_NEW_NODE = new_node;
    r.RENUM_NEW_REACH = new_reach;
    return r;
}

RenumberTable rows_named(int n) {
    RenumberTable t;
    for (int i = 1; i <= n; ++i) t.push_back(row("N" + std::to_string(i)));
    return t;
}

std::vector<std::string> new_nodes(const RenumberTable& t) {
    std::vector<std::string> out;
    for (const auto& r : t) out.push_back(r.RENUM_NEW_NODE);
    return out;
}

// ---- listing ----

struct Listing : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<jet::Database> db = test::make_test_project(dir.file("p.mdb"));
    ProjectCursors cursors;
};

TEST_F(Listing, EveryOutfallAndNodeWithItsKindInSystemOrder) {
    test::add_system(*db, "MAIN", {{"OUT_NODE", " OF1 "}, {"OUT_STA", "10+00"}, {"OUT_OFF", 3.0}, {"OUT_BL", "BL"}});
    test::add_node(*db, "MAIN", "N1", {{"NODE_TYPE", 0}, {"OFFSET", -0.5}, {"STATION", " 1+00 "}});
    test::add_node(*db, "MAIN", "D1", {{"NODE_TYPE", 1}});
    test::add_node(*db, "MAIN", "N2", {{"NODE_TYPE", 2}});
    test::add_system(*db, "CD", {{"DRAIN_TYPE", 1}});
    test::add_node(*db, "CD", "X1", {{"NODE_TYPE", 1}});
    test::add_system(*db, "SD", {{"DRAIN_TYPE", 2}});   // a drain without nodes: no row
    test::add_system(*db, "FOUR", {{"DRAIN_TYPE", 4}});  // a storm sewer without outfall name or nodes
    test::add_system(*db, "OD", {{"DRAIN_TYPE", 3}});
    test::add_node(*db, "OD", "Y1");
    cursors.bind(db);

    const RenumberTable t = list_renumber_table(cursors);
    struct Expected { long long line; const char* system; const char* type; const char* node; const char* offset; };
    const Expected expected[] = {
        {10, "MAIN", "SS Outfall", "OF1", "3.00"}, {20, "MAIN", "SS Node", "N1", "-0.50"},
        {30, "MAIN", "Ditch Node", "D1", ""},      {40, "MAIN", "SS Node", "N2", ""},
        {50, "CD", "Cross Drain", "X1", ""},       {60, "FOUR", "SS Outfall", "", ""},
        {70, "OD", "Other Drain", "Y1", ""},
    };
    ASSERT_EQ(t.size(), std::size(expected));
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].RENUM_LINE, expected[i].line) << i;
        EXPECT_EQ(t[i].RENUM_SYSTEM, expected[i].system) << i;
        EXPECT_EQ(t[i].RENUM_TYPE, expected[i].type) << i;
        EXPECT_EQ(t[i].RENUM_NODE, expected[i].node) << i;
        EXPECT_EQ(t[i].RENUM_OFFSET, expected[i].offset) << i;
        EXPECT_EQ(t[i].RENUM_NEW_NODE, "");
    }
    EXPECT_EQ(t[0].RENUM_STATION, "10+00");
    EXPECT_EQ(t[0].RENUM_BASELINE, "BL");
    EXPECT_EQ(t[1].RENUM_STATION, "1+00");
}

TEST_F(Listing, AnEmptySystemTableIsNoCurrentRecord) {
    cursors.bind(db);
    try {
        list_renumber_table(cursors);
        FAIL() << "no error";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3021);
    }
}

// ---- sort ----

// The exchange sort of neighbours, key by key from the least significant: the reference order.
void bubble(RenumberTable& t, SortKey k1, SortKey k2, SortKey k3) {
    for (const SortKey& k : {k3, k2, k1}) {
        if (k.column < 1 || k.column > 7 || t.size() < 2) continue;
        auto value = [&k](const RenumberRow& r) -> std::string {
            switch (k.column) {
                case 2: return r.RENUM_SYSTEM;
                case 3: return r.RENUM_TYPE;
                case 4: return r.RENUM_NODE;
                case 5: return r.RENUM_BASELINE;
                case 6: return r.RENUM_STATION;
                default: return r.RENUM_OFFSET;
            }
        };
        for (bool exchanged = true; exchanged;) {
            exchanged = false;
            for (std::size_t i = 0; i + 1 < t.size(); ++i) {
                bool swap;
                if (k.column == 1)
                    swap = k.ascending ? t[i].RENUM_LINE > t[i + 1].RENUM_LINE : t[i].RENUM_LINE < t[i + 1].RENUM_LINE;
                else
                    swap = k.ascending ? value(t[i]) > value(t[i + 1]) : value(t[i]) < value(t[i + 1]);
                if (swap) {
                    std::swap(t[i], t[i + 1]);
                    exchanged = true;
                }
            }
        }
    }
}

std::vector<std::string> nodes_of(const RenumberTable& t) {
    std::vector<std::string> out;
    for (const auto& r : t) out.push_back(r.RENUM_NODE);
    return out;
}

TEST(Sort, SystemAscendingThenNodeDescending) {
    RenumberTable t;
    for (auto [s, n] : {std::pair{"B", "1"}, {"A", "2"}, {"B", "3"}, {"A", "9"}, {"A", "10"}}) {
        RenumberRow r = row(n, std::string("new") + n);
        r.RENUM_SYSTEM = s;
        t.push_back(r);
    }
    SORT_RENUM_ARRAY(t, {2, true}, {4, false}, {0, true});
    EXPECT_EQ(nodes_of(t), (std::vector<std::string>{"9", "2", "10", "3", "1"}));
    for (const auto& r : t) EXPECT_EQ(r.RENUM_NEW_NODE, "new" + r.RENUM_NODE);   // new names travel with their rows
}

TEST(Sort, CasesOfTheKeys) {
    struct Case { const char* what; SortKey k1, k2, k3; std::vector<std::string> expected; };
    // Nodes 10, 9, S-1, s-1, S-1 (equal rows keep their order), lines 100, 90, 30, 20, 10.
    const std::vector<Case> cases = {
        {"none everywhere", {0, true}, {0, true}, {0, true}, {"10", "9", "S-1", "s-1", "S-1b"}},
        {"node ascending: 10 before 9, capitals before small", {4, true}, {0, true}, {0, true}, {"10", "9", "S-1", "S-1b", "s-1"}},
        {"node by key 2 alone", {0, true}, {4, true}, {0, true}, {"10", "9", "S-1", "S-1b", "s-1"}},
        {"line ascending is numeric", {1, true}, {0, true}, {0, true}, {"S-1b", "s-1", "S-1", "9", "10"}},
        {"key 1 wins over the same column descending", {4, true}, {4, false}, {0, true}, {"10", "9", "S-1", "S-1b", "s-1"}},
        {"a column out of range sorts nothing", {-1, true}, {8, true}, {0, true}, {"10", "9", "S-1", "s-1", "S-1b"}},
    };
    for (const Case& c : cases) {
        RenumberTable t;
        const char* names[] = {"10", "9", "S-1", "s-1", "S-1b"};
        const long long lines[] = {100, 90, 30, 20, 10};
        for (int i = 0; i < 5; ++i) {
            t.push_back(row(names[i]));
            t.back().RENUM_LINE = lines[i];
        }
        SORT_RENUM_ARRAY(t, c.k1, c.k2, c.k3);
        EXPECT_EQ(nodes_of(t), c.expected) << c.what;
    }
}

TEST(Sort, DescendingNeverReversesEqualRows) {
    RenumberTable t = {row("A", "1"), row("B", "2"), row("A", "3"), row("B", "4")};
    SORT_RENUM_ARRAY(t, {4, false}, {0, true}, {0, true});
    EXPECT_EQ(new_nodes(t), (std::vector<std::string>{"2", "4", "1", "3"}));
}

TEST(Sort, TypeAscendingPutsOutfallBeforeSideDrain) {
    RenumberTable t = {row("a"), row("b")};
    t[0].RENUM_TYPE = "Side Drain";
    t[1].RENUM_TYPE = "SS Outfall";
    SORT_RENUM_ARRAY(t, {3, true}, {0, true}, {0, true});
    EXPECT_EQ(t[0].RENUM_TYPE, "SS Outfall");
}

TEST(Sort, EqualsTheExchangeSortOnRandomTables) {
    std::mt19937 random(7);
    const char* texts[] = {"", "A", "a", "B", "10", "9", "S-1", "S-10"};
    for (int trial = 0; trial < 200; ++trial) {
        RenumberTable t;
        const int n = static_cast<int>(random() % 12);
        for (int i = 0; i < n; ++i) {
            RenumberRow r;
            r.RENUM_LINE = static_cast<long long>(random() % 5) * 10;
            r.RENUM_SYSTEM = texts[random() % 8];
            r.RENUM_TYPE = texts[random() % 8];
            r.RENUM_NODE = texts[random() % 8];
            r.RENUM_STATION = texts[random() % 8];
            r.RENUM_NEW_NODE = std::to_string(i);   // identifies the row
            t.push_back(r);
        }
        const SortKey k1{static_cast<long>(random() % 9), random() % 2 == 0};
        const SortKey k2{static_cast<long>(random() % 9), random() % 2 == 0};
        const SortKey k3{static_cast<long>(random() % 9), random() % 2 == 0};
        RenumberTable expected = t;
        bubble(expected, k1, k2, k3);
        SORT_RENUM_ARRAY(t, k1, k2, k3);
        EXPECT_EQ(new_nodes(t), new_nodes(expected)) << "trial " << trial;
    }
}

// ---- fill ----

FillAnswers answers(const std::string& mode, const std::string& count = "1", const std::string& start = "1",
                    const std::string& node = "S-", const std::string& reach = "R-") {
    return {mode, count, start, node, reach};
}

TEST(Fill, BottomOfTableFromTheCurrentRow) {
    RenumberTable t = rows_named(20);
    t[0].RENUM_NEW_NODE = "KEEP";
    fill_renumber_table(t, answers("0"), 5);
    EXPECT_EQ(t[0].RENUM_NEW_NODE, "KEEP");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(t[i].RENUM_NEW_NODE, "");
    for (int i = 5; i <= 20; ++i) {
        EXPECT_EQ(t[i - 1].RENUM_NEW_NODE, "S-" + std::to_string(i - 4));
        EXPECT_EQ(t[i - 1].RENUM_NEW_REACH, "R-" + std::to_string(i - 4));
    }
}

TEST(Fill, BottomOfConsecutiveBlankCells) {
    RenumberTable t = rows_named(10);
    t[7].RENUM_NEW_REACH = "R-X";   // row 8
    t[5].RENUM_NEW_NODE = "   ";    // row 6: only blanks counts as blank
    fill_renumber_table(t, answers("1"), 5);
    EXPECT_EQ(new_nodes(t), (std::vector<std::string>{"", "", "", "", "S-1", "S-2", "S-3", "", "", ""}));
    EXPECT_EQ(t[7].RENUM_NEW_REACH, "R-X");

    RenumberTable held = rows_named(6);
    held[4].RENUM_NEW_NODE = "N";
    fill_renumber_table(held, answers("1"), 5);
    EXPECT_EQ(new_nodes(held), (std::vector<std::string>{"", "", "", "", "N", ""}));
}

TEST(Fill, PlusNextCounts) {
    struct Case { std::string count; std::vector<std::string> expected; };
    const std::vector<Case> cases = {
        {"1", {"", "S-1", "S-2", "", ""}},
        {"0", {"", "S-1", "", "", ""}},
        {"-1", {"", "", "", "", ""}},
        {"9", {"", "S-1", "S-2", "S-3", "S-4"}},
        {"x", {"", "S-1", "", "", ""}},
    };
    for (const Case& c : cases) {
        RenumberTable t = rows_named(5);
        fill_renumber_table(t, answers("2", c.count), 2);
        EXPECT_EQ(new_nodes(t), c.expected) << c.count;
    }
}

TEST(Fill, NumbersAndPrefixes) {
    struct Case { std::string start, prefix; std::vector<std::string> expected; };
    const std::vector<Case> cases = {
        {"", "S-", {"S-0", "S-1", "S-2"}},
        {"A", "S-", {"S-0", "S-1", "S-2"}},
        {"1", "", {"1", "2", "3"}},
        {"1", "  N ", {"N1", "N2", "N3"}},
        {"7.5", "S-", {"S-7.5", "S-8.5", "S-9.5"}},
        {"9", "ABCDEFG", {"ABCDEFG9", "ABCDEFG1", "ABCDEFG1"}},
    };
    for (const Case& c : cases) {
        RenumberTable t = rows_named(3);
        fill_renumber_table(t, answers("0", "1", c.start, c.prefix), 1);
        EXPECT_EQ(new_nodes(t), c.expected) << c.start << "/" << c.prefix;
    }
}

TEST(Fill, CancelledOrOutsideTheTableChangesNothing) {
    RenumberTable t = rows_named(3);
    fill_renumber_table(t, answers(""), 1);
    EXPECT_EQ(new_nodes(t), (std::vector<std::string>{"", "", ""}));
    fill_renumber_table(t, answers("7"), 1);
    EXPECT_EQ(new_nodes(t), (std::vector<std::string>{"", "", ""}));
    fill_renumber_table(t, answers("0"), 0);   // from the header row: the rows that exist
    EXPECT_EQ(new_nodes(t), (std::vector<std::string>{"S-1", "S-2", "S-3"}));
    RenumberTable empty;
    fill_renumber_table(empty, answers("0"), 1);
    EXPECT_TRUE(empty.empty());
}

// ---- duplicate check ----

std::vector<std::string> body(const DuplicateReport& r) {
    if (r.lines.size() < 5) return r.lines;
    return std::vector<std::string>(r.lines.begin() + 2, r.lines.end() - 2);
}

TEST(DuplicateCheck, DistinctNamesPass) {
    RenumberTable t = {row("A", "B"), row("B", "A"), row("C", " D ")};   // a swap is no duplicate
    const DuplicateReport r = duplicate_check(t);
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"No duplicate nodes detected. Continue with renumbering."}));
}

TEST(DuplicateCheck, Cases) {
    struct Case { const char* what; RenumberTable table; std::vector<std::string> lines; };
    const std::vector<Case> cases = {
        {"a new name equal to a kept name", {row("A", "B"), row("B")}, {"Duplicate Node: B"}},
        {"blanks around a new name do not count", {row("A", " C  "), row("C")}, {"Duplicate Node: C"}},
        {"letter case does not count", {row("A", "S10"), row("B", "s10")}, {"Duplicate Node: s10"}},
        {"three times gives two lines", {row("A", "X"), row("B", "X"), row("C", "X")},
         {"Duplicate Node: X", "Duplicate Node: X"}},
        {"an empty final name is reported alone", {row(""), row("A")}, {"Duplicate Node: "}},
        {"repeated new reach names", {row("A", "", "R-1"), row("B", "", "r-1")}, {"Duplicate Reach: r-1"}},
        {"names longer than 8 characters", {row("A", "ABCDEFGHI", "R-123456789")},
         {"Name longer than 8 characters: ABCDEFGHI", "Name longer than 8 characters: R-123456789"}},
    };
    for (const Case& c : cases) {
        const DuplicateReport r = duplicate_check(c.table);
        EXPECT_FALSE(r.passed) << c.what;
        ASSERT_GE(r.lines.size(), 5u) << c.what;
        EXPECT_EQ(r.lines.front(), "ERROR: The following node names must be changed.");
        EXPECT_EQ(r.lines[1], std::string(48, '-'));
        EXPECT_EQ(r.lines[r.lines.size() - 2], std::string(48, '-'));
        EXPECT_EQ(r.lines.back(), "Check Complete.");
        EXPECT_EQ(body(r), c.lines) << c.what;
    }
}

TEST(DuplicateCheck, ReportsInNameOrderAcrossSystems) {
    RenumberTable t = {row("A", "Z"), row("B", "M"), row("C", "Z"), row("D", "M")};
    t[2].RENUM_SYSTEM = "OTHER";
    EXPECT_EQ(body(duplicate_check(t)), (std::vector<std::string>{"Duplicate Node: M", "Duplicate Node: Z"}));
}

}  // namespace
}  // namespace pz::renumber
