// A one-line text box with the old control's events: Change whenever its text changes, by the user
// or by code; GotFocus when it receives the focus (the first time included); LostFocus when it
// loses it.
#pragma once

#include <QLineEdit>

#include <string>

namespace forms {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    std::string text() const { return QLineEdit::text().toStdString(); }
    void set_text(const std::string& text) { setText(QString::fromStdString(text)); }

signals:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void on_text_changed(const QString& text);
};

}  // namespace forms
