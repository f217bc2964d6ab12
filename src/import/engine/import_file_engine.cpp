#include "import/engine/import_file_engine.h"

#include "platform/vb/codepage.h"
#include "platform/vb/number.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>

namespace pz::exchange {

namespace {

std::string as_utf8(std::string_view bytes, bool utf8) {
    return utf8 ? std::string(bytes) : vb::cp1252_to_utf8(bytes);
}

bool is_quote(char c) { return c == '"' || c == '\''; }

// Calls on_field(bytes, closed) for each field of a raw line as the split makes them: a delimiter
// ends a field, except inside a quoted field, which is one that begins with a double quote and
// runs to the next double quote (a doubled one inside it stands for a quote mark). Quote marks
// are dropped. on_field returns false to stop. Returns the number of delimiters met.
template <class OnField>
int walk_fields(std::string_view raw, int delimiter, OnField on_field) {
    std::string field;
    bool quoted = false;
    bool at_start = true;
    int delimiters = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (quoted) {
            if (c != '"') {
                if (c != '\'') field.push_back(c);
            } else if (i + 1 < raw.size() && raw[i + 1] == '"') ++i;
            else quoted = false;
            continue;
        }
        if (static_cast<unsigned char>(c) == delimiter) {
            ++delimiters;
            if (!on_field(std::string_view(field), true)) return delimiters;
            field.clear();
            at_start = true;
            continue;
        }
        if (c == '"' && at_start) quoted = true;
        at_start = false;
        if (!is_quote(c)) field.push_back(c);
    }
    on_field(std::string_view(field), false);
    return delimiters;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// A row number typed as text: its leading number, or nullopt when it is beyond every row number
// (including a number too large for the runtime).
std::optional<double> row_value(std::string_view text) {
    try {
        const double v = vb::Val(text);
        if (!std::isfinite(v) || v > static_cast<double>(MAX_ROW_NUMBER)) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// UTF-16 (after its byte-order mark) as UTF-8; an unpaired surrogate or an odd last byte becomes
// U+FFFD.
std::string utf16_to_utf8(std::string_view bytes, bool little_endian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(little_endian ? a | (b << 8) : (a << 8) | b);
    };
    const std::size_t n = bytes.size() / 2 * 2;
    for (std::size_t i = 0; i < n; i += 2) {
        const std::uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 2 < n) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                vb::append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        vb::append_utf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
    if (n != bytes.size()) vb::append_utf8(out, 0xFFFD);
    return out;
}

}  // namespace

std::string LoadedFile::text(std::size_t line) const {
    const std::string_view r = raw(line);
    std::string text;
    text.reserve(r.size());
    for (char c : r)
        if (!is_quote(c)) text.push_back(c);
    return as_utf8(text, utf8);
}

namespace {

// The lines of the file's text, which `file.bytes` holds already.
void find_lines(LoadedFile& file) {
    file.utf8 = vb::is_utf8(file.bytes);
    const std::string& b = file.bytes;
    std::size_t start = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (c == '\n' || c == '\r') {
            file.spans.push_back({start, i - start});
            if (c == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
            start = i + 1;
        } else if (is_quote(c)) {
            file.had_quotes = true;
        }
    }
    if (start < b.size()) file.spans.push_back({start, b.size() - start});
}

// The file's bytes as its text: a UTF-16 file turned into UTF-8, a UTF-8 byte-order mark dropped.
// `bytes` is moved when it can be, so that a large file is held once.
LoadedFile text_of(std::string&& bytes) {
    LoadedFile file;
    const std::string_view b(bytes);
    if (b.substr(0, 2) == "\xFF\xFE" || b.substr(0, 2) == "\xFE\xFF") {
        file.bytes = utf16_to_utf8(b.substr(2), b[0] == '\xFF');
    } else {
        if (b.substr(0, 3) == "\xEF\xBB\xBF") bytes.erase(0, 3);
        file.bytes = std::move(bytes);
    }
    find_lines(file);
    return file;
}

}  // namespace

LoadedFile split_file_lines(std::string_view bytes) { return text_of(std::string(bytes)); }

LoadedFile load_import_file(const std::string& path, LoadFailure& failure) {
    failure = LoadFailure::None;
    std::error_code ec;
    const std::filesystem::path p(path);
    if (path.empty() || !std::filesystem::exists(p, ec)) {
        failure = LoadFailure::Missing;
        return {};
    }
    if (!std::filesystem::is_regular_file(p, ec)) {
        failure = LoadFailure::Unreadable;
        return {};
    }
    const std::uintmax_t size = std::filesystem::file_size(p, ec);
    if (ec) {
        failure = LoadFailure::Unreadable;
        return {};
    }
    if (size > MAX_IMPORT_FILE_BYTES) {
        failure = LoadFailure::TooLarge;
        return {};
    }
    std::ifstream in(p, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
        in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        failure = LoadFailure::Unreadable;
        return {};
    }
    LoadedFile file = text_of(std::move(bytes));
    if (file.bytes.find('\0') != std::string::npos) {
        failure = LoadFailure::NotText;
        return {};
    }
    return file;
}

std::string load_failure_message(LoadFailure failure, const std::string& path) {
    switch (failure) {
    case LoadFailure::Missing:
        return path.empty() ? std::string("Enter the name of the file to be imported.")
                            : "The file '" + path + "' could not be found.";
    case LoadFailure::Unreadable: return "The file '" + path + "' could not be read.";
    case LoadFailure::NotText: return "The file '" + path + "' is not a text file and cannot be imported.";
    case LoadFailure::TooLarge:
        return "The file '" + path + "' is larger than 1 GB and cannot be imported.\rSplit it into smaller files.";
    case LoadFailure::None: break;
    }
    return {};
}

std::string quote_warning_text() {
    return "Quote marks, single(') or double (\") cannot be imported.\rThese characters will be removed from the "
           "imported text.\r\rThe import file will not be effected.";
}

std::size_t LineList::size() const {
    if (!file) return 0;
    return file->size() - first + (leading_empty ? 1 : 0);
}

std::string_view LineList::raw(std::size_t item) const {
    if (leading_empty) {
        if (item == 0) return {};
        --item;
    }
    return file->raw(first + item);
}

std::string LineList::text(std::size_t item) const {
    if (leading_empty) {
        if (item == 0) return {};
        --item;
    }
    return file->text(first + item);
}

LineList line_list(std::shared_ptr<const LoadedFile> loaded, std::string_view start_row) {
    LineList out;
    out.file = std::move(loaded);
    if (!out.file) return out;
    const std::size_t n = out.file->size();
    const std::optional<double> v = row_value(start_row);
    if (!v) {
        out.first = n;
        return out;
    }
    const long start = *v < 0 ? 1 : std::lround(*v);
    if (start < 1) {
        out.leading_empty = true;
        out.first = 0;
    } else {
        out.first = std::min(static_cast<std::size_t>(start - 1), n);
    }
    return out;
}

LineList whole_file(LoadedFile loaded) { return line_list(std::make_shared<const LoadedFile>(std::move(loaded)), "1"); }

std::optional<std::string> start_row_refusal(std::string_view start_row) {
    if (row_value(start_row)) return std::nullopt;
    return "The start row '" + std::string(start_row) + "' is not a row of the file.\rEnter a row number from 1 to " +
           std::to_string(MAX_ROW_NUMBER) + ".";
}

std::optional<std::string> excluded_row_refusal(std::string_view excluded) {
    if (row_value(excluded)) return std::nullopt;
    return "The row to exclude '" + std::string(excluded) + "' is not a row number.\rEnter a row number from 1 to " +
           std::to_string(MAX_ROW_NUMBER) + ", or leave it empty.";
}

int delimiter_code(int option, bool character, std::string_view other) {
    switch (option) {
    case 0: return 9;
    case 1: return 32;
    case 2: return 59;
    case 3: return 44;
    default: break;
    }
    if (character) return other.empty() ? 0 : static_cast<unsigned char>(other.front());
    const std::optional<double> v = row_value(other);
    return v && *v >= 0 && *v <= 255 ? static_cast<int>(std::lround(*v)) : -1;
}

ImportGrid split_lines(const LineList& lines, int delimiter) {
    ImportGrid grid;
    if (lines.empty()) return grid;
    const bool utf8 = lines.utf8();
    std::string last_field;
    grid.delimiters_in_heading = walk_fields(lines.raw(0), delimiter, [&](std::string_view field, bool closed) {
        if (!closed) last_field = field;
        return true;
    });
    grid.heading_ends_with_delimiter = last_field.empty();
    grid.ignored_heading = as_utf8(last_field, utf8);
    grid.column_count = std::min(grid.delimiters_in_heading, MAX_IMPORT_COLUMNS);
    const int c = grid.column_count;
    if (c == 0) return grid;
    const std::size_t n = lines.size();
    grid.ends.reserve(n * static_cast<std::size_t>(c));
    if (lines.file && lines.first < lines.file->size())
        grid.text.reserve(lines.file->bytes.size() - lines.file->spans[lines.first].begin);
    for (std::size_t r = 0; r < n; ++r) {
        int column = 1;
        walk_fields(lines.raw(r), delimiter, [&](std::string_view field, bool closed) {
            if (utf8) grid.text.append(field);
            else grid.text += vb::cp1252_to_utf8(field);
            grid.ends.push_back(static_cast<std::uint32_t>(grid.text.size()));
            if (!closed || column == c) return false;
            ++column;
            return true;
        });
        for (int k = column + 1; k <= c; ++k) grid.ends.push_back(static_cast<std::uint32_t>(grid.text.size()));
    }
    return grid;
}

std::string too_many_columns_text(int columns) {
    return "The import data has " + std::to_string(columns) +
           " columns.\rThis import routine has a limit of 32 columns.\rAll columns past the 32nd will be ignored.";
}

std::optional<std::string> split_refusal(const LineList& lines, int delimiter) {
    if (lines.empty())
        return std::string("There are no lines to import. Load a file, or choose a start row within it.");
    if (walk_fields(lines.raw(0), delimiter, [](std::string_view, bool) { return true; }) == 0)
        return std::string("The heading line holds no delimiter of the chosen kind.\rChoose the delimiter "
                           "that the file uses.");
    return std::nullopt;
}

std::string last_column_ignored_text(const ImportGrid& grid) {
    return "The heading line does not end with a delimiter.\rIts last field, column " +
           std::to_string(grid.delimiters_in_heading + 1) + " '" + grid.ignored_heading +
           "', is not an import column: that field of every line will be ignored.";
}

std::string build_row_listing(int grid_rows, std::string_view excluded) {
    if (grid_rows < 2) return {};
    const long last = grid_rows - 1;
    const std::string L = std::to_string(last);
    const std::optional<double> xv = row_value(excluded);
    if (!xv || *xv < 1 || *xv > static_cast<double>(last)) return "1-" + L;
    const long x = static_cast<long>(*xv);
    if (x == 1) return last >= 3 ? "2-" + L : L;
    if (x == last) return last >= 3 ? "1-" + std::to_string(last - 1) : std::string("1");
    const std::string head = x - 1 == 1 ? std::string("1") : "1-" + std::to_string(x - 1);
    const std::string tail = x + 1 == last ? L : std::to_string(x + 1) + "-" + L;
    return head + "," + tail;
}

ListingResult parse_row_listing(std::string_view listing, RowRanges& ranges) {
    ranges = {};
    if (listing.empty()) return ListingResult::Empty;
    std::size_t k = 1;
    long long buffer = 0;
    auto value = [&] { return static_cast<std::int32_t>(buffer); };
    auto close_entry = [&] {
        ranges.RangeEnd[k] = value();
        if (ranges.RangeStart[k] == 0) ranges.RangeStart[k] = ranges.RangeEnd[k];
        buffer = 0;
    };
    for (char c : listing) {
        if (c >= '0' && c <= '9') {
            buffer = buffer * 10 + (c - '0');
            if (buffer > MAX_ROW_NUMBER) {
                ranges = {};
                return ListingResult::TooLarge;
            }
        } else if (c == '-') {
            ranges.RangeStart[k] = value();
            buffer = 0;
        } else if (c == ',') {
            close_entry();
            ++k;
            if (k > 10) {
                ranges = {};
                return ListingResult::TooManyCommas;
            }
        }
    }
    close_entry();
    return ListingResult::Ok;
}

std::string too_many_commas_text() {
    return "Number of commas in the row listing has exceeded 10.\nChange the row listing and try again.";
}

std::string row_number_too_large_text() {
    return "A row number in the row listing is larger than " + std::to_string(MAX_ROW_NUMBER) +
           ".\nChange the row listing and try again.";
}

CellNumber cell_number(std::string_view t) {
    CellNumber out;
    out.value = vb::Val(t);
    out.blank = std::all_of(t.begin(), t.end(), blank);
    const std::size_t n = t.size();
    std::size_t i = 0;
    auto skip = [&] {
        while (i < n && blank(t[i])) ++i;
    };
    auto digits = [&](auto is_digit) {
        for (skip(); i < n && is_digit(t[i]); skip()) ++i;
    };
    auto dec = [](char c) { return c >= '0' && c <= '9'; };
    skip();
    if (i + 1 < n && t[i] == '&' && (t[i + 1] == 'H' || t[i + 1] == 'h' || t[i + 1] == 'O' || t[i + 1] == 'o')) {
        i += 2;
        digits([](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    } else {
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        digits(dec);
        if (i < n && t[i] == '.') {
            ++i;
            digits(dec);
        }
        if (i < n && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
            std::size_t j = i + 1;
            while (j < n && blank(t[j])) ++j;
            if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
            while (j < n && blank(t[j])) ++j;
            if (j < n && dec(t[j])) {
                i = j;
                digits(dec);
            }
        }
    }
    for (; i < n; ++i)
        if (dec(t[i])) out.more_digits = true;
    return out;
}

bool has_control_character(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

const std::vector<std::string>& destination_texts() {
    static const std::vector<std::string> texts = {
        "<none>",
        "Node: Name",
        "Node: Baseline Name",
        "Node: Station",
        "Node: Offset",
        "Node: North(Y) Coord.",
        "Node: East(X) Coord.",
        "Node: Profile Name",
        "Node: Cross Slope Name",
        "Node: Structure",
        "Node: Structure Rotation",
        "Node: Inlet Elevation",
        "Node: Min. HGL Elevation",
        "Node: Junct. Loss Coef.",
        "Node: Initial Tc",
        "Node: Base Flow",
        "Node: Area 1",
        "Node: Area 1 C value",
        "Node: Area 2",
        "Node: Area 2 C value",
        "Node: Area 3",
        "Node: Area 3 C value",
        "Reach: Name",
        "Reach: From Node",
        "Reach: From Invert Elev.",
        "Reach: To Node",
        "Reach: To Invert Elev.",
        "Reach: Pipe",
        "Reach: Number of Barrels",
        "Reach: Length (hydraulic)",
        "Reach: Length (quantity)",
    };
    return texts;
}

bool is_destination(std::string_view text) {
    for (const std::string& d : destination_texts())
        if (d == text) return true;
    return false;
}

}  // namespace pz::exchange
