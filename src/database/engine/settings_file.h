// The settings file "PymoZqV3.INI" in the system folder stand-in (vb::system_folder()): the four
// most recent projects, the diagram palette file and the report folder.
//
// Format: one entry a line, "[Pymo]" then "KEY=value" lines, written with CR LF line ends:
//   RECENTFILE1= ... RECENTFILE4=   the most recent project files, most recent first (may be empty)
//   DIAGRAMPALETTE=                 DIAGRAM_PALETTE_FILE
//   REPORTFILEPATH=                 REPORT_FILE_PATH, a folder ending in "/"
// Reading: lines in any order; a line ends at LF, and a CR before the LF is no part of it, nor is
// one ending the file; a last line without a line end is read too. The key is the text before the
// first "=", compared upper-cased and not trimmed (so "recentfile1=" counts, "RECENTFILE1 =" does
// not); the value is everything after that "=", stripped of blanks at both ends, in its own case
// (paths are case-sensitive here). Lines without "=", starting with "=", or with another key are
// passed over; a later line with the same key overrides an earlier one. Text is UTF-8; a file
// written in the old 8-bit code page is read as Windows-1252.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace pz {

// What READ_INI_FILE read for the main window's recent-file items file1 to file4.
struct IniSettings {
    // recent[k - 1]: the value of RECENTFILEk, empty when the line has no value; nullopt when the
    // file has no such line (the menu item then keeps its caption and visibility).
    std::array<std::optional<std::string>, 4> recent;
};

// The caption of recent-file item k (1..4) for a value: the digit, one blank and the value.
std::string recent_file_caption(int k, const std::string& value);

// vb::system_folder() + "/PymoZqV3.INI"
std::string settings_file_path();

// Defaults, in the data folder: "<data folder>/PymoZqV3.PLT" and "<data folder>/reports/".
std::string default_palette_file();
std::string default_report_folder();

// Reads the settings file into DIAGRAM_PALETTE_FILE, REPORT_FILE_PATH and the result.
// DIAGRAM_PALETTE_FILE keeps its value when the file has no DIAGRAMPALETTE line; REPORT_FILE_PATH
// becomes default_report_folder() when the line is missing or its value empty. A missing or
// unreadable file is replaced by the default file ("[Pymo]", DIAGRAMPALETTE= the default palette,
// REPORTFILEPATH= the default report folder), which is then read; when even that cannot be written
// the defaults are taken as if read from it. Shows nothing and raises nothing.
IniSettings READ_INI_FILE(int unused = 0);

// Rewrites the settings file whole. kind 0 (a project was opened, name = its path): puts name at
// the head of the recent list, unless the first entry already equals it (both trimmed, exact case),
// in which case the file stays as it was. Any other kind (3 palette changed, 4 report folder
// changed) writes the recent list back unchanged. The file then holds "[Pymo]", RECENTFILE1..4,
// DIAGRAMPALETTE= DIAGRAM_PALETTE_FILE and REPORTFILEPATH= REPORT_FILE_PATH; other lines (such as
// RECENTDRAW1) are not kept. A missing file counts as one with no entries. The new file is written
// beside the old one and renamed over it, so a failed write leaves the old file. Returns whether
// the file was rewritten; raises nothing.
bool WRITE_INI_FILE(const std::string& name, int kind);

}  // namespace pz
