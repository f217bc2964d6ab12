// Format versions of palette and diagram files. The numbers grow with age in numeric order, so
// "present from version N" is version >= N for every version listed here.
#pragma once

#include <cstdint>

namespace palette {

// The 16-bit constant with which each byte of a file's password is combined by exclusive-or (after
// sign extension to 32 bits). The format leaves its value to the implementation: this is ours. A file
// whose password was scrambled with another constant reads as a password that does not match.
constexpr std::int32_t kPasswordScramble = 0x5A6B;

// The version every file is written in.
constexpr std::int32_t kCurrentVersion = 410;

// Versions whose records the readers know: 10, 11, 15, 16, 19, 191, 192, 193, 200, 201, 202, 290, 291,
// 400, 410. (Version 4 has a settings block only and is refused by the file reader.)
constexpr bool IsRecordVersion(std::int32_t v) {
  switch (v) {
    case 10: case 11: case 15: case 16: case 19: case 191: case 192: case 193:
    case 200: case 201: case 202: case 290: case 291: case 400: case 410:
      return true;
    default:
      return false;
  }
}

// First row of the settings block for a version (rows 1 to 38), or 0 for a version without a layout.
constexpr int SettingsStartRow(std::int32_t v) {
  switch (v) {
    case 400: case 410: return 1;
    case 291: return 2;
    case 200: case 201: case 202: case 290: return 5;
    case 193: return 7;
    case 191: case 192: return 11;
    case 19: return 15;
    case 16: return 18;
    case 15: return 23;
    case 10: case 11: return 25;
    case 4: return 29;
    default: return 0;
  }
}

}  // namespace palette
