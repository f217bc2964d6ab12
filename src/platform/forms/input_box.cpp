#include "platform/forms/input_box.h"

#include "platform/forms/mdi.h"
#include "platform/forms/message_box.h"
#include "platform/forms/services.h"

#include <QApplication>
#include <QInputDialog>

namespace forms {

std::optional<std::string> QtInputBoxService::ask(const InputBoxRequest& request) {
    bool ok = false;
    QString title = QString::fromStdString(request.title.empty() ? program_title() : request.title);
    QString text = QInputDialog::getText(dialog_parent(), title, QString::fromStdString(request.prompt),
                                         QLineEdit::Normal, QString::fromStdString(request.default_text), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& default_text) {
    auto answer = services().input_box().ask({prompt, title.empty() ? program_title() : title, default_text});
    return answer.value_or(std::string());
}

}  // namespace forms
