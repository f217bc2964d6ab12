// The shared reporter of report engine errors: turns the number of a failed report run into a
// message box for the engineer. Keeps no state.
#pragma once

#include <string>

namespace report {

// The support line under every message.
extern const char* const SUPPORT_LINE;   // "Call Pymo Support at (555) 010-7720"

// The prompt shown for `code`: the engine's message, two line feeds, the support line.
std::string crystal_error_prompt(int code);

// Shows the message for `code` titled `title`: a beep, then an exclamation box with an OK button.
// Code 20504 shows nothing (no beep, no box). Codes outside the 16-bit range are shown as they
// are ("Unknown Error Code:  70000") rather than failing.
void CRYSTAL_ERROR_TEXT(int code, const std::string& title);

}  // namespace report
