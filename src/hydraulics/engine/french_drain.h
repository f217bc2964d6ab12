// Flow lost from a pipe reach through a French drain (exfiltration trench) laid along part of it.
//
// The drain of length L is walked in N steps of dx = L / N. At each step the head of the grade
// line above the design ground water, H = G - GW, drives seepage through the trench walls in up to
// three soil layers:
//   q = [2·K1·H·(H/2 + R1) + 2·K2·(D2 - D1)·H + 2·K3·(D3 - D2)·H] · dx      (cfs)
// with R1 = GW - (ground - D1). The running flow loses q, and the grade line falls by the friction
// slope of the reduced flow, Sf = 4.61·n²·Q²/D^5.33, over the step. Lengths and elevations in ft,
// flows in cfs, conductivities K in cfs per square foot of wall per foot of head.
#pragma once

#include <functional>
#include <string>

namespace pz {

// Adds one line to the hydraulics window's Messages list.
using MessageLineSink = std::function<void(const std::string&)>;

// Inputs are the reach's record fields; outputs are written only on the paths named here:
//   LAYER1_TERM   R1 (ft), written only on the computed path
//   FLOW_REDUCTION  total flow lost (cfs, positive when water leaves the pipe); 0 when refused
//   FAILED        0 computed, -1 refused (roughness, flow, height or drain length not positive, or
//                 the design ground water above the upstream grade line)
//   STEP_COUNT    N, written only on the computed path
// On the computed path one 98-character diagnostic line goes to add_line (when set).
void VARIED_FLOW_FRICTION(const std::string& REACH_NAME, float PIPE_HEIGHT, double OUTSIDE_LENGTH,
                          double DRAIN_LENGTH, float FLOW, float ROUGHNESS, double K1, double K2, double K3,
                          double& LAYER1_TERM, double D1, double D2, double D3, float UPSTREAM_HGL,
                          float UPSTREAM_FLOW_LINE, double GROUND_EL, double DESIGN_GW_EL,
                          double& FLOW_REDUCTION, int& FAILED, double& STEP_COUNT,
                          const MessageLineSink& add_line);

// Number of steps along a drain of length L (ft): floor(0.15·L) + 21, kept within 25..80.
int french_drain_step_count(double drain_length);

}  // namespace pz
