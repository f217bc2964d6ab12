#include "hydraulics/engine/results_warnings.h"

#include <gtest/gtest.h>

namespace pz {
namespace {

using Lines = std::vector<std::string>;

NODAL_RECORD pipe(float q, float capacity) {
    NODAL_RECORD r;
    r.NAME = fixed_text("S-1", 8);
    r.LOCAL_Q = q;
    r.MAX_INLET_HYD_CAPACITY = capacity;
    r.INLET_ELEV = 105.0f;
    r.HGL_AT_NODE = 100.0f;
    r.HGL_CLEAR = 1.0f;
    return r;
}

TEST(ResultsWarnings, InletCapacity) {
    EXPECT_EQ(result_warning_lines(pipe(12, 10), false),
              Lines{"Node: S-1  Inlet capacity exceeded by 20%.  Runoff(Q) = 12.00(cfs)  Capacity(Q) = 10.00(cfs)"});
    EXPECT_EQ(result_warning_lines(pipe(12, 10), true),
              Lines{"Node: S-1  Inlet capacity exceeded by 20%.  Runoff(Q) = 0.340(cms)  Capacity(Q) = 0.283(cms)"});
    EXPECT_TRUE(result_warning_lines(pipe(10, 10), false).empty());
    EXPECT_EQ(result_warning_lines(pipe(2, 0), false), Lines{"Node: S-1  Inlet capacity = 0.00(cfs)"});
    EXPECT_EQ(result_warning_lines(pipe(2, 0), true), Lines{"Node: S-1  Inlet capacity = 0.000(cms)"});
}

TEST(ResultsWarnings, GradeLineClearance) {
    NODAL_RECORD r = pipe(1, 10);
    r.HGL_AT_NODE = 104.0f;   // clearance exactly 1
    EXPECT_TRUE(result_warning_lines(r, false).empty());
    r.HGL_AT_NODE = 105.5f;   // above the inlet: 1 - (-0.5)
    EXPECT_EQ(result_warning_lines(r, false), Lines{"Node: S-1  Min HGL clearence exceeded by 1.50 feet."});
    EXPECT_EQ(result_warning_lines(r, true), Lines{"Node: S-1  Min HGL clearence exceeded by 0.457 meters."});
    // Both checks failing: the inlet line first.
    r.LOCAL_Q = 12.0f;
    const Lines both = result_warning_lines(r, false);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0].find("Inlet capacity exceeded"), std::string::npos);
}

TEST(ResultsWarnings, DitchLimits) {
    NODAL_RECORD d = pipe(50, 1);   // a ditch never gets the inlet or clearance lines
    d.REACH_TYPE = 2;
    d.NORMAL_VELOCITY = 8.0f;
    d.P_NORMAL_DEPTH = 2.0f;
    d.WARN_VELOCITY_MAX = 6.0f;
    d.WARN_NORMAL_DEPTH_MAX = 1.5f;
    d.WARN_EGL_DEPTH_MAX = 2.5f;   // H = 64 / 64.32 + 2 = 2.995
    EXPECT_TRUE(result_warning_lines(d, false).empty());   // every switch off
    d.WARN_VELOCITY_MAX_OPTION = 1;                         // 1 is not on
    EXPECT_TRUE(result_warning_lines(d, false).empty());
    d.WARN_VELOCITY_MAX_OPTION = d.WARN_NORMAL_DEPTH_MAX_OPTION = d.WARN_EGL_DEPTH_MAX_OPTION = -1;
    const Lines expected = {"Node: S-1  Max Ditch flow velocity exceeded by 2.00 fps.",
                            "Node: S-1  Max Ditch normal flow depth exceeded by 0.50 feet.",
                            "Node: S-1  Max Ditch EGL exceeded by 0.50 feet."};
    EXPECT_EQ(result_warning_lines(d, false), expected);
    EXPECT_EQ(result_warning_lines(d, true), expected);   // ditch lines stay in fps and feet
}

TEST(ResultsWarnings, PipeNeverGetsDitchLines) {
    NODAL_RECORD r = pipe(1, 10);
    r.WARN_VELOCITY_MAX_OPTION = -1;
    r.NORMAL_VELOCITY = 50.0f;
    EXPECT_TRUE(result_warning_lines(r, false).empty());
    r.REACH_TYPE = 3;   // no checks at all
    r.LOCAL_Q = 100.0f;
    EXPECT_TRUE(result_warning_lines(r, false).empty());
}

}  // namespace
}  // namespace pz
