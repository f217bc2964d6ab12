#include "platform/forms/list_box.h"

#include "platform/forms/runtime_error.h"

namespace forms {

ListBox::ListBox(QWidget* parent, bool sorted) : QListWidget(parent), sorted_(sorted) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, &ListBox::on_current_row_changed);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { emit DblClick(); });
}

std::string ListBox::text() const {
    const int i = list_index();
    return i < 0 ? std::string() : item(i)->text().toStdString();
}

int ListBox::list_index() const {
    const int i = currentRow();
    if (i < 0 || !item(i)->isSelected()) return -1;
    return i;
}

void ListBox::set_list_index(int index) {
    if (index < -1 || index >= count()) throw RuntimeError(380, "Invalid property value");
    quiet_ = true;
    if (index < 0) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(index);
        item(index)->setSelected(true);
    }
    quiet_ = false;
    if (index >= 0) emit Click();
}

std::string ListBox::list(int index) const {
    const QListWidgetItem* i = item(index);
    return i == nullptr ? std::string() : i->text().toStdString();
}

void ListBox::add_item(const std::string& text) {
    quiet_ = true;
    const QString s = QString::fromStdString(text);
    int at = count();
    if (sorted_) {
        // Ties keep the order in which they came.
        int lo = 0, hi = count();
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (QString::compare(item(mid)->text(), s, Qt::CaseInsensitive) <= 0) lo = mid + 1;
            else hi = mid;
        }
        at = lo;
    }
    const int keep = list_index();
    insertItem(at, s);
    if (keep < 0) {
        setCurrentRow(-1);
        clearSelection();
    }
    quiet_ = false;
}

void ListBox::remove_item(int index) {
    if (index < 0 || index >= count()) throw RuntimeError(5, "Invalid procedure call or argument");
    quiet_ = true;
    delete takeItem(index);
    setCurrentRow(-1);
    clearSelection();
    quiet_ = false;
}

void ListBox::clear_list() {
    quiet_ = true;
    clear();
    quiet_ = false;
}

void ListBox::on_current_row_changed(int row) {
    if (!quiet_ && row >= 0) emit Click();
}

}  // namespace forms
