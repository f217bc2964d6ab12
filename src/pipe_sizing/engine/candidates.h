// The pipe candidate table of a pipe sizing run: the catalogue pipes (T7) the run may work with,
// in feet, square feet and cost per foot, each with a positive rise and span and 0 < n <= 1.
//   - from the pipe sizing window: the pipes of one group, smallest area first (the area the run
//     computes with; pipes of equal area in the order of their stored area);
//   - from the hydraulics window: every pipe of the project's units, by group and area.
// Only pipes of the project's units (T7.ENG_MET) are read. A round pipe (span = rise) gets the area
// of its circle, pi (D / 2)², whatever T7.AREA holds; any other pipe keeps T7.AREA.
#pragma once

#include "database/engine/project_cursors.h"
#include "hydraulics/engine/run_reporter.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pz::pipe_sizing {

struct PIPE_CANDIDATE {
    std::string NAME;   // String*8  T7.NAME, cut or blank-filled to 8 characters
    float HEIGHT = 0;   // rise (ft)
    float WIDTH = 0;    // span (ft)
    float AREA = 0;     // full section area (ft²)
    float N = 0;        // Manning's n
    float COST = 0;     // cost per foot of pipe
};

// PIPE_CANDIDATES with its count, 1-based as the records refer to it: PIPE_CANDIDATES[0] is an
// unused placeholder. The caller owns it; every computation empties it when it starts.
class PipeCandidates {
public:
    // The most candidates the table holds (its count is a 16-bit number grown by 25 at a time).
    static constexpr int MAX_CANDIDATES = 32750;

    int PIPE_CANDIDATE_COUNT = 0;

    const PIPE_CANDIDATE& record(int i) const { return PIPE_CANDIDATES_.at(static_cast<std::size_t>(i)); }
    const std::vector<PIPE_CANDIDATE>& PIPE_CANDIDATES() const { return PIPE_CANDIDATES_; }

    void clear();
    void add(PIPE_CANDIDATE candidate);

    // FIND_PIPE_CANDIDATE: the first candidate, in table order, whose NAME equals name, both without
    // leading and trailing blanks, letter case included; 0 when none matches.
    int FIND_PIPE_CANDIDATE(std::string_view name) const;
    // The first candidate whose 8-character NAME equals the 8-character name exactly; 0 when none.
    int find_exact(const std::string& name8) const;

private:
    std::vector<PIPE_CANDIDATE> PIPE_CANDIDATES_{1};
    std::unordered_map<std::string, int> by_trimmed_name_;
    std::unordered_map<std::string, int> by_name_;
};

// Which pipes LOAD_PIPE_CANDIDATES reads.
struct CandidateSelection {
    bool one_group = false;    // true: the group of group_text (pipe sizing window); false: all pipes
    std::string group_text;    // the group selector's text (trimmed here)
    bool metric = false;       // the project's units: T7 rows with ENG_MET 1, else 0
    double pi = 3.14159265358979323846;
};

// The record source of the pipe cursor on the project's units: T7 rows of ENG_MET 0 (1 when metric)
// ordered by GROUPP and AREA. Where the cursor stands after every run.
jet::Source project_pipe_source(bool metric);

// LOAD_PIPE_CANDIDATES: status "Loading pipe table" at 32, then the candidates through the pipe
// cursor cursors.Data7. For one group the listing gets its heading, a line per pipe in table order
// (name, rise and span: ft "0.00", or m "0.000" in a metric project) and two lines of one blank.
// Returns false after a stop (critical icon, "INVALID DATA"): a group that is empty, not a whole
// number or without pipes; no pipe at all; more than MAX_CANDIDATES; a pipe whose rise or span is
// not above 0, or whose n is not in (0, 1]. However it ends, Data7 is left on project_pipe_source
// and refreshed.
bool LOAD_PIPE_CANDIDATES(ProjectCursors& cursors, PipeCandidates& candidates, RunReporter& reporter,
                          const CandidateSelection& selection);

// The group of a group selector text: the trimmed text read as a whole number. False when the text is
// empty, is not a number (nothing but the number may stand in it) or has a fraction.
bool parse_pipe_group(const std::string& text, long long& group);

}  // namespace pz::pipe_sizing
