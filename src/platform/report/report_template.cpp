#include "platform/report/report_template.h"

#include "platform/report/report_error.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace report {

namespace {

constexpr std::size_t MAX_TEMPLATE_BYTES = 1 << 20;
constexpr int MAX_GROUPS = 3;
constexpr int MAX_LINES = 3;

struct Word {
    std::string text;
    bool quoted = false;
};

[[noreturn]] void bad(int line, const std::string& what) {
    throw ReportError(err::UNABLE_TO_LOAD_REPORT, "template line " + std::to_string(line) + ": " + what);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Splits a line into words and double-quoted texts ("" inside a text is one quote); a # outside
// a text starts a comment.
std::vector<Word> split_line(std::string_view s, int line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
        if (c == '#') break;
        Word w;
        if (c == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                if (s[i] == '"') {
                    if (i + 1 < s.size() && s[i + 1] == '"') { w.text += '"'; i += 2; continue; }
                    ++i;
                    closed = true;
                    break;
                }
                w.text += s[i++];
            }
            if (!closed) bad(line, "text without its closing quote");
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '"') w.text += s[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

double to_number(const Word& w, int line, const char* what) {
    double v = 0;
    auto [p, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), v);
    if (w.text.empty() || ec != std::errc() || p != w.text.data() + w.text.size())
        bad(line, std::string(what) + " is not a number: " + w.text);
    return v;
}

// "0=Pipe|1=French drain|2=Ditch"
std::vector<std::pair<std::string, std::string>> to_map(const std::string& text, int line) {
    std::vector<std::pair<std::string, std::string>> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, '|')) {
        std::size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0) bad(line, "map entry is not value=text: " + item);
        out.emplace_back(item.substr(0, eq), item.substr(eq + 1));
    }
    if (out.empty()) bad(line, "empty map");
    return out;
}

std::vector<std::string> to_heading(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '|')) lines.push_back(part);
    if (lines.empty()) lines.push_back("");
    return lines;
}

bool is_field_name(const std::string& s) {
    return !s.empty() && std::none_of(s.begin(), s.end(), [](char c) { return c == '{' || c == '}'; });
}

// Reads the attribute words of a column or group: name followed by its values.
class Attributes {
public:
    Attributes(const std::vector<Word>& w, std::size_t start, int line) : w_(w), i_(start), line_(line) {}
    bool more() const { return i_ < w_.size(); }
    std::string name() {
        const Word& w = w_[i_++];
        if (w.quoted) bad(line_, "expected an attribute name, found text \"" + w.text + "\"");
        return lower(w.text);
    }
    const Word& value(const std::string& of) {
        if (i_ >= w_.size()) bad(line_, "attribute " + of + " needs a value");
        return w_[i_++];
    }
    bool next_is_value() const { return i_ < w_.size() && (w_[i_].quoted || std::isdigit(static_cast<unsigned char>(w_[i_].text[0])) || w_[i_].text[0] == '.' || w_[i_].text[0] == '-'); }

private:
    const std::vector<Word>& w_;
    std::size_t i_;
    int line_;
};

ColumnSpec parse_column(const std::vector<Word>& words, int line) {
    if (words.size() < 2 || words[1].quoted || !is_field_name(words[1].text)) bad(line, "column needs a field name");
    ColumnSpec c;
    c.field = words[1].text;
    c.heading = {c.field};
    bool align_given = false;
    Attributes a(words, 2, line);
    while (a.more()) {
        std::string n = a.name();
        if (n == "heading") {
            c.heading = to_heading(a.value(n).text);
            if (a.next_is_value()) c.heading_metric = to_heading(a.value(n).text);
        } else if (n == "units") {
            c.units_english = a.value(n).text;
            c.units_metric = a.next_is_value() ? a.value(n).text : c.units_english;
        } else if (n == "scale") {
            c.scale_english = to_number(a.value(n), line, "scale");
            c.scale_metric = a.next_is_value() ? to_number(a.value(n), line, "scale") : c.scale_english;
        } else if (n == "width") {
            double w = to_number(a.value(n), line, "width");
            if (w < 1 || w > 120 || w != static_cast<int>(w)) bad(line, "width must be a whole number from 1 to 120");
            c.width = static_cast<int>(w);
        } else if (n == "format") c.format = a.value(n).text;
        else if (n == "align") {
            std::string v = lower(a.value(n).text);
            if (v == "left") c.align = Align::Left;
            else if (v == "right") c.align = Align::Right;
            else if (v == "center") c.align = Align::Center;
            else bad(line, "align must be left, right or center");
            align_given = true;
        } else if (n == "total") c.total = true;
        else if (n == "yesno") c.yes_no = true;
        else if (n == "line") {
            double v = to_number(a.value(n), line, "line");
            if (v < 1 || v > MAX_LINES || v != static_cast<int>(v)) bad(line, "line must be 1, 2 or 3");
            c.line = static_cast<int>(v);
        } else if (n == "map") c.map = to_map(a.value(n).text, line);
        else if (n == "under") {
            const Word& f = a.value(n);
            if (f.quoted || !is_field_name(f.text)) bad(line, "under needs a field name");
            c.under = f.text;
        } else if (n == "blank_if") {
            const Word& f = a.value(n);
            if (f.quoted || !is_field_name(f.text)) bad(line, "blank_if needs a field name");
            c.blank_if = f.text;
        } else bad(line, "unknown column attribute " + n);
    }
    if (!align_given && (!c.format.empty() || c.total || c.scale_english != 1.0 || c.scale_metric != 1.0))
        c.align = Align::Right;
    return c;
}

GroupSpec parse_group(const std::vector<Word>& words, int line) {
    if (words.size() < 2 || words[1].quoted || !is_field_name(words[1].text)) bad(line, "group needs a field name");
    GroupSpec g;
    g.field = words[1].text;
    g.heading = g.field;
    Attributes a(words, 2, line);
    while (a.more()) {
        std::string n = a.name();
        if (n == "heading") g.heading = a.value(n).text;
        else if (n == "format") g.format = a.value(n).text;
        else if (n == "map") g.map = to_map(a.value(n).text, line);
        else if (n == "numeric") g.numeric = true;
        else bad(line, "unknown group attribute " + n);
    }
    return g;
}

}  // namespace

int ReportTemplate::line_count() const {
    int n = 1;
    for (const ColumnSpec& c : columns) n = std::max(n, c.line);
    return n;
}

ReportTemplate parse_report_template(std::string_view text) {
    ReportTemplate t;
    bool seen_marker = false;
    int line_no = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        std::vector<Word> w = split_line(raw, line_no);
        if (w.empty()) continue;
        if (w[0].quoted) bad(line_no, "a line starts with a keyword");
        std::string key = lower(w[0].text);
        auto one = [&](const char* what) -> const std::string& {
            if (w.size() != 2) bad(line_no, std::string(what) + " takes one value");
            return w[1].text;
        };
        if (!seen_marker) {
            if (key != "report" || w.size() != 2 || w[1].text != "1")
                bad(line_no, "a report template starts with the line: report 1");
            seen_marker = true;
            continue;
        }
        if (key == "report") bad(line_no, "report given twice");
        else if (key == "title") t.title = one("title");
        else if (key == "subtitle") t.subtitle = one("subtitle");
        else if (key == "table") {
            t.table = one("table");
            if (!is_field_name(t.table)) bad(line_no, "bad table name");
        } else if (key == "orientation") {
            std::string v = lower(one("orientation"));
            if (v == "portrait") t.orientation = Orientation::Portrait;
            else if (v == "landscape") t.orientation = Orientation::Landscape;
            else bad(line_no, "orientation must be portrait or landscape");
        } else if (key == "units") {
            std::string v = lower(one("units"));
            if (v == "english") t.units = ReportUnits::English;
            else if (v == "metric") t.units = ReportUnits::Metric;
            else if (v == "project") t.units = ReportUnits::Project;
            else bad(line_no, "units must be english, metric or project");
        } else if (key == "font") {
            double v = to_number(w.size() == 2 ? w[1] : Word{}, line_no, "font");
            if (v < 5 || v > 16) bad(line_no, "font size must lie between 5 and 16 points");
            t.font_points = v;
        } else if (key == "order") {
            if (w.size() < 2 || w[1].quoted || !is_field_name(w[1].text)) bad(line_no, "order needs a field name");
            OrderKey k{w[1].text};
            for (std::size_t i = 2; i < w.size(); ++i) {
                std::string option = lower(w[i].text);
                if (option == "desc" && !w[i].quoted) k.descending = true;
                else if (option == "numeric" && !w[i].quoted) k.numeric = true;
                else bad(line_no, "order options are desc and numeric");
            }
            t.order.push_back(std::move(k));
        } else if (key == "count") {
            if (w.size() != 3) bad(line_no, "count takes the singular and the plural: count \"pipe\" \"pipes\"");
            t.count_singular = w[1].text;
            t.count_plural = w[2].text;
        } else if (key == "total") t.total_label = one("total");
        else if (key == "group") {
            if (static_cast<int>(t.groups.size()) == MAX_GROUPS) bad(line_no, "at most 3 groups");
            t.groups.push_back(parse_group(w, line_no));
        } else if (key == "column") t.columns.push_back(parse_column(w, line_no));
        else bad(line_no, "unknown keyword " + w[0].text);
    }
    if (!seen_marker) bad(line_no, "empty template");
    if (t.table.empty()) bad(line_no, "no table given");
    if (t.columns.empty()) bad(line_no, "no columns given");
    return t;
}

ReportTemplate load_report_template(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        throw ReportError(err::INVALID_FILE_NAME, "no report template at '" + path + "'");
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw ReportError(err::FILE_IO_ERROR, "cannot read '" + path + "'");
    if (size > MAX_TEMPLATE_BYTES) throw ReportError(err::UNABLE_TO_LOAD_REPORT, "'" + path + "' is too large for a template");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReportError(err::FILE_IO_ERROR, "cannot open '" + path + "'");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ReportError(err::FILE_IO_ERROR, "cannot read '" + path + "'");
    if (text.find('\0') != std::string::npos)
        throw ReportError(err::UNABLE_TO_LOAD_REPORT, "'" + path + "' is not a text file");
    return parse_report_template(text);
}

}  // namespace report
