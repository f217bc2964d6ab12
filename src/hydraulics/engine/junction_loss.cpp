#include "hydraulics/engine/junction_loss.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/upstream_sweep.h"
#include "platform/vb/text.h"

#include <array>

namespace pz {

namespace {

double velocity_head(double v) { return v * v / (2.0 * GRAVITY); }

}  // namespace

float reach_velocity(const NODAL_RECORD& r) {
    return flows_full(r) ? r.VELOCITY : r.NORMAL_VELOCITY;
}

void JUNCTION_LOSS(NodalArray& nodal, int i, int pass, std::int16_t INCLUDE_JUNCTION_LOSSES,
                   std::int16_t MINOR_LOSS_VELOCITY, std::vector<char>& warned, RunReporter& reporter) {
    NODAL_RECORD& r = nodal.record(i);
    if (pass == 1) {
        r.JLOSS = 0.0f;
        return;
    }
    if (INCLUDE_JUNCTION_LOSSES != -1) return;

    if (MINOR_LOSS_VELOCITY == 1) {
        r.JLOSS = static_cast<float>(velocity_head(reach_velocity(r)) * r.JUNC_LOSS_COEFF);
        return;
    }
    if (MINOR_LOSS_VELOCITY != 2) return;

    // Energies of the incoming reaches by slot; the strictly largest positive one is chosen.
    const std::array<std::int16_t, 4> incoming = {r.IN1, r.IN2, r.IN3, r.IN4};
    float largest = 0.0f;
    int chosen = 0;
    for (std::int16_t in : incoming) {
        if (in == 0) continue;
        const float energy = nodal.record(in).ENERGY;
        if (energy > largest) {
            largest = energy;
            chosen = in;
        }
    }
    r.JLOSS = chosen == 0 ? 0.0f
                          : static_cast<float>(velocity_head(reach_velocity(nodal.record(chosen))) * r.JUNC_LOSS_COEFF);

    if (r.JLOSS > JUNCTION_LOSS_WARNING_LIMIT) {
        const std::size_t slot = static_cast<std::size_t>(i);
        if (slot >= warned.size()) warned.resize(slot + 1, 0);
        if (!warned[slot]) {
            warned[slot] = 1;
            reporter.message_box({"", "Node '" + vb::Trim(r.NAME) + "' has a computed Junction Loss greater than 3",
                                  MessageIcon::none, true});
        }
    }
}

}  // namespace pz
