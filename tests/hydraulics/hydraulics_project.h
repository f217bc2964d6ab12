// The project the storm tabulation stage tests run over: the shared project fixture with the
// recording reporter.
#pragma once

#include "support/system_project.h"

namespace pz::test {

using HydraulicsProject = SystemProject<RecordingReporter>;

}  // namespace pz::test
