// The check that the fuzz target and the corpus replay test run on one input: read the bytes in a mode
// into a fresh model, check the model's links, then write it and read the written bytes back, which must
// succeed and settle (the second write after that equals the first).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "palette/engine/diagram_model.h"

namespace palette::fuzz {

// Returns "" when every check holds, else what failed.
std::string CheckInput(std::span<const std::uint8_t> bytes, FileMode mode);

}  // namespace palette::fuzz
