// The shared run-time error reporter: names a caught failure by its error number, adds a hint at
// its cause for three kinds of failure and what the program was attempting (CURRENT_ACTIVITY), and
// shows it in a message box titled "ERROR TRAP". It changes no state; the caller decides what next.
#pragma once

#include <functional>
#include <string>

namespace pz {

// What the program is attempting, set by the diagram drawing; the last line of ERROR_TRAP's message.
extern std::string CURRENT_ACTIVITY;

// Shows a message box: beep, exclamation icon, OK button, with the given text and title.
using ErrorBoxSink = std::function<void(const std::string& text, const std::string& title)>;

// The message for error_number: its first text and number, cause lines where known, and the
// activity (one blank when empty), joined by carriage returns.
std::string error_trap_text(int error_number, const std::string& activity);

// Beeps and shows error_trap_text(error_number, CURRENT_ACTIVITY) titled "ERROR TRAP" through show.
void ERROR_TRAP(int error_number, const ErrorBoxSink& show);

}  // namespace pz
