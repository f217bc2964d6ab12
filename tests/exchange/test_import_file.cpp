// The import file engine: lines as bytes (byte-order mark, line ends, quote marks, code page), the
// line list from the start row, the delimiter code, the split into import columns, the row listing
// and its parse, and the leading number of a cell.
#include "exchange/import_file_engine.h"

#include "support/test_project.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pz::exchange {
namespace {

std::string fixture(const std::string& name) {
    const char* source = std::getenv("PZ_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/data/import/" + name;
}

std::vector<std::string> texts(const LoadedFile& f) {
    std::vector<std::string> out;
    for (const ImportLine& l : f.lines) out.push_back(l.text);
    return out;
}

TEST(ImportFile, LineEndsCarriageReturnsAndTheLastLineWithoutALineFeed) {
    EXPECT_EQ(texts(split_file_lines("A,B\r\nC,D\r\n")), (std::vector<std::string>{"A,B", "C,D"}));
    EXPECT_EQ(texts(split_file_lines("A,B\nC,D\n")), (std::vector<std::string>{"A,B", "C,D"}));
    EXPECT_EQ(texts(split_file_lines("A\n\nB\n")), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(texts(split_file_lines("A\rB\n")), (std::vector<std::string>{"A\rB"})) << "a CR inside a line stays";
    EXPECT_EQ(texts(split_file_lines("A\nlast")), (std::vector<std::string>{"A", "last"})) << "the last line is kept";
    EXPECT_EQ(texts(split_file_lines("only")), (std::vector<std::string>{"only"}));
    EXPECT_TRUE(split_file_lines("").lines.empty());
}

TEST(ImportFile, AByteOrderMarkIsDroppedBeforeTheFirstHeading) {
    const LoadedFile f = split_file_lines("\xEF\xBB\xBFNAME,STATION,\n");
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0].text, "NAME,STATION,");
    EXPECT_EQ(split_lines(f.lines, ',', f.utf8).heading(1), "NAME");
}

TEST(ImportFile, QuoteMarksLeaveThePreviewButKeepADelimiterInTheirField) {
    const LoadedFile f = split_file_lines("N1,\"INLET, TYPE C\",O'Brien,\n");
    EXPECT_TRUE(f.had_quotes);
    EXPECT_EQ(f.lines[0].text, "N1,INLET, TYPE C,OBrien,");
    const ImportGrid g = split_lines({{"A,B,C,", ""}, f.lines[0]}, ',', true);
    ASSERT_EQ(g.column_count, 3);
    EXPECT_EQ(g.cell(1, 1), "N1");
    EXPECT_EQ(g.cell(1, 2), "INLET, TYPE C");
    EXPECT_EQ(g.cell(1, 3), "OBrien");
    EXPECT_FALSE(split_file_lines("A,B\n").had_quotes);
    EXPECT_NE(quote_warning_text().find("Quote marks, single(') or double (\") cannot be imported.\r"), std::string::npos);
}

TEST(ImportFile, TextsThatAreNotUtf8AreReadInCodePage1252) {
    LoadFailure failure;
    const LoadedFile f = load_import_file(fixture("cp1252_semicolon.txt"), failure);
    ASSERT_EQ(failure, LoadFailure::None);
    EXPECT_FALSE(f.utf8);
    EXPECT_EQ(f.lines[1].text, "A1;Regard \xC3\x84;10;");
    const ImportGrid g = split_lines(f.lines, ';', f.utf8);
    ASSERT_EQ(g.column_count, 3);
    EXPECT_EQ(g.cell(1, 2), "Regard \xC3\x84");
    // A short row leaves its last cells empty, a long one has its surplus ignored.
    EXPECT_EQ(g.cell(2, 1), "A2");
    EXPECT_EQ(g.cell(2, 2), "");
    EXPECT_EQ(g.cell(3, 3), "12");
}

TEST(ImportFile, MissingUnreadableAndBinaryFilesAreNamedInTheirMessage) {
    test::TempDir dir;
    LoadFailure failure;
    load_import_file(dir.file("none.txt"), failure);
    EXPECT_EQ(failure, LoadFailure::Missing);
    EXPECT_EQ(load_failure_message(failure, "x.txt"), "The file 'x.txt' could not be found.");
    load_import_file(dir.path(), failure);
    EXPECT_EQ(failure, LoadFailure::Unreadable);
    load_import_file(fixture("binary.dat"), failure);
    EXPECT_EQ(failure, LoadFailure::NotText);
    EXPECT_EQ(load_failure_message(failure, "b.dat"), "The file 'b.dat' is not a text file and cannot be imported.");
    const LoadedFile empty = load_import_file(fixture("empty.txt"), failure);
    EXPECT_EQ(failure, LoadFailure::None);
    EXPECT_TRUE(empty.lines.empty());
}

TEST(ImportFile, TheLineListStartsAtTheStartRow) {
    std::vector<ImportLine> lines;
    for (int i = 1; i <= 10; ++i) lines.push_back({"L" + std::to_string(i), "L" + std::to_string(i)});
    struct Case { const char* start; std::size_t count; const char* first; };
    for (const Case& c : {Case{"1", 10, "L1"}, Case{"3", 8, "L3"}, Case{"10", 1, "L10"}, Case{"11", 0, ""},
                          Case{"0", 11, ""}, Case{"abc", 11, ""}, Case{"2.6", 8, "L3"}, Case{"-4", 10, "L1"}}) {
        const auto list = line_list(lines, c.start);
        EXPECT_EQ(list.size(), c.count) << c.start;
        if (!list.empty()) {
            EXPECT_EQ(list.front().text, c.first) << c.start;
        }
    }
}

TEST(ImportFile, DelimiterCodes) {
    EXPECT_EQ(delimiter_code(0, false, ""), 9);
    EXPECT_EQ(delimiter_code(1, false, ""), 32);
    EXPECT_EQ(delimiter_code(2, false, ""), 59);
    EXPECT_EQ(delimiter_code(3, false, ""), 44);
    EXPECT_EQ(delimiter_code(4, true, "|"), 124);
    EXPECT_EQ(delimiter_code(4, true, ""), 0);
    EXPECT_EQ(delimiter_code(4, false, "59"), 59);
    EXPECT_EQ(delimiter_code(4, false, "015"), 15);
}

TEST(ImportFile, TheHeadingLineCountsTheColumns) {
    auto grid = [](std::vector<std::string> raw, int d) {
        std::vector<ImportLine> lines;
        for (auto& r : raw) lines.push_back({r, r});
        return split_lines(lines, d, true);
    };
    ImportGrid g = grid({"NAME,STATION,OFFSET,", "N1,,12.5,", "N1", "A,B,C,D,E"}, ',');
    ASSERT_EQ(g.column_count, 3);
    EXPECT_TRUE(g.heading_ends_with_delimiter);
    EXPECT_EQ(g.heading(3), "OFFSET");
    EXPECT_EQ(g.cell(1, 2), "");
    EXPECT_EQ(g.cell(1, 3), "12.5");
    EXPECT_EQ(g.cell(2, 1), "N1");
    EXPECT_EQ(g.cell(2, 3), "");
    EXPECT_EQ(g.cell(3, 3), "C");
    g = grid({"NAME,STATION,OFFSET", "a,b,c"}, ',');
    EXPECT_EQ(g.column_count, 2);
    EXPECT_FALSE(g.heading_ends_with_delimiter);
    EXPECT_EQ(g.cell(1, 2), "b");
    g = grid({"A B C ", "A  B "}, ' ');
    ASSERT_EQ(g.column_count, 3);
    EXPECT_EQ(g.cell(1, 1), "A");
    EXPECT_EQ(g.cell(1, 2), "");
    EXPECT_EQ(g.cell(1, 3), "B");
    g = grid({std::string(40, ','), "x"}, ',');
    EXPECT_EQ(g.delimiters_in_heading, 40);
    EXPECT_EQ(g.column_count, 32);
    EXPECT_EQ(too_many_columns_text(40), "The import data has 40 columns.\rThis import routine has a limit of 32 "
                                         "columns.\rAll columns past the 32nd will be ignored.");
}

TEST(ImportFile, LeavingTheDelimiterPageWithoutLinesOrDelimitersIsRefused) {
    EXPECT_TRUE(split_refusal({}, ',').has_value());
    EXPECT_TRUE(split_refusal({{"NAME STATION", ""}}, ',').has_value());
    EXPECT_FALSE(split_refusal({{"NAME,", ""}}, ',').has_value());
}

TEST(ImportFile, BuildingTheRowListing) {
    struct Case { int rows; const char* excluded; const char* listing; };
    for (const Case& c : {Case{69, "24", "1-23,25-68"}, Case{69, "2", "1,3-68"}, Case{69, "67", "1-66,68"},
                          Case{69, "1", "2-68"}, Case{69, "68", "1-67"}, Case{69, "", "1-68"}, Case{69, "0", "1-68"},
                          Case{69, "69", "1-68"}, Case{69, "x", "1-68"}, Case{3, "1", "2"}, Case{3, "2", "1"},
                          Case{1, "", ""}, Case{2, "1", "1"}})
        EXPECT_EQ(build_row_listing(c.rows, c.excluded), c.listing) << c.rows << " " << c.excluded;
}

TEST(ImportFile, ParsingTheRowListing) {
    struct Case { const char* listing; std::vector<std::pair<int, int>> entries; };
    for (const Case& c : {Case{"1-23,25-68", {{1, 23}, {25, 68}}}, Case{"7", {{7, 7}}}, Case{"1-23,25", {{1, 23}, {25, 25}}},
                          Case{"1 - 5 , 8", {{1, 5}, {8, 8}}}, Case{"1-5-9", {{5, 9}}}, Case{"0-4", {{4, 4}}},
                          Case{"0", {}}, Case{" ", {}}, Case{",3", {}}, Case{"9-3,4", {{9, 3}, {4, 4}}},
                          Case{"1,2,3,4,5,6,7,8,9,10", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}}}) {
        RowRanges r;
        ASSERT_EQ(parse_row_listing(c.listing, r), ListingResult::Ok) << c.listing;
        std::vector<std::pair<int, int>> got;
        for (std::size_t k = 1; k <= 10 && r.RangeStart[k] != 0; ++k) got.emplace_back(r.RangeStart[k], r.RangeEnd[k]);
        EXPECT_EQ(got, c.entries) << c.listing;
    }
    RowRanges r;
    EXPECT_EQ(parse_row_listing("", r), ListingResult::Empty);
    EXPECT_EQ(parse_row_listing("1,2,3,4,5,6,7,8,9,10,11", r), ListingResult::TooManyCommas);
    EXPECT_EQ(too_many_commas_text(), "Number of commas in the row listing has exceeded 10.\nChange the row listing and try again.");
}

TEST(ImportFile, CellNumbersFollowTheLeadingNumberRuleAndSayWhenTheyWereCut) {
    struct Case { const char* text; double value; bool cut; };
    for (const Case& c : {Case{"12.5 ft", 12.5, false}, Case{"1,250.75", 1, true}, Case{"1 250", 1250, false},
                          Case{"-2.5E1", -25, false}, Case{".5", 0.5, false}, Case{" .5", 0.5, false},
                          Case{"abc", 0, false}, Case{"", 0, false}, Case{"101,25", 101, true},
                          Case{"1,025.40", 1, true}, Case{"2.5", 2.5, false}, Case{"12 ft 6 in", 12, true},
                          Case{"&H1F", 31, false}}) {
        const CellNumber n = cell_number(c.text);
        EXPECT_DOUBLE_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.more_digits, c.cut) << c.text;
    }
}

TEST(ImportFile, TheDestinationTexts) {
    const auto& d = destination_texts();
    ASSERT_EQ(d.size(), 31u);
    EXPECT_EQ(d[0], "<none>");
    EXPECT_EQ(d[1], "Node: Name");
    EXPECT_EQ(d[21], "Node: Area 3 C value");
    EXPECT_EQ(d[22], "Reach: Name");
    EXPECT_EQ(d[30], "Reach: Length (quantity)");
    for (std::size_t i = 1; i < d.size(); ++i) EXPECT_EQ(d[i].rfind("Node", 0) == 0, i <= 21) << d[i];
    EXPECT_TRUE(is_destination("Reach: Pipe"));
    EXPECT_FALSE(is_destination("Reach: pipe"));
}

}  // namespace
}  // namespace pz::exchange
