// A read-only list of many lines without an item per line: the list asks for a line's text only
// when it draws it, so a file of a million lines is shown at once and costs no copy of its text.
#pragma once

#include <QListView>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace forms {

class LineListModel;

class LineListView : public QListView {
public:
    using LineText = std::function<std::string(std::size_t)>;

    explicit LineListView(QWidget* parent = nullptr);
    ~LineListView() override;

    // Shows `count` lines, line i being text(i) (UTF-8).
    void set_lines(std::size_t count, LineText text);
    void clear();
    int count() const;
    std::string text(int row) const;   // "" outside the list

private:
    std::unique_ptr<LineListModel> model_;
};

}  // namespace forms
