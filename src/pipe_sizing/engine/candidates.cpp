#include "pipe_sizing/engine/candidates.h"

#include "hydraulics/engine/field_reads.h"
#include "hydraulics/engine/impossible_values.h"
#include "hydraulics/engine/nodal_record.h"
#include "pipe_sizing/engine/messages.h"
#include "pipe_sizing/engine/units.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace pz::pipe_sizing {

void PipeCandidates::clear() {
    PIPE_CANDIDATES_.assign(1, PIPE_CANDIDATE{});
    PIPE_CANDIDATE_COUNT = 0;
    by_trimmed_name_.clear();
    by_name_.clear();
}

void PipeCandidates::add(PIPE_CANDIDATE candidate) {
    PIPE_CANDIDATES_.push_back(std::move(candidate));
    PIPE_CANDIDATE_COUNT = static_cast<int>(PIPE_CANDIDATES_.size()) - 1;
    const PIPE_CANDIDATE& c = PIPE_CANDIDATES_.back();
    if (c.NAME.empty()) return;  // a pipe without a name is never found by name
    by_trimmed_name_.emplace(vb::Trim(c.NAME), PIPE_CANDIDATE_COUNT);  // the first of a name stays
    by_name_.emplace(c.NAME, PIPE_CANDIDATE_COUNT);
}

int PipeCandidates::FIND_PIPE_CANDIDATE(std::string_view name) const {
    auto it = by_trimmed_name_.find(vb::Trim(name));
    return it == by_trimmed_name_.end() ? 0 : it->second;
}

int PipeCandidates::find_exact(const std::string& name8) const {
    auto it = by_name_.find(name8);
    return it == by_name_.end() ? 0 : it->second;
}

jet::Source project_pipe_source(bool metric) {
    return jet::Source::table("T7").where("ENG_MET", metric ? 1 : 0).order_by({"GROUPP", "AREA"});
}

bool parse_pipe_group(const std::string& text, long long& group) {
    const std::string t = vb::Trim(text);
    if (t.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return false;
    // Only decimal digits, a sign and a point: no hexadecimal, no "inf", no exponent tricks.
    for (char ch : t)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.')) return false;
    if (value != std::floor(value) || std::fabs(value) > 2147483647.0) return false;
    group = static_cast<long long>(value);
    return true;
}

namespace {

// Leaves the pipe cursor on the project's units, whatever way the stage ends.
class PipeCursorRestore {
public:
    PipeCursorRestore(jet::DataControl& data7, bool metric) : data7_(data7), metric_(metric) {}
    ~PipeCursorRestore() {
        try {
            data7_.set_record_source(project_pipe_source(metric_));
            if (data7_.bound()) data7_.refresh();
        } catch (...) {
            // The cursor keeps its record source; it is refreshed when next used.
        }
    }
    PipeCursorRestore(const PipeCursorRestore&) = delete;
    PipeCursorRestore& operator=(const PipeCursorRestore&) = delete;

private:
    jet::DataControl& data7_;
    bool metric_;
};

bool stop(RunReporter& reporter, const std::string& text) {
    reporter.message_box(msg::stop(text));
    return false;
}

}  // namespace

bool LOAD_PIPE_CANDIDATES(ProjectCursors& cursors, PipeCandidates& candidates, RunReporter& reporter,
                          const CandidateSelection& selection) {
    reporter.status_text("Loading pipe table");
    reporter.progress(32);
    candidates.clear();
    PipeCursorRestore restore(cursors.Data7, selection.metric);

    jet::Source source = project_pipe_source(selection.metric);
    if (selection.one_group) {
        long long group = 0;
        if (vb::Trim(selection.group_text).empty()) return stop(reporter, msg::no_group_chosen());
        if (!parse_pipe_group(selection.group_text, group))
            return stop(reporter, msg::group_not_a_number(selection.group_text));
        source = jet::Source::table("T7")
                     .where("GROUPP", static_cast<long long>(group))
                     .where("ENG_MET", selection.metric ? 1 : 0)
                     .order_by({"AREA"});
    }
    cursors.Data7.set_record_source(source);
    cursors.Data7.refresh();
    jet::Recordset& rs = cursors.Data7.recordset();
    if (rs.record_count() == 0 || (rs.bof() && rs.eof())) {
        return stop(reporter, selection.one_group ? msg::group_without_pipes(selection.group_text, selection.metric)
                                                  : msg::no_pipes(selection.metric));
    }
    if (rs.record_count() > PipeCandidates::MAX_CANDIDATES)
        return stop(reporter, msg::too_many_pipes(PipeCandidates::MAX_CANDIDATES));

    // Read every row first: a round pipe's area is that of its circle, whatever T7.AREA holds.
    std::vector<PIPE_CANDIDATE> rows;
    rows.reserve(static_cast<std::size_t>(rs.record_count()));
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
        PIPE_CANDIDATE c;
        if (const auto name = field_reads::as_text(rs, "NAME")) c.NAME = fixed_text(*name, 8);
        field_reads::take(rs, "WIDTH", c.WIDTH);
        field_reads::take(rs, "HEIGHT", c.HEIGHT);
        if (c.WIDTH == c.HEIGHT) {
            c.AREA = static_cast<float>(selection.pi * (static_cast<double>(c.HEIGHT) / 2) *
                                        (static_cast<double>(c.HEIGHT) / 2));
        } else {
            field_reads::take(rs, "AREA", c.AREA);
        }
        field_reads::take(rs, "N", c.N);
        field_reads::take(rs, "COST", c.COST);
        if (selection.metric) {
            c.WIDTH = static_cast<float>(c.WIDTH * FEET_PER_METRE);
            c.HEIGHT = static_cast<float>(c.HEIGHT * FEET_PER_METRE);
            c.AREA = static_cast<float>(c.AREA * SQUARE_FEET_PER_SQUARE_METRE);
            c.COST = static_cast<float>(c.COST / FEET_PER_METRE);
        }
        rows.push_back(std::move(c));
    }
    // Selection takes the first pipe of the group that meets the limit and starts at the largest
    // pipe flowing in, so the group must stand in ascending order of the area it computes with: a
    // round pipe whose stored AREA is missing or wrong would otherwise be taken out of its size.
    // Pipes of equal area keep the order of the stored area.
    if (selection.one_group) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const PIPE_CANDIDATE& a, const PIPE_CANDIDATE& b) { return a.AREA < b.AREA; });
        reporter.add_message_line("PIPE SELECTION LIST");
        reporter.add_message_line("--------------------");
    }
    for (PIPE_CANDIDATE& c : rows) {
        if (selection.one_group) {
            if (selection.metric) {
                reporter.add_message_line(c.NAME + "  " + vb::Format(c.HEIGHT / FEET_PER_METRE, "0.000") + "  " +
                                          vb::Format(c.WIDTH / FEET_PER_METRE, "0.000"));
            } else {
                reporter.add_message_line(c.NAME + "  " + vb::Format(c.HEIGHT, "0.00") + "  " +
                                          vb::Format(c.WIDTH, "0.00"));
            }
        }
        if (const std::string impossible = below_zero("T7", c.NAME, {{"AREA", c.AREA}}); !impossible.empty())
            return stop(reporter, impossible);
        if (!(c.WIDTH > 0 && c.HEIGHT > 0)) return stop(reporter, msg::invalid_height_or_width(c.NAME));
        if (!(c.N > 0 && c.N <= 1)) return stop(reporter, msg::invalid_n(c.NAME, c.N));
        candidates.add(std::move(c));
    }
    if (selection.one_group) {
        reporter.add_message_line(" ");
        reporter.add_message_line(" ");
    }
    return true;
}

}  // namespace pz::pipe_sizing
