// The plain grid: counts, fixed heading row and column, the current cell and its text, widths in
// twips, and its events.
#include "platform/grid/plain_grid.h"
#include "platform/forms/test_application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(PlainGrid, CellsKeepTheirTextWhenTheGridGrowsAndAreDroppedWhenItShrinks) {
    grid::PlainGrid g;
    g.set_Cols(3);
    g.set_Rows(2);
    g.set_text(0, 0, "Row");
    g.set_text(1, 2, "12.5");
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 3);
    g.set_Rows(5);
    g.set_Cols(4);
    EXPECT_EQ(g.text(0, 0), "Row");
    EXPECT_EQ(g.text(1, 2), "12.5");
    EXPECT_EQ(g.text(4, 3), "");
    g.set_Cols(2);
    EXPECT_EQ(g.text(1, 2), "") << "outside the grid";
    g.set_text(9, 9, "ignored");
    EXPECT_EQ(g.text(9, 9), "");
}

TEST(PlainGrid, CellsShownFromASourceAreReadWrittenAndKeptOnAResize) {
    grid::PlainGrid g;
    int asked = 0;
    g.show_cells(1000000, 3, [&asked](int r, int c) {
        ++asked;
        return std::to_string(r) + ":" + std::to_string(c);
    });
    EXPECT_EQ(g.Rows(), 1000000);
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_LT(asked, 1000) << "only the cells asked for are made";
    EXPECT_EQ(g.text(999999, 2), "999999:2");
    EXPECT_EQ(g.text(1000000, 0), "") << "outside the grid";
    g.set_text(5, 1, "written");
    EXPECT_EQ(g.text(5, 1), "written");
    EXPECT_EQ(g.text(5, 2), "5:2");
    g.set_Row(7);
    EXPECT_EQ(g.Text(), "7:0");
    g.set_Rows(10);   // the grid's own cells from here on
    EXPECT_EQ(g.text(5, 1), "written");
    EXPECT_EQ(g.text(9, 2), "9:2");
    g.set_text(9, 2, "own");
    EXPECT_EQ(g.text(9, 2), "own");
}

TEST(PlainGrid, TheCurrentCellMovesByCodeOntoAnyCellAndRaisesRowColChange) {
    grid::PlainGrid g;
    g.set_Cols(3);
    g.set_Rows(4);
    int changes = 0;
    QObject::connect(&g, &grid::PlainGrid::RowColChange, [&] { ++changes; });
    g.set_Row(2);
    g.set_Col(1);
    EXPECT_EQ(changes, 2);
    g.set_Text("MH");
    EXPECT_EQ(g.text(2, 1), "MH");
    EXPECT_EQ(g.Text(), "MH");
    g.set_Row(0);   // a fixed row: code may write the headings
    g.set_Text("NAME");
    EXPECT_EQ(g.text(0, 1), "NAME");
    g.set_Row(7);   // outside: ignored
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(changes, 3);
}

TEST(PlainGrid, FixedCellsCannotBePickedByTheUser) {
    grid::PlainGrid g;
    g.set_Cols(3);
    g.set_Rows(3);
    const QModelIndex heading = g.model()->index(0, 1);
    const QModelIndex row_number = g.model()->index(1, 0);
    const QModelIndex cell = g.model()->index(1, 1);
    EXPECT_FALSE(g.model()->flags(heading) & Qt::ItemIsSelectable);
    EXPECT_FALSE(g.model()->flags(row_number) & Qt::ItemIsSelectable);
    EXPECT_TRUE(g.model()->flags(cell) & Qt::ItemIsSelectable);
    g.set_fixed(0, 0);
    EXPECT_TRUE(g.model()->flags(heading) & Qt::ItemIsSelectable);
}

TEST(PlainGrid, TheUsersMoveIsTheCurrentCell) {
    grid::PlainGrid g;
    g.set_Cols(3);
    g.set_Rows(3);
    g.resize(400, 200);
    g.show();
    int changes = 0;
    QObject::connect(&g, &grid::PlainGrid::RowColChange, [&] { ++changes; });
    g.selectionModel()->setCurrentIndex(g.model()->index(2, 2), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(changes, 1);
}

TEST(PlainGrid, WidthsAreInTwips) {
    grid::PlainGrid g;
    g.set_Cols(2);
    g.set_Rows(2);
    g.set_ColWidth(1, 3000);
    EXPECT_EQ(g.ColWidth(1), 3000);
    g.resize(200, 100);
    EXPECT_EQ(g.Width(), 3000);
}

TEST(PlainGrid, DoubleClickMouseMoveAndKeyPressAreRaised) {
    grid::PlainGrid g;
    g.set_Cols(2);
    g.set_Rows(3);
    g.resize(300, 150);
    g.show();
    int dbl = 0;
    float x = -1, y = -1;
    int key = 0;
    QObject::connect(&g, &grid::PlainGrid::DblClick, [&] { ++dbl; });
    QObject::connect(&g, &grid::PlainGrid::MouseMove, [&](int, int, float mx, float my) { x = mx; y = my; });
    QObject::connect(&g, &grid::PlainGrid::KeyPress, [&](int k) { key = k; });
    const QPoint at(40, 20);
    QMouseEvent move(QEvent::MouseMove, at, g.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g.viewport(), &move);
    const QPoint in_grid = g.viewport()->mapTo(&g, at);
    EXPECT_FLOAT_EQ(x, static_cast<float>(in_grid.x() * 15));
    EXPECT_FLOAT_EQ(y, static_cast<float>(in_grid.y() * 15));
    QMouseEvent dblclick(QEvent::MouseButtonDblClick, at, g.viewport()->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g.viewport(), &dblclick);
    EXPECT_EQ(dbl, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&g, &press);
    EXPECT_EQ(key, 'a');
}

// Tab and Shift+Tab take the focus out of the grid to the window's next and previous control, the
// current cell staying where it was: the arrow keys move over the cells, so no control after the
// grid is cut off from the keyboard.
TEST(PlainGrid, TabLeavesTheGridBothWays) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton("Before", &window);
    auto* g = new grid::PlainGrid(&window);
    auto* after = new QPushButton("After", &window);
    layout->addWidget(before);
    layout->addWidget(g);
    layout->addWidget(after);
    g->set_Cols(3);
    g->set_Rows(3);
    g->set_Row(1);
    g->set_Col(1);
    window.show();
    window.activateWindow();
    for (int i = 0; i < 100 && !window.isActiveWindow(); ++i) QApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
    for (const auto& [modifiers, expected] : {std::pair{Qt::NoModifier, after}, std::pair{Qt::ShiftModifier, before}}) {
        g->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), g);
        QKeyEvent tab(QEvent::KeyPress, modifiers == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        QApplication::sendEvent(g, &tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << (modifiers == Qt::ShiftModifier ? "Shift+Tab" : "Tab");
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), 1);
    }
}

}  // namespace

namespace {

// Every row is as high as its text needs, capital accents (É, Ė) included: in the grid's own font,
// and in a font the window sets after the grid is made (the windows apply their layout font so).
// The grid with the height its rows' texts ask for in reach.
struct MeasuredGrid : grid::PlainGrid {
    explicit MeasuredGrid(QWidget* parent) : grid::PlainGrid(parent) {}
    using grid::PlainGrid::sizeHintForRow;
};

TEST(PlainGrid, RowsHoldAccentedCapitalsWhole) {
    QWidget window;
    auto* g = new MeasuredGrid(&window);
    g->set_Cols(2);
    g->set_Rows(3);
    g->set_text(0, 0, "STRUCTURE");
    g->set_text(1, 0, "\xc3\x89" "COLE \xc4\x96");   // ÉCOLE Ė
    g->set_text(2, 1, "\xc3\x85" "ngstr\xc3\xb6m");  // Ångström
    for (double points : {0.0, 8.0, 14.0}) {
        if (points > 0) {
            QFont f = window.font();
            f.setPointSizeF(points);
            window.setFont(f);
        }
        const QFontMetrics metrics(g->font());
        const int ink = metrics.boundingRect(QString::fromUtf8("\xc3\x89\xc3\x85\xc4\x96gjy")).height();
        for (int r = 0; r < g->Rows(); ++r) {
            EXPECT_GE(g->rowHeight(r), g->sizeHintForRow(r)) << "row " << r << " at " << points << " points";
            // The accents' ink and two pixels above and below it, as a plain row of text gets.
            EXPECT_GE(g->rowHeight(r), ink + 4) << "row " << r << " at " << points << " points";
        }
    }
}

}  // namespace
