#include "flowline_cost/engine/flowline_report.h"

#include "flowline_cost/engine/flowline_rules.h"

#include "platform/vb/format.h"
#include "platform/vb/text.h"

#include <algorithm>
#include <cmath>

namespace pz::flowline_cost {

namespace {

std::string right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Appends text right-aligned in width columns (as it stands when longer).
void append_right(std::string& line, std::string_view text, std::size_t width) {
    if (text.size() < width) line.append(width - text.size(), ' ');
    line += text;
}

// An elevation as listed, Format(value, "0.000"), or "none": made in room, or in spill where the
// quick way does not reach.
std::string_view elevation_text(std::optional<float> value, char* room, std::string& spill) {
    if (!value) return "none";
    if (const std::size_t n = vb::fixed_single(*value, 3, room)) return {room, n};
    spill = vb::Format(*value, "0.000");
    return spill;
}

}  // namespace

ReportLines::ReportLines() : lines_(2), width_(VALUE_COLUMN_WIDTH) {}   // the header and rule come last

void ReportLines::reserve(std::size_t lines, std::size_t ends) {
    lines_.reserve(lines);
    ends_.reserve(ends);
}

void ReportLines::add(const ReportRow& r) {
    if (r.is_end) end(r.reach, r.locked, r.previous, r.value);
    else line(r.text);
}

void ReportLines::line(std::string text) { lines_.push_back(std::move(text)); }

void ReportLines::end(std::string_view reach, bool locked, std::optional<float> previous_value,
                      std::optional<float> current_value) {
    char previous_room[vb::FIXED_SINGLE_ROOM], value_room[vb::FIXED_SINGLE_ROOM];
    std::string previous_spill, value_spill;
    const std::string_view previous = elevation_text(previous_value, previous_room, previous_spill);
    const std::string_view value = elevation_text(current_value, value_room, value_spill);
    if (previous_value) width_ = std::max(width_, previous.size());
    if (current_value) width_ = std::max(width_, value.size());
    std::string line;
    line.reserve(40 + 2 * width_);
    line += "Out-going Reach: ";
    // The name in 8 columns; a name of 8 plain characters stands as it is.
    const bool plain = reach.size() == 8 && std::all_of(reach.begin(), reach.end(),
                                                        [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (plain) line += reach;
    else line += vb::fixed_length(reach, 8);
    line += locked ? " YES " : " no  ";
    ends_.push_back({static_cast<std::uint32_t>(lines_.size()), static_cast<std::uint16_t>(line.size()),
                     static_cast<std::uint16_t>(width_)});
    append_right(line, previous, width_);
    line += ' ';
    append_right(line, value, width_);
    if (previous_value && current_value) {
        // The change between the two stored decimals (99.05 to 101.5625 is 2.5125, listed 2.513).
        const double change = decimal_value(*current_value) - decimal_value(*previous_value);
        if (std::fabs(change) >= 0.001 - 1e-9) {
            line += "   ";
            line += vb::Format(change, "0.000");
        }
    }
    lines_.push_back(std::move(line));
}

std::vector<std::string> ReportLines::finish() && {
    const std::size_t width = width_;
    // Lines made before a wider value came: each of their value columns gets the spaces it lacks.
    for (const EndLine& e : ends_) {
        if (e.width == width) continue;
        std::string& line = lines_[e.line];
        const std::string pad(width - e.width, ' ');
        line.insert(e.values_at + e.width + 1, pad);
        line.insert(e.values_at, pad);
    }
    const std::string header = std::string(24, ' ') + "Locked" + right("Prev", width - 1) + " " + right("Current", width);
    lines_[0] = header;
    lines_[1] = std::string(header.size(), '-');
    return std::move(lines_);
}

std::vector<std::string> format_flowline_report(const std::vector<ReportRow>& rows) {
    ReportLines report;
    for (const ReportRow& r : rows) report.add(r);
    return std::move(report).finish();
}

}  // namespace pz::flowline_cost
