// A combo box with the old control's events:
// - Click: the user chose an item from the list, or code set the list position (set_list_index);
//   filling or clearing the list does not raise it.
// - Change: the user typed in the text part, or code set the text (set_text).
// - GotFocus: the control received the focus (the first time included).
#pragma once

#include <QComboBox>

#include <string>

namespace forms {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    // editable: a drop-down combo whose text can be typed (the old style 0); otherwise a list only.
    explicit ComboBox(QWidget* parent = nullptr, bool editable = true);

    std::string text() const;
    void set_text(const std::string& text);
    int list_index() const { return currentIndex(); }
    void set_list_index(int index);      // -1 empties the text; raises Click for an item
    int list_count() const { return count(); }
    std::string list(int index) const;
    void add_item(const std::string& item);
    void clear_list();

signals:
    void Click();
    void Change();
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void on_activated(int index);
    void on_text_edited(const QString& text);
};

}  // namespace forms
