#include "hydraulics/engine/normal_depth.h"

#include "hydraulics/engine/section_geometry.h"

#include <cmath>

namespace pz {

namespace {

constexpr int MAX_HALVINGS = 500;   // the loop runs while ITERATIONS <= 500: 501 halvings at most

}  // namespace

void NORMAL_DEPTH(const Section& SECTION, float FLOW, float ROUGHNESS, float SLOPE, float& DEPTH, float& VELOCITY,
                  float& AREA, float& WETTED_PERIMETER, float& TOLERANCE, int& ITERATIONS) {
    AREA = 0.0f;
    WETTED_PERIMETER = 0.0f;
    ITERATIONS = 0;
    if (TOLERANCE == 0.0f) TOLERANCE = 0.001f;
    if (SLOPE == 0.0f) return;

    const double target = static_cast<double>(FLOW) * ROUGHNESS / (1.49 * std::sqrt(std::fabs(static_cast<double>(SLOPE))));

    const bool ditch = SECTION.kind == 2;
    const float HEIGHT = SECTION.HEIGHT;
    float low = 0.0f;
    float high = ditch ? DITCH_TRIAL_HEIGHT : HEIGHT;
    float depth = ditch ? DITCH_TRIAL_HEIGHT : HEIGHT / 2.0f;
    if (SECTION.DITCH_TYPE == 3 && static_cast<float>(SECTION.DITCH_DIM[0]) < depth)
        depth = static_cast<float>(0.999 * SECTION.DITCH_DIM[0]);

    float radius = 0.0f;
    auto section_factor = [&](float y) {
        SECTION_GEOMETRY(SECTION, y, AREA, WETTED_PERIMETER, radius);
        return static_cast<double>(AREA) * std::pow(static_cast<double>(radius), 2.0 / 3.0);
    };

    double f = section_factor(depth);
    while (ITERATIONS <= MAX_HALVINGS && !(std::fabs(f - target) < TOLERANCE)) {
        const float before_low = low, before_high = high, before_depth = depth;
        if (f > target) high = depth;
        else low = depth;
        depth = static_cast<float>((static_cast<double>(low) + high) / 2.0);
        ++ITERATIONS;
        if (low == before_low && high == before_high && depth == before_depth) {
            // Single precision can split the interval no further: every remaining halving would
            // repeat this one, so the search ends as it would after the last of them.
            ITERATIONS = MAX_HALVINGS + 1;
            break;
        }
        f = section_factor(depth);
    }

    if (AREA <= 0.0f) {
        VELOCITY = 0.0f;
        DEPTH = 0.0f;
        WETTED_PERIMETER = 0.0f;
    } else {
        DEPTH = depth;
        VELOCITY = static_cast<float>(static_cast<double>(FLOW) / AREA);
    }
}

}  // namespace pz
