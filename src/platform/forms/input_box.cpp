#include "platform/forms/input_box.h"

#include "platform/forms/mdi.h"
#include "platform/forms/message_box.h"
#include "platform/forms/placement.h"
#include "platform/forms/services.h"

#include <QApplication>
#include <QInputDialog>

namespace forms {

std::optional<std::string> QtInputBoxService::ask(const InputBoxRequest& request) {
    QInputDialog dialog(dialog_parent());
    dialog.setWindowTitle(QString::fromStdString(request.title.empty() ? program_title() : request.title));
    dialog.setLabelText(QString::fromStdString(request.prompt));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(QString::fromStdString(request.default_text));
    open_in_view(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& default_text) {
    auto answer = services().input_box().ask({prompt, title.empty() ? program_title() : title, default_text});
    return answer.value_or(std::string());
}

}  // namespace forms
