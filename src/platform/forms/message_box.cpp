#include "platform/forms/message_box.h"

#include "platform/forms/mdi.h"
#include "platform/forms/placement.h"
#include "platform/forms/services.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace forms {

namespace {

std::vector<Answer> answers_of(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkOnly: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::Ok};
}

QMessageBox::StandardButton qt_button(Answer a) {
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qt_icon(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Line breaks as the old texts wrote them: CR LF, CR alone or LF alone.
QString screen_text(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

}  // namespace

Answer button_answer(Buttons buttons, int n) {
    auto all = answers_of(buttons);
    if (n < 1 || n > static_cast<int>(all.size())) return all.front();
    return all[static_cast<std::size_t>(n - 1)];
}

Answer QtMessageBoxService::show(const MessageBoxRequest& request) {
    QMessageBox box(qt_icon(request.icon),
                    QString::fromStdString(request.title.empty() ? program_title() : request.title),
                    screen_text(request.text), QMessageBox::NoButton, dialog_parent());
    // Texts name paths and systems as they are: never read them as rich text.
    box.setTextFormat(Qt::PlainText);
    auto all = answers_of(request.buttons);
    for (Answer a : all) box.addButton(qt_button(a));
    box.setDefaultButton(qt_button(button_answer(request.buttons, request.default_button)));
    open_in_view(box);
    int result = box.exec();
    for (Answer a : all)
        if (result == qt_button(a)) return a;
    // Closed with Escape or the title bar: the cancel-like answer, else the default.
    for (Answer a : all)
        if (a == Answer::Cancel || a == Answer::No) return a;
    return button_answer(request.buttons, request.default_button);
}

void QtMessageBoxService::beep() { QApplication::beep(); }

const std::string& program_title() {
    static const std::string title = "Pymo Zq v3";
    return title;
}

Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title, int default_button) {
    MessageBoxRequest r{text, title.empty() ? program_title() : title, buttons, icon, default_button};
    return services().message_box().show(r);
}

void Beep() { services().message_box().beep(); }

}  // namespace forms
