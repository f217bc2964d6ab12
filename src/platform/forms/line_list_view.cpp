#include "platform/forms/line_list_view.h"

#include <QAbstractListModel>

#include <algorithm>
#include <climits>

namespace forms {

class LineListModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole || index.row() >= count_) return {};
        return QString::fromStdString(text_(static_cast<std::size_t>(index.row())));
    }

    void set(std::size_t count, LineListView::LineText text) {
        beginResetModel();
        count_ = static_cast<int>(std::min<std::size_t>(count, INT_MAX));
        text_ = std::move(text);
        if (!text_) count_ = 0;
        endResetModel();
    }

    std::string text(int row) const {
        return row >= 0 && row < count_ ? text_(static_cast<std::size_t>(row)) : std::string();
    }

private:
    int count_ = 0;
    LineListView::LineText text_;
};

LineListView::LineListView(QWidget* parent) : QListView(parent), model_(std::make_unique<LineListModel>()) {
    setModel(model_.get());
    setUniformItemSizes(true);   // the height of one line serves all: no pass over every line
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

LineListView::~LineListView() { setModel(nullptr); }

void LineListView::set_lines(std::size_t count, LineText text) { model_->set(count, std::move(text)); }

void LineListView::clear() { model_->set(0, {}); }

int LineListView::count() const { return model_->rowCount(); }

std::string LineListView::text(int row) const { return model_->text(row); }

}  // namespace forms
