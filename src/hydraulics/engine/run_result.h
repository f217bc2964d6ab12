// How a computation run ended, for the window that started it.
#pragma once

namespace pz {

enum class RunResult {
    completed,            // the run went through to its results (a pass limit reached counts too)
    stopped_on_bad_data,  // a data stop after its message: nothing of the run's results was written
    failed,               // the passes failed, or an unexpected error ended the run
};

}  // namespace pz
