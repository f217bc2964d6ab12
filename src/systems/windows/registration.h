// Puts the systems and catalogue windows into the main window's hooks, and the catalogue name
// lists into the hook the project open calls (after whatever refill is registered there already).
#pragma once

namespace pz {

void register_systems();

}  // namespace pz
