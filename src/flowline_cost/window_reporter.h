// The run reporter of the flow line and cost windows: step texts and percentages go to the main
// window's status line and progress panel, messages to message boxes (after their beep), the
// hourglass to the screen's pointer. The runs return their lists, so no line is added here.
#pragma once

#include "hydraulics/run_reporter.h"

namespace pz::flowline_cost {

class WindowReporter : public RunReporter {
public:
    void status_text(const std::string& text) override;
    void progress(int percent) override;
    void add_message_line(const std::string& line) override;
    void message_box(const RunMessage& message) override;
    void hourglass(bool busy) override;
};

}  // namespace pz::flowline_cost
