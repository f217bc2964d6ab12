#include "hydraulics/critical_depth.h"

#include "hydraulics/normal_depth.h"
#include "hydraulics/section_geometry.h"

namespace pz {

namespace {
constexpr float kTwoGravity = 2 * 32.16f;        // 2 g (ft/s²), formed in single precision
constexpr float kNoPreviousEnergy = 9999999.0f;  // before the first depth
}  // namespace

void CRITICAL_DEPTH(int SECTION_KIND, float WIDTH, float HEIGHT, int DITCH_TYPE, double D0, double D1, double D2,
                    double D3, double D4, double D5, double D6, float FLOW, float& CRIT_DEPTH, float& DEPTH_STEP,
                    int& STEP_COUNT) {
    if (DEPTH_STEP <= 0) DEPTH_STEP = 0.001f;
    STEP_COUNT = 0;
    const float step = DEPTH_STEP;
    const float limit = SECTION_KIND == 2 ? DITCH_TRIAL_HEIGHT : HEIGHT;
    float previous_energy = kNoPreviousEnergy;
    float previous_depth = 0;

    for (CRIT_DEPTH = step; CRIT_DEPTH <= limit; CRIT_DEPTH += step) {
        ++STEP_COUNT;
        float area = 0;
        float perimeter = 0;
        float radius = 0;
        SECTION_GEOMETRY(SECTION_KIND, WIDTH, HEIGHT, CRIT_DEPTH, DITCH_TYPE, D0, D1, D2, D3, D4, D5, D6, area,
                         perimeter, radius);
        const float velocity = area > 0 ? FLOW / area : 0.0f;
        const float energy = static_cast<float>(static_cast<double>(CRIT_DEPTH) +
                                                static_cast<double>(velocity) * velocity / kTwoGravity);
        if (previous_energy < kNoPreviousEnergy && energy > previous_energy) {
            CRIT_DEPTH = static_cast<float>((static_cast<double>(previous_depth) + CRIT_DEPTH) / 2);
            return;
        }
        previous_depth = CRIT_DEPTH;
        previous_energy = energy;
    }
}

}  // namespace pz
