// Template files: a full template reads into its model; broken ones are refused with the
// engine's numbers and the line that is wrong; the shipped templates all read.
#include "platform/report/report_error.h"
#include "platform/report/report_template.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using report::parse_report_template;
using report::ReportError;

int error_of(const std::string& text, std::string* what = nullptr) {
    try {
        parse_report_template(text);
    } catch (const ReportError& e) {
        if (what) *what = e.what();
        return e.number();
    }
    return 0;
}

TEST(ReportTemplate, ReadsEveryStatement) {
    auto t = parse_report_template(R"(report 1
# a comment line
title "Pipe ""Details"""   # trailing comment
subtitle "Sub"
table T7
orientation landscape
font 8.5
count "pipe" "pipes"
total "All groups"
group GROUPP heading "Pipe group" format "0" numeric
order AREA
order NAME desc
column NAME heading "Pipe" width 9
column HEIGHT heading "Rise" "Rise m" units "in" "mm" scale 12 1000 format "0.0" width 7 total line 2
column REACH_TYPE map "0=Pipe|2=Ditch|null=Pipe" align center yesno
)");
    EXPECT_EQ(t.title, "Pipe \"Details\"");
    EXPECT_EQ(t.subtitle, "Sub");
    EXPECT_EQ(t.table, "T7");
    EXPECT_EQ(t.orientation, report::Orientation::Landscape);
    EXPECT_DOUBLE_EQ(t.font_points, 8.5);
    EXPECT_EQ(t.count_plural, "pipes");
    EXPECT_EQ(t.total_label, "All groups");
    ASSERT_EQ(t.groups.size(), 1u);
    EXPECT_EQ(t.groups[0].heading, "Pipe group");
    EXPECT_TRUE(t.groups[0].numeric);
    ASSERT_EQ(t.order.size(), 2u);
    EXPECT_FALSE(t.order[0].descending);
    EXPECT_TRUE(t.order[1].descending);
    ASSERT_EQ(t.columns.size(), 3u);
    EXPECT_EQ(t.columns[0].align, report::Align::Left);
    const auto& h = t.columns[1];
    EXPECT_EQ(h.heading, std::vector<std::string>{"Rise"});
    EXPECT_EQ(h.heading_metric, std::vector<std::string>{"Rise m"});
    EXPECT_EQ(h.units_english, "in");
    EXPECT_EQ(h.units_metric, "mm");
    EXPECT_DOUBLE_EQ(h.scale_english, 12);
    EXPECT_DOUBLE_EQ(h.scale_metric, 1000);
    EXPECT_EQ(h.align, report::Align::Right);   // a formatted number aligns right by default
    EXPECT_TRUE(h.total);
    EXPECT_EQ(h.line, 2);
    EXPECT_EQ(t.line_count(), 2);
    ASSERT_EQ(t.columns[2].map.size(), 3u);
    EXPECT_EQ(t.columns[2].map[2].first, "null");
    EXPECT_EQ(t.columns[2].align, report::Align::Center);
}

TEST(ReportTemplate, BrokenTemplatesNameTheirLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"title \"x\"\ntable T7\ncolumn NAME\n", "line 1"},                    // no marker
        {"report 2\ntable T7\ncolumn NAME\n", "line 1"},                       // unknown version
        {"report 1\ntable T7\ncolour red\ncolumn NAME\n", "line 3"},
        {"report 1\ntable T7\ncolumn NAME width 0\n", "line 3"},
        {"report 1\ntable T7\ncolumn NAME width 8.5\n", "line 3"},
        {"report 1\ntable T7\ncolumn NAME heading \"Pipe\n", "line 3"},         // unclosed text
        {"report 1\ntable T7\ncolumn NAME size 3\n", "line 3"},
        {"report 1\ntable T7\ncolumn NAME line 4\n", "line 3"},
        {"report 1\ntable T7\ncolumn NAME map \"Pipe\"\n", "line 3"},
        {"report 1\ntable T7\norientation sideways\ncolumn NAME\n", "line 3"},
        {"report 1\ntable T7\nfont 40\ncolumn NAME\n", "line 3"},
        {"report 1\ntable T7\norder NAME up\ncolumn NAME\n", "line 3"},
        {"report 1\ntable T7\ngroup A\ngroup B\ngroup C\ngroup D\ncolumn NAME\n", "line 6"},
        {"report 1\ncolumn NAME\n", "no table"},
        {"report 1\ntable T7\n", "no columns"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        std::string what;
        EXPECT_EQ(error_of(c.text, &what), 20525) << c.text;
        EXPECT_NE(what.find(c.line), std::string::npos) << what;
    }
}

TEST(ReportTemplate, MissingFileIsAnInvalidFileName) {
    pz::test::TempDir dir;
    struct Case {
        std::string path;
        int number;
    };
    std::ofstream(dir.file("binary.RPT"), std::ios::binary) << std::string("report 1\0\x01", 10);
    for (const Case& c : {Case{dir.file("NODES.RPT"), 20507}, Case{dir.path(), 20507}, Case{"", 20507},
                          Case{dir.file("binary.RPT"), 20525}}) {
        try {
            report::load_report_template(c.path);
            ADD_FAILURE() << c.path;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.number(), c.number) << c.path;
        }
    }
}

TEST(ReportTemplate, ShippedTemplatesRead) {
    const char* source = std::getenv("PZ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    struct Case {
        const char* name;
        const char* table;
    };
    for (const Case& c : {Case{"STRUCTS.RPT", "T6"}, Case{"PIPES.RPT", "T7"}, Case{"NODES.RPT", "NODE"},
                          Case{"REACHES.RPT", "REACH"}, Case{"IDF.RPT", "T2"}, Case{"TIME_INT.RPT", "T85"}}) {
        auto t = report::load_report_template(std::string(source) + "/data/reports/" + c.name);
        EXPECT_EQ(t.table, c.table) << c.name;
        EXPECT_FALSE(t.title.empty()) << c.name;
    }
}

}  // namespace
