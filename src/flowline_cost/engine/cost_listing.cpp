#include "flowline_cost/engine/cost_listing.h"

#include "platform/vb/format.h"
#include "platform/vb/text.h"

#include <algorithm>
#include <array>

namespace pz::flowline_cost {

namespace {

std::string left(const std::string& name, long width) { return vb::fixed_length(vb::Trim(name), width); }

std::string right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A numeric column: its format and its width, the narrowest unless a value needs more; a widened
// column keeps one blank before its widest value, so that it never runs into the column before it.
// Each value is formatted once: fit() gives its text, which text() then aligns.
struct Column {
    const char* format;
    std::size_t width;
    std::string fit(double v) {
        std::string s = vb::Format(v, format);
        if (s.size() > width) width = s.size() + 1;
        return s;
    }
    std::string text(const std::string& formatted) const { return right(formatted, width); }
    std::string text(double v) const { return text(vb::Format(v, format)); }
    std::size_t extra(std::size_t narrowest) const { return width - narrowest; }
};

void details(const CostListingInput& in, std::vector<std::string>& lines) {
    Column structure_cost{"#,##0.00", 9}, length{"#,##0.00", 8}, unit_cost{"0.00", 7}, pipe_cost{"#,##0.00", 10},
        total{"#,##0.00", 10};
    // The five amounts of every node as text, formatted once for the widths and the lines.
    std::vector<std::array<std::string, 5>> texts;
    texts.reserve(in.nodes.size());
    for (const auto& n : in.nodes) {
        const double pipe_amount = n.unit_cost * n.length;
        texts.push_back({structure_cost.fit(n.structure_cost), length.fit(n.length), unit_cost.fit(n.unit_cost),
                         pipe_cost.fit(pipe_amount), total.fit(n.structure_cost + pipe_amount)});
    }
    const std::size_t e1 = structure_cost.extra(9), e2 = length.extra(8), e3 = unit_cost.extra(7),
                      e4 = pipe_cost.extra(10), e5 = total.extra(10);
    lines.push_back("  ");
    lines.push_back(" ");
    lines.push_back("Node     Inlet" + std::string(6 + e1, ' ') + "Cost   Pipe" + std::string(6 + e2, ' ') + "Length" +
                    std::string(3 + e3, ' ') + "Unit Cst" + std::string(3 + e4, ' ') + "Cost" +
                    std::string(7 + e5, ' ') + "Total");
    lines.push_back(std::string(75 + e1 + e2 + e3 + e4 + e5, '_'));
    for (std::size_t i = 0; i < in.nodes.size(); ++i) {
        const CostDetail& n = in.nodes[i];
        const auto& t = texts[i];
        std::string line;
        line.reserve(80 + e1 + e2 + e3 + e4 + e5);
        line += left(n.node, 8);
        line += '|';
        line += left(n.structure, 8);
        line += structure_cost.text(t[0]);
        line += '|';
        line += left(n.pipe, 8);
        line += length.text(t[1]);
        line += " @";
        line += unit_cost.text(t[2]);
        line += pipe_cost.text(t[3]);
        line += "||";
        line += total.text(t[4]);
        lines.push_back(std::move(line));
        lines.insert(lines.end(), n.notes.begin(), n.notes.end());
    }
}

void subtotals(const CostListingInput& in, std::vector<std::string>& lines) {
    lines.push_back("  ");
    lines.push_back("_____ SUB TOTALS ____________________________");
    lines.push_back(" ");
    lines.push_back("PIPES:");
    Column qty{"##,##0.00", 9}, cost{"$#,##0.00", 10}, dollars{"$###,##0.00", 12};
    for (const auto& p : in.pipes) {
        qty.fit(p.quantity);
        cost.fit(p.cost);
        dollars.fit(p.dollars);
    }
    for (const auto& p : in.pipes)
        lines.push_back(left(p.name, 8) + qty.text(p.quantity) + " @" + cost.text(p.cost) + " = " + dollars.text(p.dollars));
    lines.push_back("  ");
    lines.push_back("INLETS/MANHOLES:");
    Column count{"#,##0", 5}, amount{"$###,##0.00", 12};
    for (const auto& s : in.structures) {
        count.fit(s.quantity);
        amount.fit(s.dollars);
    }
    for (const auto& s : in.structures)
        lines.push_back(left(s.name, 8) + "Qty:" + count.text(s.quantity) + " = " + amount.text(s.dollars));
}

void totals(const CostListingInput& in, std::vector<std::string>& lines) {
    Column amount{"$#,###,##0.00", 13};
    const double grand = in.pipe_total + in.structure_total;
    for (double v : {in.pipe_total, in.structure_total, grand}) amount.fit(v);
    lines.push_back("  ");
    lines.push_back("  ");
    lines.push_back("_____ TOTALS ______________________________");
    lines.push_back(" ");
    lines.push_back("Total Cost of Pipes:          " + amount.text(in.pipe_total));
    lines.push_back("Total Cost of Inlets/Manholes:" + amount.text(in.structure_total));
    lines.push_back(std::string(30 + amount.width, '_'));
    lines.push_back("GRAND TOTAL FOR SYSTEM:       " + amount.text(grand));
}

}  // namespace

std::vector<std::string> build_cost_listing(const CostListingInput& input) {
    std::vector<std::string> lines;
    if (input.details) details(input, lines);
    if (input.subtotals) subtotals(input, lines);
    if (input.grand_totals) totals(input, lines);
    if (!input.details && (input.subtotals || input.grand_totals)) {
        // The notes belong to the detail lines; without them they close the listing.
        std::vector<std::string> notes;
        for (const auto& n : input.nodes) notes.insert(notes.end(), n.notes.begin(), n.notes.end());
        if (!notes.empty()) {
            lines.push_back("  ");
            lines.push_back("NOTES:");
            lines.insert(lines.end(), notes.begin(), notes.end());
        }
    }
    return lines;
}

}  // namespace pz::flowline_cost
