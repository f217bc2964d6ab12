#include "platform/forms/services.h"

#include "platform/forms/placement.h"

#include <QDialog>

namespace forms {

int DialogRunner::run(QDialog& dialog) {
    open_in_view(dialog);
    return exec(dialog);
}

int QtDialogRunner::exec(QDialog& dialog) { return dialog.exec(); }

Services::Services() { reset(); }

void Services::reset() {
    message_box_ = std::make_shared<QtMessageBoxService>();
    input_box_ = std::make_shared<QtInputBoxService>();
    file_dialog_ = std::make_shared<QtFileDialogService>();
    dialogs_ = std::make_shared<QtDialogRunner>();
    status_line_ = std::make_shared<NullStatusLine>();
}

void Services::set_message_box(std::shared_ptr<MessageBoxService> s) { if (s) message_box_ = std::move(s); }
void Services::set_input_box(std::shared_ptr<InputBoxService> s) { if (s) input_box_ = std::move(s); }
void Services::set_file_dialog(std::shared_ptr<FileDialogService> s) { if (s) file_dialog_ = std::move(s); }
void Services::set_dialogs(std::shared_ptr<DialogRunner> s) { if (s) dialogs_ = std::move(s); }
void Services::set_status_line(std::shared_ptr<StatusLine> s) {
    status_line_ = s ? std::move(s) : std::make_shared<NullStatusLine>();
}

Services& services() {
    static Services instance;
    return instance;
}

}  // namespace forms
