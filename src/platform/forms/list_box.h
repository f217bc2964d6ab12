// A list box with the old control's events and list rules:
// - Click: the user chose an entry (mouse or keys), or code set the list position
//   (set_list_index with a valid index); filling, clearing or removing entries does not raise it.
// - DblClick: the user double-clicked an entry.
// - One entry selected at a time; list_index() is -1 when none is.
// - A sorted list keeps its entries in ascending text order without regard to case, numbers
//   compared as text ("10" before "2"); an unsorted one keeps them in the order they were added.
#pragma once

#include <QListWidget>

#include <string>

namespace forms {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr, bool sorted = false);

    bool sorted() const { return sorted_; }
    // The selected entry's text; "" when nothing is selected.
    std::string text() const;
    int list_index() const;
    // A valid index selects that entry and raises Click; -1 clears the selection without Click.
    // Any other index is the old runtime's error 380 (invalid property value).
    void set_list_index(int index);
    int list_count() const { return count(); }
    std::string list(int index) const;
    // Adds at the end, or at the entry's sorted place in a sorted list.
    void add_item(const std::string& item);
    // Removes one entry; the selection is then empty.
    void remove_item(int index);
    void clear_list();

signals:
    void Click();
    void DblClick();

private:
    void on_current_row_changed(int row);

    bool sorted_ = false;
    bool quiet_ = false;   // code is changing the list or its position
};

}  // namespace forms
