// The bound grid: a table of the rows of a data control's recordset, one column per bound field,
// edited in place as the old bound grid control did.
//
// - Columns are bound to fields by name; a locked column cannot be edited.
// - AllowUpdate, AllowAddNew and AllowDelete say whether rows may be changed, added (a blank last
//   row) and deleted (the Delete key on a row chosen by its record selector, or delete_row).
// - Typed values are checked against the field's type when the cell is left (a whole number for
//   Integer and Long fields within their range, a number for Single and Double, at most the size of
//   a Text field; an empty cell is Null); a value that does not fit is refused with a message and
//   the cell keeps its former value.
// - A changed row is written to the recordset when the cursor leaves the row (or on commit()):
//   BeforeUpdate runs first and may cancel, which drops the row's changes; then the row is edited
//   (or added) and updated, and AfterUpdate runs. A write that the database refuses is reported
//   and the row shows its stored values again.
// - ReBind() reads the rows again after the data control's record source changed and it was
//   refreshed; refresh_source() does both. Either commits a changed row first.
// - The record selectors (the row headers) mark the current row and a changed one.
#pragma once

#include "platform/jet/jet.h"

#include <QTableView>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace grid {

struct GridColumn {
    GridColumn() = default;
    GridColumn(std::string caption_, std::string field_, bool locked_ = false, std::string number_format_ = {},
               int width_ = 0, std::string widest_ = {})
        : caption(std::move(caption_)), field(std::move(field_)), locked(locked_),
          number_format(std::move(number_format_)), width(width_), widest(std::move(widest_)) {}

    std::string caption;          // heading
    std::string field;            // the bound field (DataField)
    bool locked = false;          // true: not editable
    std::string number_format;    // vb::Format pattern for numbers; empty: as the field prints
    int width = 0;                // pixels; 0: fitted to the heading and the values
    std::string widest;           // a fitted column is at least wide enough to show this text whole
                                  // (the widest value its field can hold, for values yet to be typed)
};

class BoundGridModel;

class BoundGrid : public QTableView {
public:
    explicit BoundGrid(QWidget* parent = nullptr);
    ~BoundGrid() override;

    // Binding. The data control must outlive the grid or be unbound first (set_data_source(nullptr)).
    void set_data_source(jet::DataControl* data_control);
    jet::DataControl* data_source() const { return data_; }
    void set_columns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const;
    void ReBind();
    void refresh_source();

    // Editing rules.
    bool AllowUpdate() const { return allow_update_; }
    void set_AllowUpdate(bool on) { allow_update_ = on; }
    bool AllowAddNew() const { return allow_add_new_; }
    void set_AllowAddNew(bool on);
    bool AllowDelete() const { return allow_delete_; }
    void set_AllowDelete(bool on) { allow_delete_ = on; }
    bool RecordSelectors() const;
    void set_RecordSelectors(bool on);
    bool AllowColMove() const;
    void set_AllowColMove(bool on);

    // Hooks: set cancel to true to refuse the write (BeforeUpdate) or the deletion (BeforeDelete).
    std::function<void(bool& cancel)> BeforeUpdate;
    std::function<void()> AfterUpdate;
    std::function<void(bool& cancel)> BeforeDelete;

    // Rows and cells (rows 0-based, the blank add-new row not counted).
    int row_count() const;
    int current_row() const;        // -1 when none
    int current_column() const;
    // Moves the cursor; leaving a changed row writes it.
    void set_current_cell(int row, int column);
    std::string text(int row, int column) const;   // as shown
    jet::Value value(int row, int column) const;   // stored value, or the typed one not yet written
    // Types text into a cell, as the user does; false when the grid refused it (locked column,
    // updates not allowed, a value the field cannot take). row == row_count() is the add-new row.
    bool set_text(int row, int column, const std::string& text);
    bool row_changed() const;                      // the current row holds changes not yet written
    // Writes the changed row (an open cell editor's text first). False when it was refused or failed.
    bool commit();
    // Drops the changes of the current row.
    void cancel_edits();
    bool delete_row(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class BoundGridModel;
    class Delegate;
    void current_changed(const QModelIndex& current, const QModelIndex& previous);
    bool commit_row(int row);
    void fit_columns();

    jet::DataControl* data_ = nullptr;
    std::unique_ptr<BoundGridModel> model_;
    Delegate* delegate_ = nullptr;
    bool allow_update_ = true;
    bool allow_add_new_ = false;
    bool allow_delete_ = false;
    bool committing_ = false;
};

}  // namespace grid
