#include "hydraulics/engine/exfiltration.h"

namespace pz {

float deep_well_reduction(const std::array<float, 9>& stage, const std::array<float, 9>& discharge, float H) {
    // Points 1..8 are elements 0..7.
    for (int k = 0; k < 7; ++k) {
        if (stage[k] < H && H <= stage[k + 1]) {
            if (discharge[k + 1] <= discharge[k]) return 0.0f;
            return static_cast<float>(-(discharge[k] + (static_cast<double>(H) - stage[k]) /
                                                          (static_cast<double>(stage[k + 1]) - stage[k]) *
                                                          (static_cast<double>(discharge[k + 1]) - discharge[k])));
        }
    }
    for (int k = 7; k >= 0; --k)
        if (stage[k] > 0.0f) return -discharge[k];
    return 0.0f;
}

void DEEP_WELL_STEP(NODAL_RECORD& r, std::int16_t DEEP_WELL_EXFILTRATION) {
    if (DEEP_WELL_EXFILTRATION == -1) r.DW_FLOW_REDUCTION = deep_well_reduction(r.DW_STAGE, r.DW_DISCHARGE, r.HGL_AT_NODE);
    r.Q = static_cast<float>(static_cast<double>(r.DW_FLOW_REDUCTION) + r.Q + r.DW_FLOW_REDUCTION_SUB);
}

void FRENCH_DRAIN_STEP(NODAL_RECORD& r, std::int16_t FRENCH_DRAIN_EXFILTRATION, const MessageLineSink& add_line) {
    if (FRENCH_DRAIN_EXFILTRATION == -1 && r.REACH_TYPE == 1) {
        r.FD_FLOW_REDUCTION = 0.0;
        int failed = 0;
        double steps = 0.0;
        VARIED_FLOW_FRICTION(r.NAME, r.HEIGHT, static_cast<double>(r.LENGTH) - r.FR_LENGTH, r.FR_LENGTH, r.Q, r.N,
                             r.FD_K1, r.FD_K2, r.FD_K3, r.FD_RESULT, r.FD_TO_DEPTH1, r.FD_TO_DEPTH2, r.FD_TO_DEPTH3,
                             r.HGL_UP, r.ELEV1, r.FD_GND_EL, r.FD_DESIGN_GW_EL, r.FD_FLOW_REDUCTION, failed, steps,
                             add_line);
        r.FD_FLOW_REDUCTION = -r.FD_FLOW_REDUCTION;
    }
    r.Q = static_cast<float>(static_cast<double>(r.Q) + r.FD_FLOW_REDUCTION + r.FD_FLOW_REDUCTION_SUB);
}

void HAND_ON_REDUCTIONS(NodalArray& nodal, int i) {
    // The record whose NAME is this record's TO: in flow order it comes later, and the loader has
    // checked that every record but the last has one.
    if (i >= nodal.NODAL_COUNT) return;
    const NODAL_RECORD& r = nodal.record(i);
    const int k = r.DOWN_INDEX;
    if (k <= i || k > nodal.NODAL_COUNT) return;
    NODAL_RECORD& down = nodal.record(k);
    down.DW_FLOW_REDUCTION_SUB = static_cast<float>(static_cast<double>(r.DW_FLOW_REDUCTION) + r.DW_FLOW_REDUCTION_SUB +
                                                    down.DW_FLOW_REDUCTION_SUB);
    down.FD_FLOW_REDUCTION_SUB = static_cast<float>(static_cast<double>(r.FD_FLOW_REDUCTION_SUB) + r.FD_FLOW_REDUCTION +
                                                    down.FD_FLOW_REDUCTION_SUB);
}

}  // namespace pz
