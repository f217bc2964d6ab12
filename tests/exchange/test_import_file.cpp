// The import file engine: lines as bytes (byte-order mark, line ends, quote marks, code page), the
// line list from the start row, the delimiter code, the split into import columns, the row listing
// and its parse, and the leading number of a cell.
#include "import/engine/import_file_engine.h"

#include "support/test_project.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace pz::exchange {
namespace {

std::string fixture(const std::string& name) {
    const char* source = std::getenv("PZ_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/data/import/" + name;
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> texts(const LoadedFile& f) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < f.size(); ++i) out.push_back(f.text(i));
    return out;
}

// The lines joined by line feeds, as a loaded file's line list.
LineList lines_of(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return whole_file(split_file_lines(text));
}

TEST(ImportFile, LineEndsCarriageReturnsAndTheLastLineWithoutALineFeed) {
    EXPECT_EQ(texts(split_file_lines("A,B\r\nC,D\r\n")), (std::vector<std::string>{"A,B", "C,D"}));
    EXPECT_EQ(texts(split_file_lines("A,B\nC,D\n")), (std::vector<std::string>{"A,B", "C,D"}));
    EXPECT_EQ(texts(split_file_lines("A\n\nB\n")), (std::vector<std::string>{"A", "", "B"}));
    // A lone carriage return ends a line as a line feed and the pair of the two do.
    EXPECT_EQ(texts(split_file_lines("A\rB\n")), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(texts(split_file_lines("A\rB\rC")), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(texts(split_file_lines("A\n\rB\r\n")), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(texts(split_file_lines("A\r\r\nB")), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(texts(split_file_lines("A\nlast")), (std::vector<std::string>{"A", "last"})) << "the last line is kept";
    EXPECT_EQ(texts(split_file_lines("only")), (std::vector<std::string>{"only"}));
    EXPECT_EQ(split_file_lines("").size(), 0u);
}

TEST(ImportFile, AByteOrderMarkIsDroppedBeforeTheFirstHeading) {
    const LoadedFile f = split_file_lines("\xEF\xBB\xBFNAME,STATION,\n");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f.text(0), "NAME,STATION,");
    EXPECT_EQ(split_lines(whole_file(f), ',').heading(1), "NAME");
}

TEST(ImportFile, QuoteMarksLeaveThePreviewButKeepADelimiterInTheirField) {
    const LoadedFile f = split_file_lines("N1,\"INLET, TYPE C\",O'Brien,\n");
    EXPECT_TRUE(f.had_quotes);
    EXPECT_EQ(f.text(0), "N1,INLET, TYPE C,OBrien,");
    const ImportGrid g = split_lines(lines_of({"A,B,C,", std::string(f.raw(0))}), ',');
    ASSERT_EQ(g.column_count, 3);
    EXPECT_EQ(g.cell(1, 1), "N1");
    EXPECT_EQ(g.cell(1, 2), "INLET, TYPE C");
    EXPECT_EQ(g.cell(1, 3), "OBrien");
    EXPECT_FALSE(split_file_lines("A,B\n").had_quotes);
    EXPECT_NE(quote_warning_text().find("Quote marks, single(') or double (\") cannot be imported.\r"), std::string::npos);
}

TEST(ImportFile, OnlyAQuoteThatBeginsAFieldOpensAQuotedField) {
    // Inches after a pipe size and a quote inside a name are plain characters, dropped from the cell.
    struct Case { const char* line; std::vector<std::string> cells; };
    for (const Case& c : {Case{"N1,18\" RCP,2,", {"N1", "18 RCP", "2"}},
                          Case{"Q\"3,X,Y,", {"Q3", "X", "Y"}},
                          Case{"\"INLET, TYPE C\",X,Y,", {"INLET, TYPE C", "X", "Y"}},
                          Case{"\"A \"\"B\"\", C\",X,Y,", {"A B, C", "X", "Y"}},
                          Case{"\"15\" RCP\",X,Y,", {"15 RCP", "X", "Y"}},
                          Case{"N2, \"A,B\",Y,", {"N2", " A", "B"}},
                          Case{"O'Brien,'x',Y,", {"OBrien", "x", "Y"}},
                          Case{"\"O'Brien, Ann\",X,Y,", {"OBrien, Ann", "X", "Y"}}}) {
        const LoadedFile f = split_file_lines(std::string("H1,H2,H3,\n") + c.line + "\n");
        EXPECT_TRUE(f.had_quotes) << c.line;
        const ImportGrid g = split_lines(whole_file(f), ',');
        ASSERT_EQ(g.rows(), 2) << c.line;
        std::vector<std::string> got;
        for (int k = 1; k <= 3; ++k) got.emplace_back(g.cell(1, k));
        EXPECT_EQ(got, c.cells) << c.line;
    }
}

TEST(ImportFile, Utf16FilesWithAByteOrderMarkAreReadAsText) {
    // "NAME;Rgard \u00C4;\r\n" then "N\U0001D11E;x;" (a character beyond the 16-bit range).
    const std::u16string text = u"NAME;R\u00E9gard \u00C4;\r\nN\U0001D11E;x;";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (char16_t u : text) {
        le += static_cast<char>(u & 0xFF);
        le += static_cast<char>(u >> 8);
        be += static_cast<char>(u >> 8);
        be += static_cast<char>(u & 0xFF);
    }
    test::TempDir dir;
    for (const std::string& bytes : {le, be}) {
        const std::string path = dir.file("utf16.txt");
        write_bytes(path, bytes);
        LoadFailure failure;
        const LoadedFile f = load_import_file(path, failure);
        ASSERT_EQ(failure, LoadFailure::None);
        EXPECT_TRUE(f.utf8);
        EXPECT_EQ(texts(f), (std::vector<std::string>{"NAME;R\xC3\xA9gard \xC3\x84;", "N\xF0\x9D\x84\x9E;x;"}));
        const ImportGrid g = split_lines(whole_file(f), ';');
        ASSERT_EQ(g.column_count, 2);
        EXPECT_EQ(g.cell(0, 2), "R\xC3\xA9gard \xC3\x84");
        EXPECT_EQ(g.cell(1, 1), "N\xF0\x9D\x84\x9E");
    }
    // A zero character is still no text, in UTF-16 as in bytes.
    write_bytes(dir.file("zero.txt"), std::string("\xFF\xFE" "A\0\0\0", 6));
    LoadFailure failure;
    load_import_file(dir.file("zero.txt"), failure);
    EXPECT_EQ(failure, LoadFailure::NotText);
}

TEST(ImportFile, RowNumbersNoRowCanHaveAreRefusedAndNeverOverflow) {
    // Start rows and excluded rows: 1e300, 2^63 and a number too large to read are refused.
    for (const char* text : {"1e300", "9223372036854775808", "1e999", "2147483648"}) {
        EXPECT_TRUE(start_row_refusal(text).has_value()) << text;
        EXPECT_TRUE(excluded_row_refusal(text).has_value()) << text;
        const auto lines = std::make_shared<const LoadedFile>(split_file_lines("A\nB\n"));
        EXPECT_EQ(line_list(lines, text).size(), 0u) << text;
        EXPECT_EQ(build_row_listing(69, text), "1-68") << text;
    }
    for (const char* text : {"", "0", "3", "2147483647", "-4", "abc"}) {
        EXPECT_FALSE(start_row_refusal(text).has_value()) << text;
        EXPECT_FALSE(excluded_row_refusal(text).has_value()) << text;
    }
    EXPECT_EQ(*start_row_refusal("1e300"), "The start row '1e300' is not a row of the file.\rEnter a row number from 1 to 2147483647.");
    // A row number above the largest refuses the listing (those above 32767 are kept: ParsingTheRowListing).
    RowRanges r;
    EXPECT_EQ(parse_row_listing("1-2147483648", r), ListingResult::TooLarge);
    EXPECT_EQ(parse_row_listing("99999999999999999999999", r), ListingResult::TooLarge);
    EXPECT_EQ(r.RangeStart[1], 0);
    EXPECT_EQ(build_row_listing(100001, ""), "1-100000") << "Select ALL on 100,000 rows";
    EXPECT_EQ(build_row_listing(100001, "40001"), "1-40000,40002-100000");
}

TEST(ImportFile, TextsThatAreNotUtf8AreReadInCodePage1252) {
    LoadFailure failure;
    const LoadedFile f = load_import_file(fixture("cp1252_semicolon.txt"), failure);
    ASSERT_EQ(failure, LoadFailure::None);
    EXPECT_FALSE(f.utf8);
    EXPECT_EQ(f.text(1), "A1;Regard \xC3\x84;10;");
    const ImportGrid g = split_lines(whole_file(f), ';');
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
    EXPECT_EQ(empty.size(), 0u);
}

TEST(ImportFile, TheLineListStartsAtTheStartRow) {
    std::string text;
    for (int i = 1; i <= 10; ++i) text += "L" + std::to_string(i) + "\n";
    const auto lines = std::make_shared<const LoadedFile>(split_file_lines(text));
    struct Case { const char* start; std::size_t count; const char* first; };
    for (const Case& c : {Case{"1", 10, "L1"}, Case{"3", 8, "L3"}, Case{"10", 1, "L10"}, Case{"11", 0, ""},
                          Case{"0", 11, ""}, Case{"abc", 11, ""}, Case{"2.6", 8, "L3"}, Case{"-4", 10, "L1"}}) {
        const auto list = line_list(lines, c.start);
        EXPECT_EQ(list.size(), c.count) << c.start;
        if (!list.empty()) {
            EXPECT_EQ(list.text(0), c.first) << c.start;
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
    auto grid = [](std::vector<std::string> raw, int d) { return split_lines(lines_of(raw), d); };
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
    EXPECT_EQ(last_column_ignored_text(g), "The heading line does not end with a delimiter.\rIts last field, column 3 "
                                           "'OFFSET', is not an import column: that field of every line will be ignored.");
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
    EXPECT_TRUE(split_refusal(lines_of({"NAME STATION"}), ',').has_value());
    EXPECT_FALSE(split_refusal(lines_of({"NAME,"}), ',').has_value());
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
                          Case{"1,2,3,4,5,6,7,8,9,10", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
                          // Row numbers above 32767 are kept as written, up to the largest.
                          Case{"40000-40002", {{40000, 40002}}}, Case{"1-100000", {{1, 100000}}},
                          Case{"32767,32768", {{32767, 32767}, {32768, 32768}}},
                          Case{"2147483647", {{2147483647, 2147483647}}}}) {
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

TEST(ImportFile, BlankCellsAndControlCharacters) {
    for (const char* text : {"", " ", "  \t "}) EXPECT_TRUE(cell_number(text).blank) << "'" << text << "'";
    for (const char* text : {"0", " .5", "abc", "x "}) EXPECT_FALSE(cell_number(text).blank) << text;
    for (const char* text : {"\rN1", "N\t1", "N\x7F", "N\xC2\x85"}) EXPECT_TRUE(has_control_character(text)) << text;
    for (const char* text : {"N1", "MH 1", "R\xC3\xA9gard", "\xC2\xA0"}) EXPECT_FALSE(has_control_character(text)) << text;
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
