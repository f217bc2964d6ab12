// What a computation run tells the window that started it: the main window's status text and
// progress panel, lines for the window's Messages list, message boxes and the hourglass.
// The windows implement it; tests record it (tests/support/recording_reporter.h).
#pragma once

#include <string>

namespace pz {

enum class MessageIcon { none, critical, exclamation, information, question };

// A message box with an OK button only.
struct RunMessage {
    std::string title;                     // e.g. "INVALID DATA", "WARNING"
    std::string text;                      // lines separated by carriage returns (character 13)
    MessageIcon icon = MessageIcon::critical;
    bool beep = true;                      // beep before the box
};

class RunReporter {
public:
    virtual ~RunReporter() = default;

    virtual void status_text(const std::string& text) = 0;    // MDIForm1.Label1
    virtual void progress(int percent) = 0;                   // MDIForm1.Panel3D3, 0..100
    virtual void add_message_line(const std::string& line) = 0;  // the window's Messages list
    virtual void message_box(const RunMessage& message) = 0;  // modal, returns when dismissed
    virtual void hourglass(bool busy) = 0;                    // true: busy pointer, false: normal
};

}  // namespace pz
