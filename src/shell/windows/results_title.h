// The caption of a computation window: its own title, and the system its results are for once it
// shows some ("Compute Hydraulics - MAIN").
#pragma once

#include <string>

namespace pz {

inline std::string results_title(const std::string& title, const std::string& system) {
    return system.empty() ? title : title + " - " + system;
}

}  // namespace pz
