// The report of the flow-line run as the flow line window lists it, in a fixed-pitch font:
//
//                           Locked   Prev  Current
//   ----------------------------------------------
//   Node: MH-1
//   Out-going Reach: MH-1     no   95.950   95.430   -0.520
//   Out-going Reach: CI-2     no   96.050   95.430   -0.620
//
// Each pipe end line: the label (also for incoming reaches), the reach name in 8 columns, the lock
// column ("no " computed, "YES" locked), the previous and the new value with three decimals, right-
// aligned in value columns of 8 characters, and the change when the end moved by 0.001 or more. A
// value that needs more than 8 characters widens both value columns of the whole report (header and
// rule included), so that no digit is ever cut. An end that held no elevation shows "none". The
// change is taken between the decimals the two stored values stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pz::flowline_cost {

struct ReportRow {
    bool is_end = false;             // a pipe end line; else a text line
    std::string text;                // text line
    std::string reach;               // pipe end: the reach's name
    bool locked = false;             // pipe end: the end is locked
    std::optional<float> previous;   // pipe end: stored value before the run (nothing when Null)
    std::optional<float> value;      // pipe end: value after the run (nothing: a locked end left Null)

    static ReportRow line(std::string text) { ReportRow r; r.text = std::move(text); return r; }
    static ReportRow end(std::string reach, bool locked, std::optional<float> previous, std::optional<float> value) {
        ReportRow r;
        r.is_end = true;
        r.reach = std::move(reach);
        r.locked = locked;
        r.previous = previous;
        r.value = value;
        return r;
    }
};

inline constexpr int VALUE_COLUMN_WIDTH = 8;   // the narrowest value column

// The report's lines made row by row as a run adds them, so that a run of many nodes holds its lines
// and not its rows too; a value wider than the columns so far widens the lines made before it when
// the report is finished.
class ReportLines {
public:
    ReportLines();
    // Room for this many lines, of which this many pipe end lines.
    void reserve(std::size_t lines, std::size_t ends);
    void add(const ReportRow& row);
    // The same without a row: a text line, a pipe end line.
    void line(std::string text);
    void end(std::string_view reach, bool locked, std::optional<float> previous, std::optional<float> value);
    // The header, the rule and the rows' lines.
    std::vector<std::string> finish() &&;

private:
    struct EndLine {
        std::uint32_t line;        // its index in lines_
        std::uint16_t values_at;   // where its value columns start
        std::uint16_t width;       // the width of its value columns
    };
    std::vector<std::string> lines_;
    std::vector<EndLine> ends_;
    std::size_t width_;
};

// The header, the rule and the rows as list lines.
std::vector<std::string> format_flowline_report(const std::vector<ReportRow>& rows);

}  // namespace pz::flowline_cost
