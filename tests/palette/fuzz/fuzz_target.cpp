// libFuzzer target: the palette and diagram file reader in one mode (PZ_FUZZ_DIAGRAM_MODE: 1 diagram,
// 0 palette), with the checks of fuzz_check.h. A failed check aborts, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto mode = PZ_FUZZ_DIAGRAM_MODE ? palette::FileMode::Diagram : palette::FileMode::Palette;
  const std::string failure = palette::fuzz::CheckInput({data, size}, mode);
  if (!failure.empty()) {
    std::fprintf(stderr, "palette fuzz check failed: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
