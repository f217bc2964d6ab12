#include "pipe_sizing/engine/selection.h"

#include "database/engine/reach_type.h"
#include "pipe_sizing/engine/full_flow.h"
#include "pipe_sizing/engine/messages.h"
#include "pipe_sizing/engine/reach_flow.h"
#include "pipe_sizing/engine/units.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

#include <algorithm>
#include <string>

namespace pz::pipe_sizing {

namespace {

// One listing column: left-justified in 9 characters, cut after the ninth.
std::string column(const std::string& text) { return vb::fixed_length(text, 9); }

struct Tested {
    int k = 0;          // the candidate
    float n = 0;        // its roughness
    float V = 0;        // velocity of one barrel in it (ft/s)
    double S = 0;       // friction slope (percent)
};

std::string listing_line(const NODAL_RECORD& r, const Tested& t, float height, float width,
                         const SelectionLimits& limits) {
    std::string line = column(r.NAME) + column(r.TO) + column(r.PIPE_NAME) + column(vb::Format(t.n, "0.0000"));
    if (limits.metric) {
        line += column(vb::Format(r.LENGTH / FEET_PER_METRE, "0.00"));
        line += column(vb::Format(height / FEET_PER_METRE, "0.000"));
        line += column(vb::Format(width / FEET_PER_METRE, "0.000"));
        line += column(vb::Format(r.Q * CMS_PER_CFS_LISTING, "0.0000"));
        line += column(limits.velocity_limit ? vb::Format(t.V / FEET_PER_METRE, "0.000") : vb::Format(t.S, "0.0000"));
    } else {
        line += column(vb::Format(r.LENGTH, "0.00"));
        line += column(vb::Format(height, "0.00"));
        line += column(vb::Format(width, "0.00"));
        line += column(vb::Format(r.Q, "0.00"));
        line += column(limits.velocity_limit ? vb::Format(t.V, "0.00") : vb::Format(t.S, "0.0000"));
    }
    return line;
}

}  // namespace

const char* selection_heading(bool velocity_limit) {
    return velocity_limit ? "From     To       Pipe     'N'      Length   Height   Width    Q        Velocity"
                          : "From     To       Pipe     'N'      Length   Height   Width    Q        HGL(%)";
}

bool SELECT_PIPES(NodalArray& nodal, const PipeCandidates& candidates, const SelectionLimits& limits,
                  RunReporter& reporter) {
    reporter.status_text("Calculate pipe sizes");
    reporter.progress(73);
    reporter.add_message_line(selection_heading(limits.velocity_limit));
    reporter.add_message_line(std::string(80, '-'));

    const int count = candidates.PIPE_CANDIDATE_COUNT;
    for (int i = 1; i <= nodal.NODAL_COUNT; ++i) {
        NODAL_RECORD& r = nodal.record(i);
        const std::int16_t incoming[4] = {r.IN1, r.IN2, r.IN3, r.IN4};

        // Intensity and flow.
        const float t = r.TC;
        reach_flow(nodal, r, t, limits.IDF_A, limits.IDF_B, limits.IDF_C, limits.IDF_D, limits.MAINTAIN_MAX_Q);

        // Start of the search: never a pipe smaller than the largest group pipe entering the node.
        float start_area = 0;
        for (std::int16_t u : incoming) {
            if (u == 0) continue;
            const int c = candidates.FIND_PIPE_CANDIDATE(nodal.record(u).PIPE_NAME);
            if (c != 0) start_area = std::max(start_area, candidates.record(c).AREA);
        }
        int start = 1;
        if (start_area != 0) {
            for (int k = 1; k <= count; ++k) {
                if (candidates.record(k).AREA == start_area) {
                    start = k;
                    break;
                }
            }
        }

        // A ditch (its node a ditch node, or the reach itself one) keeps its pipe name, empty or not.
        const bool ditch = r.NODE_TYPE == 1 || is_ditch_reach(r.REACH_TYPE);
        const bool may_change = r.CALC_PIPESIZE != 0 && !ditch;
        const bool locked = r.CALC_PIPESIZE == 0 && !ditch;
        const float q_barrel = flow_per_barrel(r.Q, r.BARRELS);
        Tested last;
        int taken = 0;
        float height = 0, width = 0;
        // A locked reach keeps its own pipe, and its line and travel time are that pipe's: its own
        // section as loaded, or the group's pipe of its name. Only a pipe known to neither is
        // searched for as an unlocked reach is (its line then shows the pipe the search took).
        PIPE_CANDIDATE own;
        if (locked) {
            if (r.AREA > 0) {
                own.NAME = r.PIPE_NAME;
                own.N = r.N;
                own.HEIGHT = r.HEIGHT;
                own.WIDTH = r.WIDTH;
                own.AREA = r.AREA;
            } else if (const int c = candidates.FIND_PIPE_CANDIDATE(r.PIPE_NAME); c != 0 && candidates.record(c).AREA > 0) {
                own = candidates.record(c);
            }
        }
        if (own.AREA > 0) {
            last.n = own.N;
            last.V = static_cast<float>(static_cast<double>(q_barrel) / own.AREA);
            const double R = own.AREA / full_wetted_perimeter(limits.pi, own.HEIGHT, own.WIDTH);
            last.S = manning_slope(last.V, last.n, R, TWO_THIRDS) * 100;
            height = own.HEIGHT;
            width = own.WIDTH;
        } else {
            // Search.
            for (int k = start; k <= count; ++k) {
                const PIPE_CANDIDATE& c = candidates.record(k);
                if (!(c.AREA > 0)) {
                    reporter.message_box(msg::stop(msg::zero_area(c.NAME)));
                    return false;
                }
                last.k = k;
                last.n = c.N;
                last.V = static_cast<float>(static_cast<double>(q_barrel) / c.AREA);
                const double P = full_wetted_perimeter(limits.pi, c.HEIGHT, c.WIDTH);
                const double R = c.AREA / P;
                if (limits.velocity_limit) {
                    if (last.V < limits.MAX_VELOCITY_FPS) {
                        taken = k;
                        break;
                    }
                } else {
                    last.S = manning_slope(last.V, last.n, R, TWO_THIRDS) * 100;
                    if (last.S < limits.max_slope_percent) {
                        taken = k;
                        break;
                    }
                    if (last.S == 0) taken = 1;  // the first pipe of the table, and the search goes on
                }
            }
            if (taken != 0) {
                if (may_change) r.PIPE_NAME = candidates.record(taken).NAME;
                height = candidates.record(taken).HEIGHT;
                width = candidates.record(taken).WIDTH;
            } else if (last.k != 0) {
                // No pipe met the limit: the line shows the last pipe tested, the largest of the group.
                height = candidates.record(last.k).HEIGHT;
                width = candidates.record(last.k).WIDTH;
            }
        }
        const bool own_pipe = own.AREA > 0;

        // Listing.
        if (ditch) {
            reporter.add_message_line(column(r.NAME) + column(r.TO) + "Ditch Reach: No pipe will be selected.");
        } else {
            reporter.add_message_line(listing_line(r, last, height, width, limits));
            if (taken == 0 && !own_pipe) reporter.add_message_line(msg::no_pipe_meets_limit(r.NAME, r.PIPE_NAME));
        }

        // Travel time and the downstream time of concentration.
        r.TF = last.V != 0 ? travel_minutes(r.LENGTH, last.V, limits.TRAVEL_TIME_METHOD, limits.MIN_VELOCITY_FPS) : 0;
        pass_time_downstream(nodal, i, r, t);
    }
    return true;
}

}  // namespace pz::pipe_sizing
