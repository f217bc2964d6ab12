// The registry of the window layer's services: message boxes, input boxes, file dialogs, modal
// windows and the status line. Code reaches them through services(); tests install scripted
// doubles (scripted.h) and put the real ones back with reset().
#pragma once

#include "platform/forms/dialog_runner.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/input_box.h"
#include "platform/forms/message_box.h"
#include "platform/forms/status_line.h"

#include <memory>

namespace forms {

class Services {
public:
    Services();

    MessageBoxService& message_box() { return *message_box_; }
    InputBoxService& input_box() { return *input_box_; }
    FileDialogService& file_dialog() { return *file_dialog_; }
    DialogRunner& dialogs() { return *dialogs_; }
    StatusLine& status_line() { return *status_line_; }

    void set_message_box(std::shared_ptr<MessageBoxService> s);
    void set_input_box(std::shared_ptr<InputBoxService> s);
    void set_file_dialog(std::shared_ptr<FileDialogService> s);
    void set_dialogs(std::shared_ptr<DialogRunner> s);
    void set_status_line(std::shared_ptr<StatusLine> s);

    // The Qt implementations and a silent status line.
    void reset();

private:
    std::shared_ptr<MessageBoxService> message_box_;
    std::shared_ptr<InputBoxService> input_box_;
    std::shared_ptr<FileDialogService> file_dialog_;
    std::shared_ptr<DialogRunner> dialogs_;
    std::shared_ptr<StatusLine> status_line_;
};

Services& services();

}  // namespace forms
