// The import file and its split into import columns, without Qt: loading the lines of a delimited
// text file, the line list from the start row, the delimiter code, the split into the import grid,
// the row listing and its parse, the leading-number rule for import cells, and the destination
// texts that an import column can be given.
//
// Lines are read as bytes: a delimiter code is a byte value. A file that begins with a UTF-16
// byte-order mark is turned into UTF-8 first; a file that is valid UTF-8 is taken as UTF-8, any
// other as code page 1252, and every text handed out is UTF-8.
//
// The file's text is held once: lines, the line list and the grid's cells are positions in it or
// one shared buffer, so that a large file costs a small multiple of its size.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pz::exchange {

inline constexpr int MAX_IMPORT_COLUMNS = 32;
// The largest row number a start row, an excluded row or the row listing may name.
inline constexpr long MAX_ROW_NUMBER = 2147483647L;
// The largest file the import reads.
inline constexpr std::size_t MAX_IMPORT_FILE_BYTES = std::size_t{1} << 30;

// The loaded file: its bytes once, and where each line lies in them. A line's raw bytes are as the
// file holds them (quote marks kept, so that the split can keep a delimiter inside a quoted field
// in that field); its text is what the preview shows (quote marks removed, UTF-8).
struct LoadedFile {
    struct Span {
        std::size_t begin = 0;
        std::size_t size = 0;
    };
    std::string bytes;          // the file after its byte-order mark (UTF-16 made UTF-8)
    std::vector<Span> spans;    // one per line, line ends left out
    bool utf8 = true;           // the bytes are UTF-8 (else code page 1252)
    bool had_quotes = false;    // a single or double quote mark was removed

    std::size_t size() const { return spans.size(); }
    std::string_view raw(std::size_t line) const {
        const Span& s = spans[line];
        return std::string_view(bytes).substr(s.begin, s.size);
    }
    std::string text(std::size_t line) const;
};

// Why a file could not be loaded.
enum class LoadFailure { None, Missing, Unreadable, NotText, TooLarge };

// The lines of the file's bytes: a UTF-8 byte-order mark at the start is dropped, a UTF-16 one (LE
// or BE) has the rest read as UTF-16; a line ends at a line feed, at a carriage return and at the
// pair of the two; a last line without a line end is a line as well; quote marks (' and ") are
// removed from the text.
LoadedFile split_file_lines(std::string_view bytes);

// Reads the file at path. `failure` says why it could not (a missing file, one that cannot be read,
// a file that holds a zero character, which no text file does, a file above 1 GiB).
LoadedFile load_import_file(const std::string& path, LoadFailure& failure);

// The message for a load failure, naming the file.
std::string load_failure_message(LoadFailure failure, const std::string& path);

// The quote warning of Load, its three lines joined by carriage returns.
std::string quote_warning_text();

// The line list: the lines of the loaded file from the start row on. Item 0 is the heading line.
struct LineList {
    std::shared_ptr<const LoadedFile> file;
    std::size_t first = 0;        // the loaded line that is item 0 (or item 1 after a leading empty line)
    bool leading_empty = false;   // a start row of 0 puts one empty line first

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    std::string_view raw(std::size_t item) const;
    std::string text(std::size_t item) const;
    bool utf8() const { return !file || file->utf8; }
};

// The line list from the start row (counted from 1, read by the leading-number rule; 0 puts one
// empty line first, a row past the last line gives none). A start row above MAX_ROW_NUMBER is
// refused by start_row_refusal; here it gives no line.
LineList line_list(std::shared_ptr<const LoadedFile> loaded, std::string_view start_row);
// Every line of the file.
LineList whole_file(LoadedFile loaded);

// The message when a start row or an excluded row is a number no row can have (nullopt: it may
// be used).
std::optional<std::string> start_row_refusal(std::string_view start_row);
std::optional<std::string> excluded_row_refusal(std::string_view excluded);

// The delimiter code of the page's options: option 0..3 tab, space, semicolon, comma; 4 "Other"
// with `character` (the first byte of `other`) or else its leading number.
int delimiter_code(int option, bool character, std::string_view other);

// The import grid: row 0 holds the headings, rows 1..n the data lines. The cells are held in one
// buffer, row after row.
struct ImportGrid {
    int column_count = 0;                          // C, 0..32
    int delimiters_in_heading = 0;                 // before the cut to 32
    bool heading_ends_with_delimiter = true;
    std::string ignored_heading;                   // the heading line's field after its last delimiter
    std::string text;                              // every cell's UTF-8 text, one after the other
    std::vector<std::uint32_t> ends;               // where each cell ends in `text`, C per row

    int rows() const {                             // the heading row included
        return column_count == 0 ? 0 : static_cast<int>(ends.size() / static_cast<std::size_t>(column_count));
    }
    std::string_view cell(int row, int column) const {   // column 1..C
        const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(column_count) +
                              static_cast<std::size_t>(column - 1);
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text).substr(begin, ends[i] - begin);
    }
    std::string heading(int column) const { return std::string(cell(0, column)); }
};

// Splits the line list by the delimiter. C is the number of delimiters in the heading line (at
// most 32); each field ends at its delimiter, and what follows the C-th delimiter is ignored. A
// field that begins with a double quote is quoted: up to its closing quote a delimiter belongs to
// the field. Any other quote mark is a plain character. Quote marks never reach a cell.
ImportGrid split_lines(const LineList& lines, int delimiter);

// The message when the heading line has more than 32 columns (lines joined by carriage returns).
std::string too_many_columns_text(int columns);

// Why leaving the delimiter page is refused (nullopt: it may go on), and the note that the
// heading line's last field, which it names, is ignored when the line does not end with a
// delimiter.
std::optional<std::string> split_refusal(const LineList& lines, int delimiter);
std::string last_column_ignored_text(const ImportGrid& grid);

// The row listing built from the grid's row count (heading included) and the excluded row's text.
std::string build_row_listing(int grid_rows, std::string_view excluded);

// The entry table: at most ten entries of first and last row; an entry whose first row is 0 ends it.
struct RowRanges {
    std::array<std::int32_t, 11> RangeStart{};   // 1..10 used
    std::array<std::int32_t, 11> RangeEnd{};
};

enum class ListingResult { Ok, Empty, TooManyCommas, TooLarge };
ListingResult parse_row_listing(std::string_view listing, RowRanges& ranges);
inline constexpr const char* NO_ROWS_TEXT = "No rows have been selected. Import aborted.";
std::string too_many_commas_text();
std::string row_number_too_large_text();

// A cell read by the leading-number rule. `more_digits` is true when the text goes on with a digit
// after the number that was read ("1,025.40", "101,25"): a number that was cut. `blank` is true
// when the cell holds nothing but blanks.
struct CellNumber {
    double value = 0;
    bool more_digits = false;
    bool blank = false;
};
CellNumber cell_number(std::string_view text);

// True when the text holds a control character (below U+0020, U+007F, U+0080..U+009F).
bool has_control_character(std::string_view text);

// The destination texts in list order: "<none>", "Node: Name", the twenty node fields,
// "Reach: Name" and the eight reach fields.
const std::vector<std::string>& destination_texts();
bool is_destination(std::string_view text);
inline constexpr const char* NO_DESTINATION = "<none>";

}  // namespace pz::exchange
