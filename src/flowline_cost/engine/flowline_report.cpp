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
void append_right(std::string& line, const std::string& text, std::size_t width) {
    if (text.size() < width) line.append(width - text.size(), ' ');
    line += text;
}

std::string elevation_text(float value) { return vb::Format(value, "0.000"); }

}  // namespace

std::vector<std::string> format_flowline_report(const std::vector<ReportRow>& rows) {
    // The two values of every end line as text, formatted once for the width and the lines.
    std::vector<std::string> texts;
    std::size_t width = VALUE_COLUMN_WIDTH;
    for (const auto& r : rows) {
        if (!r.is_end) continue;
        texts.push_back(r.previous ? elevation_text(*r.previous) : "none");
        texts.push_back(r.value ? elevation_text(*r.value) : "none");
        if (r.previous) width = std::max(width, texts[texts.size() - 2].size());
        if (r.value) width = std::max(width, texts.back().size());
    }

    std::vector<std::string> lines;
    lines.reserve(rows.size() + 2);
    const std::string header = std::string(24, ' ') + "Locked" + right("Prev", width - 1) + " " + right("Current", width);
    lines.push_back(header);
    lines.push_back(std::string(header.size(), '-'));
    std::size_t next = 0;
    for (const auto& r : rows) {
        if (!r.is_end) {
            lines.push_back(r.text);
            continue;
        }
        std::string line;
        line.reserve(40 + 2 * width);
        line += "Out-going Reach: ";
        line += vb::fixed_length(r.reach, 8);
        line += r.locked ? " YES " : " no  ";
        append_right(line, texts[next++], width);
        line += ' ';
        append_right(line, texts[next++], width);
        if (r.previous && r.value) {
            // The change between the two stored decimals (99.05 to 101.5625 is 2.5125, listed 2.513).
            const double change = decimal_value(*r.value) - decimal_value(*r.previous);
            if (std::fabs(change) >= 0.001 - 1e-9) {
                line += "   ";
                line += vb::Format(change, "0.000");
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace pz::flowline_cost
