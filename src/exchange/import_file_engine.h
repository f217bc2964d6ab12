// The import file and its split into import columns, without Qt: loading the lines of a delimited
// text file, the line list from the start row, the delimiter code, the split into the import grid,
// the row listing and its parse, the leading-number rule for import cells, and the destination
// texts that an import column can be given.
//
// Lines are read as bytes: a delimiter code is a byte value. A file that is valid UTF-8 is taken as
// UTF-8, any other as code page 1252, and every text handed out is UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pz::exchange {

inline constexpr int MAX_IMPORT_COLUMNS = 32;

// One line of the import file: `raw` as the file holds it (quote marks kept, so that the split can
// keep a delimiter inside double quotes in its field), `text` as the preview shows it (quote marks
// removed, UTF-8).
struct ImportLine {
    std::string raw;
    std::string text;
};

struct LoadedFile {
    std::vector<ImportLine> lines;
    bool utf8 = true;           // the file is UTF-8 (else code page 1252)
    bool had_quotes = false;    // a single or double quote mark was removed
};

// Why a file could not be loaded.
enum class LoadFailure { None, Missing, Unreadable, NotText };

// The lines of the file's bytes: a UTF-8 byte-order mark at the start is dropped; a line ends at a
// line feed, less a carriage return just before it; a last line without a line feed is a line as
// well; a carriage return inside a line stays; quote marks (' and ") are removed from the text.
LoadedFile split_file_lines(std::string_view bytes);

// Reads the file at path. `failure` says why it could not (a missing file, one that cannot be read,
// a file that holds a zero byte, which no text file does).
LoadedFile load_import_file(const std::string& path, LoadFailure& failure);

// The message for a load failure, naming the file.
std::string load_failure_message(LoadFailure failure, const std::string& path);

// The quote warning of Load, its three lines joined by carriage returns.
std::string quote_warning_text();

// The line list: the lines from the start row on (start row counted from 1, read by the
// leading-number rule; 0 puts one empty line first, a row past the last line gives none).
std::vector<ImportLine> line_list(const std::vector<ImportLine>& loaded, std::string_view start_row);

// The delimiter code of the page's options: option 0..3 tab, space, semicolon, comma; 4 "Other"
// with `character` (the first byte of `other`) or else its leading number.
int delimiter_code(int option, bool character, std::string_view other);

// The import grid: row 0 holds the headings, rows 1..n the data lines. cells[r][k-1] is field k
// of line r.
struct ImportGrid {
    int column_count = 0;                          // C, 0..32
    int delimiters_in_heading = 0;                 // before the cut to 32
    bool heading_ends_with_delimiter = true;
    std::vector<std::vector<std::string>> cells;   // one row per line, C cells each

    int rows() const { return static_cast<int>(cells.size()); }   // the heading row included
    const std::string& cell(int row, int column) const {          // column 1..C
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)];
    }
    const std::string& heading(int column) const { return cell(0, column); }
};

// Splits the line list by the delimiter. C is the number of delimiters in the heading line (at
// most 32); each field ends at its delimiter, and what follows the C-th delimiter is ignored. A
// delimiter between double quotes belongs to its field; quote marks never reach a cell.
ImportGrid split_lines(const std::vector<ImportLine>& lines, int delimiter, bool utf8);

// The message when the heading line has more than 32 columns (lines joined by carriage returns).
std::string too_many_columns_text(int columns);

// Why leaving the delimiter page is refused (nullopt: it may go on), and the note that the last
// field is ignored when the heading line does not end with a delimiter.
std::optional<std::string> split_refusal(const std::vector<ImportLine>& lines, int delimiter);
std::string last_column_ignored_text();

// The row listing built from the grid's row count (heading included) and the excluded row's text.
std::string build_row_listing(int grid_rows, std::string_view excluded);

// The entry table: at most ten entries of first and last row; an entry whose first row is 0 ends it.
struct RowRanges {
    std::array<std::int16_t, 11> RangeStart{};   // 1..10 used
    std::array<std::int16_t, 11> RangeEnd{};
};

enum class ListingResult { Ok, Empty, TooManyCommas };
ListingResult parse_row_listing(std::string_view listing, RowRanges& ranges);
inline constexpr const char* NO_ROWS_TEXT = "No rows have been selected. Import aborted.";
std::string too_many_commas_text();

// A cell read by the leading-number rule. `more_digits` is true when the text goes on with a digit
// after the number that was read ("1,025.40", "101,25"): a number that was cut.
struct CellNumber {
    double value = 0;
    bool more_digits = false;
};
CellNumber cell_number(std::string_view text);

// The destination texts in list order: "<none>", "Node: Name", the twenty node fields,
// "Reach: Name" and the eight reach fields.
const std::vector<std::string>& destination_texts();
bool is_destination(std::string_view text);
inline constexpr const char* NO_DESTINATION = "<none>";

}  // namespace pz::exchange
