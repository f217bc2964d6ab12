// A control array: controls of one kind that share a name and are told apart by an index
// (Text1[0], Text1[1], ...). Indexes need not start at 0 or be contiguous.
#pragma once

#include <QAbstractButton>
#include <QObject>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace forms {

template <class Control>
class ControlArray {
public:
    void add(int index, Control* control) { items_[index] = control; }
    bool contains(int index) const { return items_.count(index) != 0; }
    Control* operator[](int index) const {
        auto it = items_.find(index);
        if (it == items_.end()) throw std::out_of_range("control array index " + std::to_string(index));
        return it->second;
    }
    int count() const { return static_cast<int>(items_.size()); }
    int lbound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int ubound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::map<int, Control*> items_;
};

// Connects the clicks of every button of an array to one handler that receives the index.
template <class Button>
void connect_clicks(const ControlArray<Button>& array, QObject* context, std::function<void(int)> handler) {
    for (auto& [index, button] : array) {
        int i = index;
        QObject::connect(button, &QAbstractButton::clicked, context, [handler, i] { handler(i); });
    }
}

}  // namespace forms
