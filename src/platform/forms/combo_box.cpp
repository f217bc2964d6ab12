#include "platform/forms/combo_box.h"

#include <QLineEdit>

namespace forms {

ComboBox::ComboBox(QWidget* parent, bool editable) : QComboBox(parent) {
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    if (editable) {
        setCompleter(nullptr);
        connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::on_text_edited);
    }
    connect(this, &QComboBox::activated, this, &ComboBox::on_activated);
}

std::string ComboBox::text() const { return currentText().toStdString(); }

void ComboBox::set_text(const std::string& text) {
    if (isEditable()) {
        setEditText(QString::fromStdString(text));
    } else {
        int i = findText(QString::fromStdString(text), Qt::MatchFixedString);
        setCurrentIndex(i);
    }
    emit Change();
}

void ComboBox::set_list_index(int index) {
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(QString());
        return;
    }
    setCurrentIndex(index);
    if (isEditable()) setEditText(itemText(index));
    emit Click();
}

std::string ComboBox::list(int index) const { return itemText(index).toStdString(); }

void ComboBox::add_item(const std::string& item) {
    QSignalBlocker block(this);
    bool was_empty = count() == 0;
    QString keep = currentText();
    addItem(QString::fromStdString(item));
    // The first item added to an empty list does not become the selection, as in the old control.
    if (was_empty) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(keep);
    }
}

void ComboBox::clear_list() {
    QSignalBlocker block(this);
    clear();
    if (isEditable()) setEditText(QString());
}

void ComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    emit GotFocus();
}

void ComboBox::on_activated(int index) {
    if (isEditable()) setEditText(itemText(index));
    emit Click();
}

void ComboBox::on_text_edited(const QString&) { emit Change(); }

}  // namespace forms
