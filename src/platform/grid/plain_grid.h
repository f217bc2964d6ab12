// The plain grid: a table of text cells that the program fills and reads itself, bound to no data.
//
// - Rows() and Cols() count every row and column, the fixed ones included. The first FixedRows()
//   rows and FixedCols() columns (1 and 1 unless set) are headings: drawn shaded, never picked by the
//   user, but readable and writable by code like any cell.
// - The current cell is (Row(), Col()); Text() is its text. Code may make any cell current, a fixed
//   one included; the user's clicks and arrow keys move it over the other cells. Tab and Shift+Tab
//   leave the grid for the window's next and previous control.
// - Column widths and the grid's width are in twips.
// - Events: RowColChange when the current cell changes (by the user or by code), DblClick,
//   MouseMove with the pointer in twips relative to the grid, KeyPress with the key's character code.
// Cells are kept in one array, so a grid of many thousand rows fills and reads quickly.
#pragma once

#include <QTableView>

#include <functional>
#include <memory>
#include <string>

namespace grid {

class PlainGridModel;

class PlainGrid : public QTableView {
    Q_OBJECT
public:
    explicit PlainGrid(QWidget* parent = nullptr);
    ~PlainGrid() override;

    int Rows() const;
    void set_Rows(int rows);   // new cells are empty; cells beyond the new size are dropped
    int Cols() const;
    void set_Cols(int cols);
    int FixedRows() const { return fixed_rows_; }
    int FixedCols() const { return fixed_cols_; }
    void set_fixed(int rows, int cols);

    int Row() const { return row_; }
    int Col() const { return col_; }
    void set_Row(int row);     // out of range: ignored
    void set_Col(int col);
    std::string Text() const { return text(row_, col_); }
    void set_Text(const std::string& text) { set_text(row_, col_, text); }

    // Any cell by position ("" outside the grid; a write outside it is ignored).
    std::string text(int row, int col) const;
    void set_text(int row, int col, const std::string& text);
    // Shows rows x cols cells whose texts `source` gives when they are drawn or read, without a
    // copy of them: for a grid of a million rows. A cell written afterwards keeps what was written;
    // a change of the row or column count makes every cell the grid's own again.
    using CellSource = std::function<std::string(int row, int col)>;
    void show_cells(int rows, int cols, CellSource source);

    int ColWidth(int col) const;               // twips
    void set_ColWidth(int col, int twips);
    int Width() const;                         // twips

signals:
    void RowColChange();
    void DblClick();
    void MouseMove(int button, int shift, float x, float y);
    void KeyPress(int key_ascii);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Rows as high as a line of the grid's font needs, accented capitals (É, Å) included, which
    // reach above the font's ascent in some families; again whenever the font changes.
    void fit_row_height();
    void user_moved(const QModelIndex& current);
    void move_current(int row, int col);

    std::unique_ptr<PlainGridModel> model_;
    int fixed_rows_ = 1;
    int fixed_cols_ = 1;
    int row_ = 0;
    int col_ = 0;
    bool moving_ = false;
};

}  // namespace grid
