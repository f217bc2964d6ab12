// Building a report's content from a project: selection, order, groups with counts and
// subtotals worked by hand, units and scales, and the errors for a wrong table, field or formula.
#include "platform/report/report_content.h"
#include "platform/report/report_error.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using report::LineKind;
using report::ReportError;

report::ReportContent build(const std::string& db, const std::string& templ, const std::string& formula = "",
                            const std::vector<std::string>& sort = {}) {
    report::ReportQuery q;
    q.database = db;
    q.formula = report::parse_selection_formula(formula);
    for (const auto& s : sort) q.sort_fields.push_back(report::parse_sort_field(s));
    return report::build_report_content(report::parse_report_template(templ), q);
}

int error_of(const std::string& db, const std::string& templ, const std::string& formula = "",
             const std::vector<std::string>& sort = {}) {
    try {
        build(db, templ, formula, sort);
    } catch (const ReportError& e) {
        return e.number();
    }
    return 0;
}

std::vector<std::string> column(const report::ReportContent& c, std::size_t i) {
    std::vector<std::string> out;
    for (const auto& l : c.lines)
        if (l.kind == LineKind::Record) out.push_back(l.cells.at(i));
    return out;
}

const char* const NODES = R"(report 1
title "Nodes"
table NODE
count "node" "nodes"
group SYSTEM heading "System"
order NAME
column NAME
column P_C1DA heading "Area" units "ac" "ha" format "0.000" total
column NODE_TYPE map "1=Ditch|0=Struct.|null=Struct."
)";

class ReportContentTest : public testing::Test {
protected:
    pz::test::TempDir dir;
    std::string path = dir.file("p.mdb");
    std::shared_ptr<jet::Database> db = pz::test::make_test_project(path);

    void SetUp() override {
        pz::test::add_node(*db, "A", "N2", {{"P_C1DA", 2.5}, {"NODE_TYPE", 1}});
        pz::test::add_node(*db, "A", "N1", {{"P_C1DA", 1.25}});
        pz::test::add_node(*db, "B", "M1", {{"P_C1DA", 0.125}, {"NODE_TYPE", 0}});
        pz::test::add_node(*db, "O'NEIL", "Q1", {{"P_C1DA", 4.0}});
    }
};

TEST_F(ReportContentTest, GroupsCountsAndSubtotals) {
    auto c = build(path, NODES);
    std::vector<std::pair<LineKind, std::string>> expected = {
        {LineKind::GroupHeader, "System: A"},    {LineKind::Record, ""}, {LineKind::Record, ""},
        {LineKind::GroupFooter, "System A: 2 nodes"},
        {LineKind::GroupHeader, "System: B"},    {LineKind::Record, ""},
        {LineKind::GroupFooter, "System B: 1 node"},
        {LineKind::GroupHeader, "System: O'NEIL"}, {LineKind::Record, ""},
        {LineKind::GroupFooter, "System O'NEIL: 1 node"},
        {LineKind::ReportTotal, "Report total: 4 nodes"}};
    ASSERT_EQ(c.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(c.lines[i].kind, expected[i].first) << i;
        EXPECT_EQ(c.lines[i].text, expected[i].second) << i;
    }
    EXPECT_EQ(column(c, 0), (std::vector<std::string>{"N1", "N2", "M1", "Q1"}));   // by system, then name
    EXPECT_EQ(column(c, 1), (std::vector<std::string>{"1.250", "2.500", "0.125", "4.000"}));
    EXPECT_EQ(column(c, 2), (std::vector<std::string>{"Struct.", "Ditch", "Struct.", "Struct."}));
    EXPECT_EQ(c.lines[3].cells[1], "3.750");    // 1.25 + 2.5
    EXPECT_EQ(c.lines[10].cells[1], "7.875");   // 1.25 + 2.5 + 0.125 + 4
    EXPECT_EQ(c.headings[1], (std::vector<std::string>{"Area", "(ac)"}));
    EXPECT_EQ(c.record_count, 4);
}

TEST_F(ReportContentTest, FormulaRestrictsTheRecords) {
    EXPECT_EQ(column(build(path, NODES, "{NODE.SYSTEM} = 'B'"), 0), std::vector<std::string>{"M1"});
    EXPECT_EQ(column(build(path, NODES, "{NODE.SYSTEM} = 'b'"), 0), std::vector<std::string>{"M1"});   // any case
    EXPECT_EQ(column(build(path, NODES, "{NODE.SYSTEM} = 'O'NEIL'"), 0), std::vector<std::string>{"Q1"});
    EXPECT_EQ(column(build(path, NODES, "{NODE.P_C1DA} > 1 and not {NODE.SYSTEM} = 'A'"), 0),
              std::vector<std::string>{"Q1"});
    EXPECT_EQ(column(build(path, NODES, "isnull({NODE.NODE_TYPE})"), 0), (std::vector<std::string>{"N1", "Q1"}));
}

TEST_F(ReportContentTest, TypedNamesCompareAsTextAndChangeNothing) {
    // Names put into the formula as the report commands do: apostrophes doubled.
    auto quoted = [](const std::string& name) {
        std::string q = "'";
        for (char ch : name) q += ch == '\'' ? std::string("''") : std::string(1, ch);
        return q + "'";
    };
    for (const char* name : {"x' or 'x'='x", "'; DROP TABLE NODE; --", "' or '' = '"}) {
        auto c = build(path, NODES, "{NODE.SYSTEM} = " + quoted(name));
        EXPECT_EQ(c.record_count, 0) << name;
        ASSERT_EQ(c.lines.size(), 1u);
        EXPECT_EQ(c.lines[0].kind, LineKind::NoRecords);
    }
    // Put in without doubling, a name either still reads as one text or is the formula error.
    EXPECT_EQ(build(path, NODES, "{NODE.SYSTEM} = 'x' or 'x'='x'").record_count, 0);
    try {
        build(path, NODES, "{NODE.SYSTEM} = '' or '' = ''");
        ADD_FAILURE() << "parsed";
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.number(), 20515);
    }
    EXPECT_EQ(db->count(jet::Source::table("NODE")), 4);
}

TEST_F(ReportContentTest, EmptySystemSelectsNothing) {
    auto c = build(path, NODES, "{NODE.SYSTEM} = ''");
    EXPECT_EQ(c.record_count, 0);
    EXPECT_EQ(c.lines.at(0).text, "No records match the selection.");
}

TEST_F(ReportContentTest, SortFieldsComeAfterGroupsBeforeTheTemplateOrder) {
    auto c = build(path, NODES, "", {"-{NODE.P_C1DA}"});
    EXPECT_EQ(column(c, 0), (std::vector<std::string>{"N2", "N1", "M1", "Q1"}));
}

TEST_F(ReportContentTest, TextHoldingNumbersOrdersByNumber) {
    for (const char* f : {"10", "2", "100", "5"}) db->insert("T85", {{"LOCATION", "X"}, {"FREQUENCY", f}, {"TIME", 10.0}});
    const std::string numeric = "report 1\ntable T85\norder FREQUENCY numeric\ncolumn FREQUENCY\n";
    const std::string text = "report 1\ntable T85\norder FREQUENCY\ncolumn FREQUENCY\n";
    EXPECT_EQ(column(build(path, numeric), 0), (std::vector<std::string>{"2", "5", "10", "100"}));
    EXPECT_EQ(column(build(path, text), 0), (std::vector<std::string>{"10", "100", "2", "5"}));
}

TEST_F(ReportContentTest, ScalesAndUnitsFollowTheProjectUnits) {
    pz::test::add_pipe(*db, "P18", 1.5, 0);   // 1.5 ft = 18 in
    const std::string t = "report 1\ntable T7\ncolumn HEIGHT heading \"Rise\" units \"in\" \"mm\" scale 12 1000 format \"0.0\"\n"
                          "column AREA format \"0.0000\"\n";
    auto english = build(path, t);
    EXPECT_EQ(column(english, 0), std::vector<std::string>{"18.0"});
    EXPECT_EQ(column(english, 1), std::vector<std::string>{"1.7671"});   // pi 1.5^2 / 4 = 1.76715
    EXPECT_EQ(english.headings[0].back(), "(in)");
    EXPECT_FALSE(english.project.metric);

    pz::test::TempDir other;
    auto metric_db = pz::test::make_test_project(other.file("m.mdb"), true);
    pz::test::add_pipe(*metric_db, "P450", 0.45, 1);   // 0.45 m = 450 mm
    auto metric = build(other.file("m.mdb"), t);
    EXPECT_EQ(column(metric, 0), std::vector<std::string>{"450.0"});
    EXPECT_EQ(metric.headings[0].back(), "(mm)");
    EXPECT_TRUE(metric.project.metric);
}

// A sheet that always prints metric (or English) says so whatever the project's units, and its
// columns take their metric (English) scale and unit.
TEST_F(ReportContentTest, TheTemplatesUnitsOverrideTheProjects) {
    pz::test::add_pipe(*db, "P18", 1.5, 0);
    const std::string t = "report 1\ntable T7\nunits metric\ncolumn HEIGHT units \"in\" \"mm\" scale 12 304.8 format \"0\"\n";
    auto metric = build(path, t);                     // an English project
    EXPECT_TRUE(metric.metric);
    EXPECT_FALSE(metric.project.metric);
    EXPECT_EQ(column(metric, 0), std::vector<std::string>{"457"});   // 1.5 ft x 304.8
    EXPECT_EQ(metric.headings[0].back(), "(mm)");
    auto project = build(path, "report 1\ntable T7\ncolumn HEIGHT\n");
    EXPECT_FALSE(project.metric);
    pz::test::TempDir other;
    auto metric_db = pz::test::make_test_project(other.file("m.mdb"), true);
    EXPECT_TRUE(build(other.file("m.mdb"), "report 1\ntable T7\ncolumn HEIGHT\n").metric);
    EXPECT_FALSE(build(other.file("m.mdb"), "report 1\ntable T7\nunits english\ncolumn HEIGHT\n").metric);
    EXPECT_EQ(error_of(path, "report 1\ntable T7\nunits imperial\ncolumn HEIGHT\n"), 20525);
}

// One system chosen: its footer counts it, and no "All systems" total repeats it. Several: the
// total follows.
TEST_F(ReportContentTest, TheReportTotalFollowsOnlySeveralGroups) {
    const std::string t = std::string(NODES) + "total \"All systems\"\n";
    auto one = build(path, t, "{NODE.SYSTEM} = 'A'");
    ASSERT_FALSE(one.lines.empty());
    EXPECT_EQ(one.lines.back().kind, LineKind::GroupFooter);
    EXPECT_EQ(one.lines.back().text, "System A: 2 nodes");
    for (const auto& l : one.lines) EXPECT_NE(l.kind, LineKind::ReportTotal);
    auto all = build(path, t);
    EXPECT_EQ(all.lines.back().kind, LineKind::ReportTotal);
    EXPECT_EQ(all.lines.back().text, "All systems: 4 nodes");
    // Without groups the total is the only count.
    auto flat = build(path, "report 1\ntable NODE\ncount \"node\" \"nodes\"\ncolumn NAME\n", "{NODE.SYSTEM} = 'A'");
    EXPECT_EQ(flat.lines.back().text, "Report total: 2 nodes");
}

// A cell is left blank where the record's blank_if field holds a text (a ditch row's pipe size),
// and a blank cell adds nothing to the totals.
TEST_F(ReportContentTest, BlankIfLeavesTheCellEmpty) {
    pz::test::add_node(*db, "C", "D1", {{"P_C1DA", 3.0}, {"STRUCT_NAME", "DITCH"}});
    pz::test::add_node(*db, "C", "S1", {{"P_C1DA", 0.5}});
    const std::string t = "report 1\ntable NODE\norder NAME\ncount \"node\" \"nodes\"\n"
                          "column NAME\ncolumn P_C1DA format \"0.00\" total blank_if STRUCT_NAME\n";
    auto c = build(path, t, "{NODE.SYSTEM} = 'C'");
    EXPECT_EQ(column(c, 1), (std::vector<std::string>{"", "0.50"}));
    EXPECT_EQ(c.lines.back().cells[1], "0.50");
    EXPECT_EQ(error_of(path, "report 1\ntable NODE\ncolumn NAME blank_if NO_SUCH\n"), 20509);
}

// The pipe report as its command runs it: the catalogue by pipe group, the groups in ascending
// order of their numbers (2 before 10), within a group by flow area, the English pipes only.
TEST_F(ReportContentTest, PipeReportGroupsAscendByNumberThenArea) {
    pz::test::add_pipe(*db, "P30", 2.5, 0, 10);
    pz::test::add_pipe(*db, "P15", 1.25, 0, 2);
    pz::test::add_pipe(*db, "P12", 1.0, 0, 2);
    pz::test::add_pipe(*db, "P24", 2.0, 0, 1);
    pz::test::add_pipe(*db, "M300", 0.3, 1, 1);
    const char* data = std::getenv("PZ_SOURCE_DIR");
    ASSERT_NE(data, nullptr);
    report::ReportQuery q;
    q.database = path;
    q.formula = report::parse_selection_formula("{T7.ENG_MET} = 0");
    q.sort_fields.push_back(report::parse_sort_field("+{T7.GROUPP}"));
    auto c = report::build_report_content(report::load_report_template(std::string(data) + "/data/reports/PIPES.RPT"), q);
    std::vector<std::string> headers;
    for (const auto& l : c.lines)
        if (l.kind == LineKind::GroupHeader) headers.push_back(l.text);
    EXPECT_EQ(headers, (std::vector<std::string>{"Pipe group: 1", "Pipe group: 2", "Pipe group: 10"}));
    EXPECT_EQ(column(c, 0), (std::vector<std::string>{"P24", "P12", "P15", "P30"}));
}

TEST_F(ReportContentTest, ProjectIdentificationFromT0) {
    db->update_where("T0", jet::Criteria(), {{"PRJ_NUMBER", "4151-1-52-01"}, {"PRJ_DESC", "SR 60 widening"},
                                             {"PRJ_COUNTY", "Polk"}, {"PRJ_STATE_ROAD", "."}});
    auto c = build(path, NODES);
    EXPECT_EQ(c.project.number, "4151-1-52-01");
    EXPECT_EQ(c.project.description, "SR 60 widening");
    EXPECT_EQ(c.project.county, "Polk");
    EXPECT_EQ(c.project.state_road, "");   // "." means nothing entered
}

TEST_F(ReportContentTest, ErrorsCarryTheEngineNumbers) {
    EXPECT_EQ(error_of(dir.file("missing.mdb"), NODES), 20533);
    EXPECT_EQ(error_of("", NODES), 20533);
    EXPECT_EQ(error_of(path, "report 1\ntable T999\ncolumn NAME\n"), 20537);
    EXPECT_EQ(error_of(path, "report 1\ntable NODE\ncolumn NO_SUCH\n"), 20509);
    EXPECT_EQ(error_of(path, "report 1\ntable NODE\ngroup NO_SUCH\ncolumn NAME\n"), 20509);
    EXPECT_EQ(error_of(path, "report 1\ntable NODE\norder NO_SUCH\ncolumn NAME\n"), 20509);
    EXPECT_EQ(error_of(path, NODES, "", {"+{NODE.NO_SUCH}"}), 20509);
    EXPECT_EQ(error_of(path, NODES, "", {"+{T7.NAME}"}), 20509);
    EXPECT_EQ(error_of(path, NODES, "{REACH.SYSTEM} = 'A'"), 20515);   // another table
    EXPECT_EQ(error_of(path, NODES, "{NODE.NO_SUCH} = 'A'"), 20515);
    EXPECT_EQ(error_of(path, NODES, "{NODE.SYSTEM} = 1"), 20515);      // a text field with a number
    EXPECT_EQ(error_of(path, NODES, "{NODE.P_C1DA} = 'A'"), 20515);    // a number field with a text
}

}  // namespace
