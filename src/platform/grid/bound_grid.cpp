#include "platform/grid/bound_grid.h"

#include "platform/forms/message_box.h"
#include "platform/grid/cell_value.h"
#include "platform/vb/format.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>

namespace grid {

namespace {

std::string shown_text(const jet::Value& v, const GridColumn& column) {
    if (v.is_null()) return {};
    if (!column.number_format.empty() && v.is_number()) return vb::Format(v.as_double(), column.number_format);
    return v.as_string();
}

void refuse(const std::string& message) {
    forms::Beep();
    forms::MsgBox(message, forms::Buttons::OkOnly, forms::Icon::Exclamation);
}

}  // namespace

// The rows of the bound recordset as the grid shows them, with the typed values of the row being
// changed. Row r of the view is rows_[r]; with AllowAddNew one blank row follows them.
class BoundGridModel : public QAbstractTableModel {
public:
    struct Row {
        jet::Bookmark bookmark = 0;
        std::vector<jet::Value> values;
        std::vector<std::optional<jet::Value>> typed;   // per column: typed, not yet written
        bool is_new = false;                            // typed into the add-new row
        bool changed() const {
            for (const auto& t : typed)
                if (t) return true;
            return false;
        }
    };

    explicit BoundGridModel(BoundGrid& grid) : grid_(grid) {}

    std::vector<GridColumn> columns;
    std::vector<Row> rows;
    std::vector<std::optional<jet::FieldDef>> defs;
    int current = -1;

    int stored_rows() const {
        int n = static_cast<int>(rows.size());
        if (n > 0 && rows.back().is_new) --n;
        return n;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid()) return 0;
        return static_cast<int>(rows.size()) + (add_row_shown() ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }

    bool add_row_shown() const {
        return grid_.AllowAddNew() && (rows.empty() || !rows.back().is_new);
    }

    jet::Value value(int r, int c) const {
        if (r < 0 || r >= static_cast<int>(rows.size()) || c < 0 || c >= static_cast<int>(columns.size())) return {};
        const Row& row = rows[static_cast<std::size_t>(r)];
        const auto& t = row.typed[static_cast<std::size_t>(c)];
        return t ? *t : row.values[static_cast<std::size_t>(c)];
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        const auto& col = columns[static_cast<std::size_t>(index.column())];
        return QString::fromStdString(shown_text(value(index.row(), index.column()), col));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal) {
            if (section < 0 || section >= static_cast<int>(columns.size())) return {};
            return QString::fromStdString(columns[static_cast<std::size_t>(section)].caption);
        }
        // Record selectors: the current row, a changed row, the add-new row.
        const bool is_add_row = section >= static_cast<int>(rows.size());
        if (section < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(section)].changed())
            return QStringLiteral("\u270E");
        if (section == current) return QStringLiteral("\u25B6");
        if (is_add_row) return QStringLiteral("*");
        return QString();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable(index.row(), index.column())) f |= Qt::ItemIsEditable;
        return f;
    }

    bool editable(int r, int c) const {
        if (c < 0 || c >= static_cast<int>(columns.size()) || columns[static_cast<std::size_t>(c)].locked) return false;
        if (!defs[static_cast<std::size_t>(c)]) return false;
        const bool add_row = r >= stored_rows();
        return add_row ? grid_.AllowAddNew() : grid_.AllowUpdate();
    }

    bool setData(const QModelIndex& index, const QVariant& v, int role) override {
        if (role != Qt::EditRole || !index.isValid()) return false;
        return grid_.set_text(index.row(), index.column(), v.toString().toStdString());
    }

    void reset_rows(std::vector<Row> r) {
        beginResetModel();
        rows = std::move(r);
        current = -1;
        endResetModel();
    }

    void row_changed(int r) {
        emit dataChanged(index(r, 0), index(r, std::max(0, columnCount() - 1)));
        emit headerDataChanged(Qt::Vertical, r, r);
    }

    void headers_changed() {
        if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

    void append_new_row() {
        const int r = static_cast<int>(rows.size());
        Row row;
        row.is_new = true;
        row.values.assign(columns.size(), jet::Value());
        row.typed.assign(columns.size(), std::nullopt);
        // The add-new row turns into this row: the count stays, the blank row reappears on commit.
        rows.push_back(std::move(row));
        emit headerDataChanged(Qt::Vertical, r, r);
    }

    void drop_new_row() {
        if (rows.empty() || !rows.back().is_new) return;
        rows.pop_back();
        emit dataChanged(index(static_cast<int>(rows.size()), 0),
                         index(static_cast<int>(rows.size()), std::max(0, columnCount() - 1)));
        headers_changed();
    }

    // The typed add-new row is stored now: it becomes an ordinary row and a new blank add-new
    // row follows it.
    void mark_added(Row& row) {
        const int r = static_cast<int>(rows.size());
        beginInsertRows({}, r, r);
        row.is_new = false;
        endInsertRows();
    }

    void remove(int r) {
        beginRemoveRows({}, r, r);
        rows.erase(rows.begin() + r);
        endRemoveRows();
    }

private:
    BoundGrid& grid_;
};

// Remembers the open cell editor, so that commit() can take its text first.
class BoundGrid::Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* e = QStyledItemDelegate::createEditor(parent, option, index);
        editor = e;
        return e;
    }
    void destroyEditor(QWidget* e, const QModelIndex& index) const override {
        if (editor == e) editor = nullptr;
        QStyledItemDelegate::destroyEditor(e, index);
    }
    mutable QPointer<QWidget> editor;
};

BoundGrid::BoundGrid(QWidget* parent) : QTableView(parent), model_(std::make_unique<BoundGridModel>(*this)) {
    setModel(model_.get());
    delegate_ = new Delegate(this);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setSectionsMovable(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &BoundGrid::current_changed);
}

BoundGrid::~BoundGrid() {
    setModel(nullptr);
}

void BoundGrid::set_data_source(jet::DataControl* data_control) {
    data_ = data_control;
    ReBind();
}

void BoundGrid::set_columns(std::vector<GridColumn> columns) {
    model_->columns = std::move(columns);
    ReBind();
}

const std::vector<GridColumn>& BoundGrid::columns() const { return model_->columns; }

void BoundGrid::set_AllowAddNew(bool on) {
    allow_add_new_ = on;
    ReBind();
}

bool BoundGrid::RecordSelectors() const { return !verticalHeader()->isHidden(); }
void BoundGrid::set_RecordSelectors(bool on) { verticalHeader()->setVisible(on); }
bool BoundGrid::AllowColMove() const { return horizontalHeader()->sectionsMovable(); }
void BoundGrid::set_AllowColMove(bool on) { horizontalHeader()->setSectionsMovable(on); }

void BoundGrid::ReBind() {
    if (!committing_ && row_changed()) commit();
    std::vector<BoundGridModel::Row> rows;
    model_->defs.assign(model_->columns.size(), std::nullopt);
    if (data_ != nullptr && data_->bound()) {
        jet::Recordset& rs = data_->recordset();
        const std::string& table = rs.source().table_name();
        for (std::size_t c = 0; c < model_->columns.size(); ++c)
            model_->defs[c] = rs.database().field_def(table, model_->columns[c].field);
        if (rs.record_count() > 0) {
            rs.move_first();
            while (!rs.eof()) {
                BoundGridModel::Row row;
                row.bookmark = rs.bookmark();
                row.typed.assign(model_->columns.size(), std::nullopt);
                for (std::size_t c = 0; c < model_->columns.size(); ++c)
                    row.values.push_back(model_->defs[c] ? rs.field(model_->columns[c].field) : jet::Value());
                rows.push_back(std::move(row));
                rs.move_next();
            }
            rs.move_first();
        }
    }
    model_->reset_rows(std::move(rows));
    fit_columns();
}

void BoundGrid::refresh_source() {
    if (row_changed()) commit();
    if (data_ != nullptr && data_->bound()) data_->refresh();
    ReBind();
}

void BoundGrid::fit_columns() {
    // A cell's text has the focus frame's margin and one pixel on each side, and the grid line.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    for (std::size_t c = 0; c < model_->columns.size(); ++c) {
        const GridColumn& column = model_->columns[c];
        const int i = static_cast<int>(c);
        if (column.width > 0) {
            setColumnWidth(i, column.width);
            continue;
        }
        resizeColumnToContents(i);
        if (!column.widest.empty()) {
            const int needed = fontMetrics().horizontalAdvance(QString::fromStdString(column.widest)) + margins;
            if (columnWidth(i) < needed) setColumnWidth(i, needed);
        }
    }
}

int BoundGrid::row_count() const { return model_->stored_rows(); }
int BoundGrid::current_row() const { return model_->current; }
int BoundGrid::current_column() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void BoundGrid::set_current_cell(int row, int column) {
    setCurrentIndex(model_->index(row, column));
}

std::string BoundGrid::text(int row, int column) const {
    if (column < 0 || column >= static_cast<int>(model_->columns.size())) return {};
    return shown_text(model_->value(row, column), model_->columns[static_cast<std::size_t>(column)]);
}

jet::Value BoundGrid::value(int row, int column) const { return model_->value(row, column); }

bool BoundGrid::set_text(int row, int column, const std::string& text) {
    if (row < 0 || row > row_count() || !model_->editable(row, column)) return false;
    if (row == row_count() && !allow_add_new_) return false;
    const auto c = static_cast<std::size_t>(column);
    CellValue v = cell_value(*model_->defs[c], text, model_->columns[c].caption);
    if (!v.value) {
        refuse(v.message);
        return false;
    }
    if (row != model_->current) set_current_cell(row, column);
    if (row >= static_cast<int>(model_->rows.size())) model_->append_new_row();
    auto& r = model_->rows[static_cast<std::size_t>(row)];
    if (*v.value == r.values[c] && !r.is_new) r.typed[c].reset();
    else r.typed[c] = *v.value;
    model_->row_changed(row);
    return true;
}

bool BoundGrid::row_changed() const {
    const int r = model_->current;
    return r >= 0 && r < static_cast<int>(model_->rows.size()) && model_->rows[static_cast<std::size_t>(r)].changed();
}

bool BoundGrid::commit() {
    if (delegate_->editor) {
        QWidget* e = delegate_->editor;
        commitData(e);
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
    if (!row_changed()) return true;
    return commit_row(model_->current);
}

void BoundGrid::cancel_edits() {
    const int r = model_->current;
    if (r < 0 || r >= static_cast<int>(model_->rows.size())) return;
    auto& row = model_->rows[static_cast<std::size_t>(r)];
    if (row.is_new) {
        model_->drop_new_row();
        return;
    }
    for (auto& t : row.typed) t.reset();
    model_->row_changed(r);
}

bool BoundGrid::commit_row(int r) {
    if (committing_ || data_ == nullptr || !data_->bound()) return false;
    if (r < 0 || r >= static_cast<int>(model_->rows.size())) return false;
    auto& row = model_->rows[static_cast<std::size_t>(r)];
    if (!row.changed()) return true;
    committing_ = true;
    bool cancel = false;
    if (BeforeUpdate) BeforeUpdate(cancel);
    if (cancel) {
        committing_ = false;
        const int keep = model_->current;
        model_->current = r;
        cancel_edits();
        model_->current = keep;
        return false;
    }
    jet::Recordset& rs = data_->recordset();
    bool ok = true;
    try {
        if (row.is_new) rs.add_new();
        else {
            rs.set_bookmark(row.bookmark);
            rs.edit();
        }
        for (std::size_t c = 0; c < model_->columns.size(); ++c)
            if (row.typed[c]) rs.set(model_->columns[c].field, *row.typed[c]);
        rs.update();
        if (row.is_new) rs.set_bookmark(rs.last_modified());
        row.bookmark = rs.bookmark();
        for (std::size_t c = 0; c < model_->columns.size(); ++c)
            if (model_->defs[c]) row.values[c] = rs.field(model_->columns[c].field);
    } catch (const jet::JetError& e) {
        if (rs.editing()) rs.cancel_update();
        ok = false;
        refuse(e.what());
    }
    for (auto& t : row.typed) t.reset();
    if (row.is_new) {
        if (ok) model_->mark_added(row);
        else model_->drop_new_row();
    }
    if (r < static_cast<int>(model_->rows.size())) model_->row_changed(r);
    committing_ = false;
    if (ok && AfterUpdate) AfterUpdate();
    return ok;
}

bool BoundGrid::delete_row(int r) {
    if (!allow_delete_ || data_ == nullptr || r < 0 || r >= row_count()) return false;
    bool cancel = false;
    if (BeforeDelete) BeforeDelete(cancel);
    if (cancel) return false;
    jet::Recordset& rs = data_->recordset();
    try {
        rs.set_bookmark(model_->rows[static_cast<std::size_t>(r)].bookmark);
        rs.delete_current();
    } catch (const jet::JetError& e) {
        refuse(e.what());
        return false;
    }
    if (model_->current == r) model_->current = -1;
    model_->remove(r);
    return true;
}

void BoundGrid::current_changed(const QModelIndex& current, const QModelIndex& previous) {
    const int before = previous.isValid() ? previous.row() : model_->current;
    const int now = current.isValid() ? current.row() : -1;
    if (before == now) return;
    if (before >= 0 && before < static_cast<int>(model_->rows.size()) && model_->rows[static_cast<std::size_t>(before)].changed())
        commit_row(before);
    model_->current = now;
    model_->headers_changed();
}

void BoundGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && allow_delete_ && state() != QAbstractItemView::EditingState) {
        const QModelIndexList rows = selectionModel()->selectedRows();
        if (!rows.isEmpty()) {
            delete_row(rows.first().row());
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && state() != QAbstractItemView::EditingState && row_changed()) {
        cancel_edits();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace grid
