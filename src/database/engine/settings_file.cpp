#include "database/engine/settings_file.h"

#include "database/engine/globals.h"
#include "platform/vb/codepage.h"
#include "platform/vb/folders.h"
#include "platform/vb/text.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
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
    if (!vb::is_utf8(content)) content = vb::cp1252_to_utf8(content);
    return content;
}

// Removes what a write that was killed left beside path: the fixed name "<file>.part" of earlier
// versions (a link of that name is removed, never followed) and "<file>.<pid>.<n>.part" of a
// process that no longer runs.
void remove_stale_parts(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".";
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->symlink_status(ec).type() == std::filesystem::file_type::directory) continue;
        const std::string name = it->path().filename().string();
        bool stale = name == prefix + "part";   // "<file>.part"
        if (!stale && name.size() > prefix.size() + 5 && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - 5, 5, ".part") == 0) {
            char* rest = nullptr;
            const long pid = std::strtol(name.c_str() + prefix.size(), &rest, 10);
            stale = pid > 0 && rest && *rest == '.' &&
                    (pid == static_cast<long>(::getpid()) || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH));
        }
        std::error_code ignored;
        if (stale) std::filesystem::remove(it->path(), ignored);
    }
}

// Writes the lines, each ended with CR LF, into a new temporary file beside path and renames it over
// path. The temporary file is created exclusively under a name of its own ("<file>.<pid>.<n>.part"),
// so that nothing of that name (a link to another file) is ever written through.
bool write_file(const std::string& path, const std::vector<std::string>& lines) {
    remove_stale_parts(path);
    std::string part;
    int fd = -1;
    std::random_device random;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        part = path + "." + std::to_string(::getpid()) + "." + std::to_string(random() % 1000000) + ".part";
        fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    std::string text;
    for (const auto& line : lines) text += line + kLineEnd;
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(part.c_str(), path.c_str()) != 0) {
        ::unlink(part.c_str());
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

namespace {

// Two recent-list entries for one project: the same path (blanks around it aside), or two paths of
// one existing file (a link, "..", "."). Letter case counts: two names that differ in it are two files.
bool same_project(const std::string& a, const std::string& b) {
    const std::string x = vb::Trim(a);
    const std::string y = vb::Trim(b);
    if (x == y) return true;
    if (x.empty() || y.empty()) return false;
    std::error_code ec;
    return std::filesystem::equivalent(x, y, ec) && !ec;
}

}  // namespace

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
        if (same_project(rf[0], name)) return false;
        // The project goes first and leaves any later place it held: it is listed once.
        std::array<std::string, 4> listed{name};
        std::size_t n = 1;
        for (const std::string& entry : rf)
            if (n < listed.size() && !same_project(entry, name)) listed[n++] = entry;
        rf = listed;
    }
    return write_file(*path, {kSection, "RECENTFILE1=" + rf[0], "RECENTFILE2=" + rf[1], "RECENTFILE3=" + rf[2],
                              "RECENTFILE4=" + rf[3], "DIAGRAMPALETTE=" + DIAGRAM_PALETTE_FILE,
                              "REPORTFILEPATH=" + REPORT_FILE_PATH});
}

}  // namespace pz
