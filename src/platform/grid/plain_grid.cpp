#include "platform/grid/plain_grid.h"

#include "platform/forms/twips.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include <unordered_map>
#include <vector>

namespace grid {

class PlainGridModel : public QAbstractTableModel {
public:
    explicit PlainGridModel(PlainGrid& grid) : grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return QString::fromStdString(cell(index.row(), index.column()));
        if (role == Qt::BackgroundRole && fixed(index.row(), index.column()))
            return grid_.palette().color(QPalette::Button);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        if (fixed(index.row(), index.column())) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    void resize(int rows, int cols) {
        beginResetModel();
        std::vector<std::string> next(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c)
                next[static_cast<std::size_t>(r) * cols + c] =
                    source_ ? cell(r, c) : std::move(cells_[static_cast<std::size_t>(r) * cols_ + c]);
        cells_ = std::move(next);
        source_ = nullptr;
        overrides_.clear();
        rows_ = rows;
        cols_ = cols;
        endResetModel();
    }

    std::string cell(int r, int c) const {
        const std::size_t i = static_cast<std::size_t>(r) * cols_ + c;
        if (!source_) return cells_[i];
        const auto o = overrides_.find(i);
        return o != overrides_.end() ? o->second : source_(r, c);
    }
    bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }
    void set_cell(int r, int c, const std::string& text) {
        const std::size_t i = static_cast<std::size_t>(r) * cols_ + c;
        if (source_) overrides_[i] = text;
        else cells_[i] = text;
        const QModelIndex at = index(r, c);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
    void show_source(int rows, int cols, PlainGrid::CellSource source) {
        beginResetModel();
        cells_ = {};
        overrides_.clear();
        source_ = std::move(source);
        rows_ = source_ ? rows : 0;
        cols_ = source_ ? cols : 0;
        endResetModel();
    }

    void fixed_changed() {
        if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    }

private:
    bool fixed(int r, int c) const { return r < grid_.FixedRows() || c < grid_.FixedCols(); }

    PlainGrid& grid_;
    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::string> cells_;
    PlainGrid::CellSource source_;   // when set: the texts of the cells not written since
    std::unordered_map<std::size_t, std::string> overrides_;
};

PlainGrid::PlainGrid(QWidget* parent) : QTableView(parent), model_(std::make_unique<PlainGridModel>(*this)) {
    setModel(model_.get());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    fit_row_height();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab go on to the window's other controls (the arrow keys move over the cells):
    // moving over the cells instead, Tab would never leave the grid.
    setTabKeyNavigation(false);
    setMouseTracking(true);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { user_moved(current); });
}

void PlainGrid::fit_row_height() {
    const QFontMetrics metrics(font());
    const int ink = metrics.boundingRect(QStringLiteral("\u00C9\u00C5\u0116gjy")).height();
    verticalHeader()->setDefaultSectionSize(std::max(metrics.height(), ink) + 4);
}

void PlainGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) fit_row_height();
}

PlainGrid::~PlainGrid() {
    setModel(nullptr);
}

int PlainGrid::Rows() const { return model_->rowCount(); }
int PlainGrid::Cols() const { return model_->columnCount(); }

void PlainGrid::set_Rows(int rows) {
    model_->resize(std::max(0, rows), Cols());
    move_current(std::min(row_, std::max(0, rows - 1)), col_);
}

void PlainGrid::set_Cols(int cols) {
    model_->resize(Rows(), std::max(0, cols));
    move_current(row_, std::min(col_, std::max(0, cols - 1)));
}

void PlainGrid::set_fixed(int rows, int cols) {
    fixed_rows_ = std::max(0, rows);
    fixed_cols_ = std::max(0, cols);
    model_->fixed_changed();
}

void PlainGrid::set_Row(int row) {
    if (row >= 0 && row < Rows()) move_current(row, col_);
}

void PlainGrid::set_Col(int col) {
    if (col >= 0 && col < Cols()) move_current(row_, col);
}

std::string PlainGrid::text(int row, int col) const {
    return model_->inside(row, col) ? model_->cell(row, col) : std::string();
}

void PlainGrid::show_cells(int rows, int cols, CellSource source) {
    model_->show_source(std::max(0, rows), std::max(0, cols), std::move(source));
    move_current(std::min(row_, std::max(0, Rows() - 1)), std::min(col_, std::max(0, Cols() - 1)));
}

void PlainGrid::set_text(int row, int col, const std::string& text) {
    if (model_->inside(row, col)) model_->set_cell(row, col, text);
}

int PlainGrid::ColWidth(int col) const { return forms::to_twips(columnWidth(col)); }
void PlainGrid::set_ColWidth(int col, int twips) { setColumnWidth(col, forms::to_pixels(twips)); }
int PlainGrid::Width() const { return forms::to_twips(width()); }

void PlainGrid::move_current(int row, int col) {
    const bool changed = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    if (model_->inside(row, col)) {
        moving_ = true;
        selectionModel()->setCurrentIndex(model_->index(row, col), QItemSelectionModel::ClearAndSelect);
        moving_ = false;
    }
    if (changed) emit RowColChange();
}

void PlainGrid::user_moved(const QModelIndex& current) {
    if (moving_ || !current.isValid()) return;
    move_current(current.row(), current.column());
}

void PlainGrid::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    const QPointF p = viewport()->mapTo(this, event->position().toPoint());
    emit MouseMove(static_cast<int>(event->buttons()), static_cast<int>(event->modifiers() >> 25),
                   static_cast<float>(forms::to_twips(static_cast<int>(p.x()))),
                   static_cast<float>(forms::to_twips(static_cast<int>(p.y()))));
}

void PlainGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

void PlainGrid::keyPressEvent(QKeyEvent* event) {
    QTableView::keyPressEvent(event);
    const QString text = event->text();
    if (!text.isEmpty()) emit KeyPress(text.at(0).unicode());
}

}  // namespace grid
