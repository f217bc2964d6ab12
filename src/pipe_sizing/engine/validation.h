// VALIDATE_PIPE_NAMES: in the hydraulics window's full-flow run every reach must carry a pipe, and
// the pipe must be in the candidate table; the record keeps its pipe's position (CANDIDATE_INDEX),
// the first candidate of the same 8-character name, letter case included.
// (The Tc defaults and the downstream links are the storm tabulation's: hydraulics/accumulation.h.)
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_reporter.h"
#include "pipe_sizing/engine/candidates.h"

namespace pz::pipe_sizing {

// Status "Validate pipe names and pointers" at 61. Returns false after the stop message for the first
// record without a pipe name, or with a pipe that is not in the table.
bool VALIDATE_PIPE_NAMES(NodalArray& nodal, const PipeCandidates& candidates, RunReporter& reporter);

}  // namespace pz::pipe_sizing
