#include "platform/forms/scripted.h"

#include "platform/forms/services.h"

#include <QDialog>

namespace forms {

Answer ScriptedMessageBox::show(const MessageBoxRequest& request) {
    Answer a = button_answer(request.buttons, request.default_button);
    if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
    }
    shown_.push_back({request, beep_pending_, a});
    beep_pending_ = false;
    return a;
}

void ScriptedMessageBox::beep() {
    ++beeps_;
    beep_pending_ = true;
}

std::optional<std::string> ScriptedInputBox::ask(const InputBoxRequest& request) {
    asked_.push_back(request);
    if (answers_.empty()) return std::nullopt;
    auto a = answers_.front();
    answers_.pop_front();
    return a;
}

std::optional<std::string> ScriptedFileDialog::choose(const FileDialogRequest& request) {
    requests_.push_back(request);
    if (answers_.empty()) return std::nullopt;
    auto a = answers_.front();
    answers_.pop_front();
    return a;
}

int ScriptedDialogs::exec(QDialog& dialog) {
    std::string name = dialog.objectName().toStdString();
    shown_.push_back(name);
    auto it = actions_.find(name);
    if (it == actions_.end()) return QDialog::Rejected;
    Action action = it->second;   // a copy: the action may script further windows
    return action(dialog);
}

struct ScriptedServices::Owned {
    std::shared_ptr<ScriptedMessageBox> message_box = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<ScriptedInputBox> input_box = std::make_shared<ScriptedInputBox>();
    std::shared_ptr<ScriptedFileDialog> file_dialog = std::make_shared<ScriptedFileDialog>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
};

ScriptedServices::ScriptedServices() : ScriptedServices(std::make_unique<Owned>()) {}

ScriptedServices::ScriptedServices(std::unique_ptr<Owned> owned)
    : message_box(*owned->message_box),
      input_box(*owned->input_box),
      file_dialog(*owned->file_dialog),
      dialogs(*owned->dialogs),
      owned_(std::move(owned)) {
    services().set_message_box(owned_->message_box);
    services().set_input_box(owned_->input_box);
    services().set_file_dialog(owned_->file_dialog);
    services().set_dialogs(owned_->dialogs);
}

ScriptedServices::~ScriptedServices() {
    services().set_message_box(std::make_shared<QtMessageBoxService>());
    services().set_input_box(std::make_shared<QtInputBoxService>());
    services().set_file_dialog(std::make_shared<QtFileDialogService>());
    services().set_dialogs(std::make_shared<QtDialogRunner>());
}

}  // namespace forms
