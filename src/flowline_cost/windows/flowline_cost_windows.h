// Gives the main window its flow line and cost commands: "Step 3: Set Flow Lines" with its tool
// button, and "Storm Sewer Cost Analysis" with its tool button, which stay disabled until this runs.
#pragma once

namespace pz::flowline_cost {

void register_flowline_cost_windows();

}  // namespace pz::flowline_cost
