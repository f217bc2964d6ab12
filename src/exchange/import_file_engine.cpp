#include "exchange/import_file_engine.h"

#include "platform/vb/codepage.h"
#include "platform/vb/number.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pz::exchange {

namespace {

std::string as_utf8(std::string_view bytes, bool utf8) {
    return utf8 ? std::string(bytes) : vb::cp1252_to_utf8(bytes);
}

bool is_quote(char c) { return c == '"' || c == '\''; }

// Calls field(bytes) for each field of a raw line as the split makes them: a delimiter outside
// double quotes ends a field, quote marks are dropped. Returns the number of delimiters met.
template <class OnField>
int walk_fields(std::string_view raw, int delimiter, OnField on_field) {
    std::string field;
    bool quoted = false;
    int delimiters = 0;
    for (char c : raw) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c == '\'') continue;
        if (!quoted && static_cast<unsigned char>(c) == delimiter) {
            ++delimiters;
            if (!on_field(field, true)) return delimiters;
            field.clear();
            continue;
        }
        field.push_back(c);
    }
    on_field(field, false);
    return delimiters;
}

int count_delimiters(std::string_view raw, int delimiter) {
    return walk_fields(raw, delimiter, [](const std::string&, bool) { return true; });
}

bool ends_with_delimiter(std::string_view raw, int delimiter) {
    bool last_was_delimiter = false;
    walk_fields(raw, delimiter, [&](const std::string& field, bool closed) {
        if (!closed) last_was_delimiter = field.empty();
        return true;
    });
    return last_was_delimiter;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

LoadedFile split_file_lines(std::string_view bytes) {
    LoadedFile file;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    file.utf8 = vb::is_utf8(bytes);
    std::string raw;
    auto close_line = [&] {
        std::string text;
        text.reserve(raw.size());
        for (char c : raw) {
            if (is_quote(c)) file.had_quotes = true;
            else text.push_back(c);
        }
        file.lines.push_back({raw, as_utf8(text, file.utf8)});
        raw.clear();
    };
    for (char c : bytes) {
        if (c == '\n') {
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            close_line();
        } else {
            raw.push_back(c);
        }
    }
    if (!raw.empty()) close_line();
    return file;
}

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
    std::ifstream in(p, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    if (!in || in.bad()) {
        failure = LoadFailure::Unreadable;
        return {};
    }
    const std::string bytes = content.str();
    if (bytes.find('\0') != std::string::npos) {
        failure = LoadFailure::NotText;
        return {};
    }
    return split_file_lines(bytes);
}

std::string load_failure_message(LoadFailure failure, const std::string& path) {
    switch (failure) {
    case LoadFailure::Missing:
        return path.empty() ? std::string("Enter the name of the file to be imported.")
                            : "The file '" + path + "' could not be found.";
    case LoadFailure::Unreadable: return "The file '" + path + "' could not be read.";
    case LoadFailure::NotText: return "The file '" + path + "' is not a text file and cannot be imported.";
    case LoadFailure::None: break;
    }
    return {};
}

std::string quote_warning_text() {
    return "Quote marks, single(') or double (\") cannot be imported.\rThese characters will be removed from the "
           "imported text.\r\rThe import file will not be effected.";
}

std::vector<ImportLine> line_list(const std::vector<ImportLine>& loaded, std::string_view start_row) {
    double v = vb::Val(start_row);
    long start = v < 0 ? 1 : std::lround(v);
    std::vector<ImportLine> out;
    long s = start - 1;
    if (s < 0) {
        out.push_back({});
        s = 0;
    }
    for (std::size_t i = static_cast<std::size_t>(s); i < loaded.size(); ++i) out.push_back(loaded[i]);
    return out;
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
    const double v = vb::Val(other);
    return v >= 0 && v <= 255 ? static_cast<int>(std::lround(v)) : -1;
}

ImportGrid split_lines(const std::vector<ImportLine>& lines, int delimiter, bool utf8) {
    ImportGrid grid;
    if (lines.empty()) return grid;
    grid.delimiters_in_heading = count_delimiters(lines.front().raw, delimiter);
    grid.heading_ends_with_delimiter = ends_with_delimiter(lines.front().raw, delimiter);
    grid.column_count = std::min(grid.delimiters_in_heading, MAX_IMPORT_COLUMNS);
    const int c = grid.column_count;
    if (c == 0) return grid;
    grid.cells.reserve(lines.size());
    for (const ImportLine& line : lines) {
        std::vector<std::string> row(static_cast<std::size_t>(c));
        int column = 1;
        walk_fields(line.raw, delimiter, [&](const std::string& field, bool closed) {
            row[static_cast<std::size_t>(column - 1)] = as_utf8(field, utf8);
            if (!closed || column == c) return false;
            ++column;
            return true;
        });
        grid.cells.push_back(std::move(row));
    }
    return grid;
}

std::string too_many_columns_text(int columns) {
    return "The import data has " + std::to_string(columns) +
           " columns.\rThis import routine has a limit of 32 columns.\rAll columns past the 32nd will be ignored.";
}

std::optional<std::string> split_refusal(const std::vector<ImportLine>& lines, int delimiter) {
    if (lines.empty())
        return std::string("There are no lines to import. Load a file, or choose a start row within it.");
    if (count_delimiters(lines.front().raw, delimiter) == 0)
        return std::string("The heading line holds no delimiter of the chosen kind.\rChoose the delimiter "
                           "that the file uses.");
    return std::nullopt;
}

std::string last_column_ignored_text() {
    return "The heading line does not end with a delimiter.\rIts last field is not an import column: the last "
           "field of every line will be ignored.";
}

std::string build_row_listing(int grid_rows, std::string_view excluded) {
    if (grid_rows < 2) return {};
    const long last = grid_rows - 1;
    const double xv = vb::Val(excluded);
    const long x = static_cast<long>(xv);
    const std::string L = std::to_string(last);
    if (xv < 1 || xv > last) return "1-" + L;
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
    long buffer = 0;
    auto value = [&] { return static_cast<std::int16_t>(std::min(buffer, 32767L)); };
    auto close_entry = [&] {
        ranges.RangeEnd[k] = value();
        if (ranges.RangeStart[k] == 0) ranges.RangeStart[k] = ranges.RangeEnd[k];
        buffer = 0;
    };
    for (char c : listing) {
        if (c >= '0' && c <= '9') {
            buffer = std::min(buffer * 10 + (c - '0'), 1000000L);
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

CellNumber cell_number(std::string_view t) {
    CellNumber out;
    out.value = vb::Val(t);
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
