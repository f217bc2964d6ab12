// Texts and captions of the messages the palette library shows.
#pragma once

#include <cstdint>
#include <string>

namespace palette {

constexpr const char* kDiagramCaption = "Diagram";   // caption of the control's own notices
constexpr const char* kIdoCaption = "IDO";
constexpr const char* kErrorCaption = "Error";

// Settings block of a version without a layout.
constexpr const char* kVersionUnrecognizedText = "Unable to read file.  Version Unrecognized.";
// File of a refused version.
constexpr const char* kVersionNotRecognizedText = "This version of the IDO file is not recognized.";

// "Duplicate Entity Symbol Found: <UserID>, <UserName>.  Renaming."
inline std::string DuplicateSymbolMessage(std::int32_t user_id, const std::string& user_name) {
  return "Duplicate Entity Symbol Found: " + std::to_string(user_id) + ", " + user_name + ".  Renaming.";
}

// A file that is damaged or ends early; where says at which part, record and byte.
inline std::string DamagedFileMessage(const std::string& where) {
  return "Unable to read file.  The file is damaged or incomplete (" + where + ").";
}

// A save that failed; the existing file is kept.
inline std::string SaveFailedMessage(const std::string& path, const std::string& reason) {
  return "Unable to save file " + path + ".  The existing file is unchanged.  (" + reason + ")";
}

}  // namespace palette
