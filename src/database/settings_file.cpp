#include "database/settings_file.h"

#include "database/globals.h"
#include "platform/vb/codepage.h"
#include "platform/vb/folders.h"
#include "platform/vb/text.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace pz {

namespace {

constexpr const char* kSection = "[Pymo]";
constexpr const char* kLineEnd = "\r\n";

struct Entry {
    std::string key;     // upper-cased
    std::string value;   // trimmed, case kept
};

// Well-formed UTF-8 (lead byte, then the continuation bytes it announces); overlong forms are not
// looked for: the question is only whether the file was written in the old 8-bit code page.
bool valid_utf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        if (c < 0x80) extra = 0;
        else if ((c & 0xE0) == 0xC0) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if ((c & 0xF8) == 0xF0) extra = 3;
        else return false;
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// The whole file, or nothing when it is missing, not a regular file or cannot be read.
std::optional<std::string> read_file(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    std::string content = text.str();
    if (!valid_utf8(content)) content = vb::cp1252_to_utf8(content);
    return content;
}

// Writes the lines, each ended with CR LF, beside path and renames the result over path.
bool write_file(const std::string& path, const std::vector<std::string>& lines) {
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const auto& line : lines) out << line << kLineEnd;
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        return false;
    }
    return true;
}

// Splits at CR LF, LF or CR; a last line without a line end counts.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<Entry> parse(const std::string& text) {
    std::vector<Entry> entries;
    for (const auto& line : split_lines(text)) {
        const auto p = line.find('=');
        if (p == std::string::npos || p == 0) continue;
        std::string key = line.substr(0, p);
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        entries.push_back({std::move(key), vb::Trim(line.substr(p + 1))});
    }
    return entries;
}

// 1..4 for "RECENTFILE1".."RECENTFILE4", else 0.
int recent_index(const std::string& key) {
    static const std::string prefix = "RECENTFILE";
    if (key.size() != prefix.size() + 1 || key.compare(0, prefix.size(), prefix) != 0) return 0;
    const char d = key.back();
    return d >= '1' && d <= '4' ? d - '0' : 0;
}

std::optional<std::string> settings_path_or_none() {
    try {
        return settings_file_path();
    } catch (...) {
        return std::nullopt;   // no folder for the settings file: work from the defaults
    }
}

std::string default_file_text() {
    return std::string(kSection) + kLineEnd + "DIAGRAMPALETTE=" + default_palette_file() + kLineEnd +
           "REPORTFILEPATH=" + default_report_folder() + kLineEnd;
}

}  // namespace

std::string recent_file_caption(int k, const std::string& value) { return std::to_string(k) + " " + value; }

std::string settings_file_path() { return vb::system_folder() + "/PymoZqV3.INI"; }

std::string default_palette_file() { return vb::data_folder() + "/PymoZqV3.PLT"; }

std::string default_report_folder() { return vb::data_folder() + "/reports/"; }

IniSettings READ_INI_FILE(int /*unused*/) {
    const auto path = settings_path_or_none();
    std::optional<std::string> text = path ? read_file(*path) : std::nullopt;
    if (!text) {
        if (path) {
            write_file(*path, {kSection, "DIAGRAMPALETTE=" + default_palette_file(),
                               "REPORTFILEPATH=" + default_report_folder()});
            text = read_file(*path);
        }
        if (!text) text = default_file_text();
    }

    IniSettings settings;
    bool report_path_seen = false;
    for (const auto& entry : parse(*text)) {
        if (const int k = recent_index(entry.key)) {
            settings.recent[static_cast<std::size_t>(k - 1)] = entry.value;
        } else if (entry.key == "DIAGRAMPALETTE") {
            DIAGRAM_PALETTE_FILE = entry.value;
        } else if (entry.key == "REPORTFILEPATH") {
            REPORT_FILE_PATH = entry.value.empty() ? default_report_folder() : entry.value;
            report_path_seen = true;
        }
    }
    if (!report_path_seen) REPORT_FILE_PATH = default_report_folder();
    return settings;
}

bool WRITE_INI_FILE(const std::string& name, int kind) {
    const auto path = settings_path_or_none();
    if (!path) return false;
    std::optional<std::string> text = read_file(*path);
    if (!text) {
        write_file(*path, {kSection});
        text = std::string(kSection) + kLineEnd;
    }

    std::array<std::string, 4> rf;
    for (const auto& entry : parse(*text))
        if (const int k = recent_index(entry.key)) rf[static_cast<std::size_t>(k - 1)] = entry.value;

    if (kind == 0) {
        if (vb::Trim(rf[0]) == vb::Trim(name)) return false;
        rf[3] = rf[2];
        rf[2] = rf[1];
        rf[1] = rf[0];
        rf[0] = name;
    }
    return write_file(*path, {kSection, "RECENTFILE1=" + rf[0], "RECENTFILE2=" + rf[1], "RECENTFILE3=" + rf[2],
                              "RECENTFILE4=" + rf[3], "DIAGRAMPALETTE=" + DIAGRAM_PALETTE_FILE,
                              "REPORTFILEPATH=" + REPORT_FILE_PATH});
}

}  // namespace pz
