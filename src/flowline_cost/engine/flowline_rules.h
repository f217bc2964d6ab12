// The elevation rules of the flow-line run at one node: the pipe ends that meet there (NODE_PIPES)
// are set by cover, by minimum slope and by matching, and the ends the engineer locked are checked.
//
// Symbols (all lengths in the project's length unit, feet or metres, combined without conversion):
//   INLET_ELEV  the node's inlet (rim) elevation
//   COVER       minimum cover of the node's structure, from INLET_ELEV down to the outside top of a pipe
//   HEIGHT      inside height of a pipe; crown = invert + HEIGHT
//   THICKNESS   wall thickness; outside top = crown + THICKNESS
//   ELEV1/ELEV2 upstream / downstream end of a reach: an invert when FROM_FL_CL / TO_FL_CL is True,
//               a crown when False
//   MIN_SLOPE   minimum slope of a pipe (percent); drop over the reach = MIN_SLOPE / 100 x LENGTH
//   T           the match target: the lowest invert (Flow Lines) or crown (Crown Lines) at the node
//   R(x)        x rounded to the run's decimal places, halves away from zero
//
// Slot 0 of NODE_PIPES is the node's outgoing reach (its upstream end is at the node), slots 1 to 4
// its incoming reaches (their downstream ends are at the node). Flags are 16-bit: True -1, False 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pz::flowline_cost {

inline constexpr double FEET_PER_METRE = 3.2808399;   // metric pipe heights to feet (minimum slope)
inline constexpr double MANNING_K = 1.49;             // Manning's constant of the minimum-slope rule (US units)
inline constexpr int MAX_INCOMING = 4;                // incoming reaches a node holds in NODE_PIPES

// One pipe end slot of NODE_PIPES.
struct PipeSlot {
    std::string NAME;                  // String*8  the reach's name
    std::int64_t row = 0;              // the reach's row (bookmark of the REACH cursor), for the write-back
    std::int16_t CALC_FROM_ELEV = 0;   // True: ELEV1 is set by the run; False: locked
    float ELEV1 = 0;                   // upstream end (0 when Null)
    bool ELEV1_NULL = false;           // the stored ELEV1 was Null
    std::int16_t FROM_FL_CL = 0;       // True: ELEV1 is an invert; False: a crown
    std::int16_t CALC_TO_ELEV = 0;     // True: ELEV2 is set by the run; False: locked
    float ELEV2 = 0;                   // downstream end (0 when Null)
    bool ELEV2_NULL = false;           // the stored ELEV2 was Null
    std::int16_t TO_FL_CL = 0;         // True: ELEV2 is an invert; False: a crown
    std::int16_t REACH_TYPE = 0;       // 0, 1 pipe; 2 ditch
    float LENGTH = 0;                  // reach length
    float HEIGHT = 0;                  // pipe height (0 for a ditch)
    float THICKNESS = 0;               // wall thickness (0 for a ditch)
    float N = 0;                       // Manning's n (0 for a ditch)
    double MIN_SLOPE = 0;              // percent
    std::int16_t MATCH_APPLIES = -1;   // False: an incoming pipe too small to be matched
};

// NODE_PIPES with the node's values.
struct NodePipes {
    std::string NAME;                  // the node, String*8
    float INLET_ELEV = 0;
    float COVER = 0;
    std::array<PipeSlot, 1 + MAX_INCOMING> slots{};
    int PIPE_COUNT = 0;                // slots 0 .. PIPE_COUNT - 1 are in use
};

// The decimal a stored Single stands for: its value at 7 significant digits (a float 102.45 is
// 102.4499969; this gives 102.45). The rules compute with these values, so that a computed
// elevation that is a half in the engineer's decimals (102.45 - 2.415 = 100.035) rounds away from
// zero as a half, instead of by the binary error of its operands.
double decimal_value(float value);

// ROUND_FORMAT: "0", "0.0", ... "0.000000" for 0 to 6 decimal places; "" for any other value.
std::string ROUND_FORMAT(int decimal_places);

// R(x): x rounded to the decimals of ROUND_FORMAT, halves away from zero, as a stored (Single)
// value; with an empty ROUND_FORMAT x passes unchanged.
class Rounding {
public:
    explicit Rounding(int decimal_places);
    float operator()(double x) const;
    int places() const { return places_; }   // -1: no rounding

private:
    int places_;
};

// Minimum slope (percent) of a full circular pipe of diameter D (ft) with Manning's n carrying
// min_velocity (ft/s): V = (1.49 / n) R^(2/3) S^(1/2) with R = D / 4, so
// S = (V / (1.49 / n x R^e))^2 x 100, e = 2/3 taken in single precision. Negative when D or n is
// not positive (no slope exists).
double minimum_slope(double diameter_ft, float n, float min_velocity_ft_s, double pi);

// Whether a pipe takes part in matching when small pipes are excepted: its height in feet, rounded
// to single precision, is at least threshold_ft.
bool large_enough_to_match(float height_ft, float threshold_ft);

// How the rules at a node ended.
enum class LockFailure {
    none,
    outgoing_flowline,      // Flow Lines: locked outgoing invert above the target
    outgoing_flowline_cl,   // Flow Lines: locked outgoing crown whose invert is above the target
    incoming_flowline,      // Flow Lines: locked incoming end whose invert is below the target
    outgoing_crownline,     // Crown Lines: locked outgoing end whose crown is above the target
};

struct RuleOutcome {
    bool thickness_warning = false;    // the zero-thickness warning is due (first time in the run)
    LockFailure failure = LockFailure::none;
    int failed_slot = -1;
};

// Applies the rules to the node's slots, in the fixed order: (1) the outgoing upstream end by cover;
// (2) each incoming downstream end by the lower of slope and cover; (3) the target T, the lowest of
// the ends' inverts (MATCH_OPTION 0, Flow Lines) or crowns (1, Crown Lines), each compared unrounded
// and rounded where derived through the height; (4) computed ends take the target (not ditches, nor
// incoming pipes that are excepted), locked ends are checked against it unrounded, and the first that
// fails ends the rules with its failure. A locked end is not held against its own rounding: where the
// target is its own derived value rounded, the outgoing end is checked against the target of the
// incoming ends and an incoming end against a locked outgoing end. Any other MATCH_OPTION matches and
// checks nothing.
// With outlet_is_ditch (the node drains into a ditch) each computed incoming end falls at its
// minimum slope and nothing else applies: the ditch's upstream end is the node's inlet elevation,
// set before the run, and a pipe that empties into a ditch is neither buried to the cover below it
// nor matched with it.
// THICKNESS_WARNED is set when the warning for a zero or negative thickness of a computed outgoing
// pipe falls due, so that it is given once per run.
RuleOutcome apply_elevation_rules(NodePipes& node, int MATCH_OPTION, const Rounding& R, bool& THICKNESS_WARNED,
                                  bool outlet_is_ditch = false);

// The downstream end of a reach that ends at no node of the system (the reach into the outfall),
// from its upstream end at the minimum slope: R(invert1 - drop), as an invert or a crown by TO_FL_CL.
float end_at_minimum_slope(const PipeSlot& slot, const Rounding& R);

}  // namespace pz::flowline_cost
