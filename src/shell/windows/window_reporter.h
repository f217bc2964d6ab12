// The run reporter of the computation windows: step texts and percentages go to the main window's
// status line and progress panel, messages to message boxes (after their beep), the hourglass to the
// screen's pointer. Message lines go to the window's list when one is given.
#pragma once

#include "hydraulics/engine/run_reporter.h"

class QListWidget;

namespace pz {

class WindowReporter : public RunReporter {
public:
    explicit WindowReporter(QListWidget* list = nullptr) : list_(list) {}
    void status_text(const std::string& text) override;
    void progress(int percent) override;
    void add_message_line(const std::string& line) override;
    void message_box(const RunMessage& message) override;
    void hourglass(bool busy) override;

private:
    QListWidget* list_;
};

}  // namespace pz
