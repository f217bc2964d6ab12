// The lines of the export file: header, node line, outfall line, number formats and quoting.
#include "export/engine/export_format_engine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pz::exchange;

namespace {

// An empty group with the comma in front of it.
const std::string EMPTY_GROUP = ",,,,0.00,0.00,,,0";

EXPORT_PIPE_GROUP group(const char* dir, const char* other, const char* pipe, float length, float invert,
                        const char* word, const char* letter, double angle, bool single) {
    EXPORT_PIPE_GROUP g;
    g.DIRECTION = dir;
    g.CONNECTED = other;
    g.PIPE = pipe;
    g.LENGTH = length;
    g.INVERT = invert;
    g.NSEW_WORD = word;
    g.NSEW_LETTER = letter;
    g.ANGLE = single ? static_cast<float>(angle) : angle;
    g.SINGLE_ANGLE = single;
    return g;
}

TEST(ExportFormat, HeaderHas46HeadingsIn313Characters) {
    const std::string& h = export_header_line();
    EXPECT_EQ(h.size(), 313u);
    EXPECT_EQ(std::count(h.begin(), h.end(), ','), 45);
    EXPECT_EQ(h.rfind("SYS NAME,STR NUM,STATION,OFFSET,TYPE,TOP ELEV,DIRECTION,TO STR,PIPE,", 0), 0u);
    EXPECT_EQ(h.substr(h.size() - 54), ",DIRECTION,FROM STR,PIPE,LENGTH,INVERT,NSEW,NSEW,ANGLE");
}

// A node with its outgoing pipe and two entering pipes, and an outfall with one, worked by hand.
TEST(ExportFormat, NodeAndOutfallLines) {
    StructureColumns node{"MAIN", "MH-4", "12+50.00", 15.5f, "MANHOLE", 104.25f};
    const EXPORT_PIPE_GROUP out = group("OUT", "MH-3", "18RCP", 220.4f, 98.125f, "NORTH", "N", 87.6, false);
    EXPORT_PIPE_GROUP in[4] = {group("IN", "MH-5", "15RCP", 180, 98.6f, "SOUTH", "S", 270.2, true),
                               group("IN", "INL-7", "15RCP", 42.75f, 99.1f, "WEST", "W", 181.5, true), {}, {}};
    EXPECT_EQ(export_node_line(node, out, in),
              "MAIN,MH-4,12+50.00,15.50,MANHOLE,104.25,OUT,MH-3,18RCP,220.40,98.13,NORTH,N,88,IN,MH-5,15RCP,180.00,"
              "98.60,SOUTH,S,270,IN,INL-7,15RCP,42.75,99.10,WEST,W,182,,,,0.00,0.00,,,0,,,,0.00,0.00,,,0");

    StructureColumns outfall{"MAIN", "OUT-1", "10+00.00", 0, "ENDWALL", 95};
    EXPECT_EQ(export_outfall_line(outfall, group("IN", "MH-1", "24RCP", 150, 96.2f, "EAST", "E", 12.3, true)),
              "MAIN,OUT-1,10+00.00,0.00,ENDWALL,95.00, , , , , , , , ,IN,MH-1,24RCP,150.00,96.20,EAST,E,12" + EMPTY_GROUP +
                  EMPTY_GROUP + EMPTY_GROUP);
    EXPECT_EQ(export_outfall_line(outfall, {}), "MAIN,OUT-1,10+00.00,0.00,ENDWALL,95.00, , , , , , , , " + EMPTY_GROUP +
                                                    EMPTY_GROUP + EMPTY_GROUP + EMPTY_GROUP);
}

TEST(ExportFormat, ANodeWithoutPipesHasFiveEmptyGroups) {
    EXPORT_PIPE_GROUP in[4];
    std::string expected = "S,N,,0.00,,0.00";
    for (int k = 0; k < 5; ++k) expected += EMPTY_GROUP;
    EXPECT_EQ(export_node_line({"S", "N", "", 0, "", 0}, {}, in), expected);
}

TEST(ExportFormat, TrimmedColumnsAndColumnsAsStored) {
    EXPORT_PIPE_GROUP in[4];
    const std::string line =
        export_node_line({" MAIN ", "  MH-1", "1+00 ", 0, " MH-E ", 0}, group("OUT", " MH-2 ", " P ", 0, 0, "?", "?", 0, false), in);
    EXPECT_EQ(line.rfind("MAIN,MH-1,1+00,0.00, MH-E ,0.00,OUT, MH-2 , P ,0.00,0.00,?,?,0,", 0), 0u) << line;
}

struct NumberCase {
    float value;
    const char* text;
};

TEST(ExportFormat, TwoDecimalNumbersRoundHalfAwayFromZero) {
    const NumberCase cases[] = {{0.125f, "0.13"}, {220.4f, "220.40"}, {-3.5f, "-3.50"}, {0, "0.00"},
                                {98.125f, "98.13"}, {0.5f, "0.50"},   {-0.125f, "-0.13"}, {12345.67f, "12345.67"}};
    for (const auto& c : cases) {
        EXPORT_PIPE_GROUP in[4];
        const std::string line = export_node_line({"S", "N", "", c.value, "", 0}, {}, in);
        EXPECT_EQ(line.substr(5, line.find(",,0.00", 5) - 5), c.text) << c.value;
    }
}

struct AngleCase {
    double angle;
    bool single;
    const char* text;
};

TEST(ExportFormat, AnglesInWholeDegrees) {
    const AngleCase cases[] = {{181.5, true, "182"}, {359.6, true, "360"}, {359.5, false, "360"}, {87.6, false, "88"},
                               {0.49, false, "0"},   {270.2, true, "270"}, {44.5, false, "45"}};
    for (const auto& c : cases) {
        EXPORT_PIPE_GROUP in[4];
        const std::string line = export_node_line({"S", "N", "", 0, "", 0}, group("OUT", "X", "P", 0, 0, "E", "E", c.angle, c.single), in);
        EXPECT_EQ(line.substr(0, line.size() - 4 * EMPTY_GROUP.size()), std::string("S,N,,0.00,,0.00,OUT,X,P,0.00,0.00,E,E,") + c.text)
            << c.angle;
    }
}

TEST(ExportFormat, AFieldWithACommaQuoteOrLineBreakIsQuoted) {
    EXPECT_EQ(export_text_field("12+50.00"), "12+50.00");
    EXPECT_EQ(export_text_field("12,50"), "\"12,50\"");
    EXPECT_EQ(export_text_field("18\" RCP"), "\"18\"\" RCP\"");
    EXPECT_EQ(export_text_field("A\nB"), "\"A\nB\"");
    EXPECT_EQ(export_text_field("A\rB"), "\"A\rB\"");
    EXPECT_EQ(export_text_field("CB'5"), "CB'5");
    EXPECT_EQ(export_text_field(""), "");
    EXPECT_EQ(export_text_field(" "), " ");
}

}  // namespace
