// Controls with the old events (Click, Change, GotFocus), control arrays, twips geometry, the
// progress panel and the mouse pointer.
#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/hint_button.h"
#include "platform/forms/hint_panel.h"
#include "platform/forms/list_box.h"
#include "platform/forms/mdi.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/progress_panel.h"
#include "platform/forms/test_application.h"
#include "platform/forms/text_box.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace forms;

namespace {

struct Counts {
    int click = 0, change = 0, focus = 0;
};

void count(ComboBox& c, Counts& n) {
    QObject::connect(&c, &ComboBox::Click, [&n] { ++n.click; });
    QObject::connect(&c, &ComboBox::Change, [&n] { ++n.change; });
    QObject::connect(&c, &ComboBox::GotFocus, [&n] { ++n.focus; });
}

void type_key(QWidget* w, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

}  // namespace

TEST(ComboBox, ClickComesWhenCodeSetsTheListPositionNotWhenTheListIsFilled) {
    ComboBox c;
    Counts n;
    count(c, n);
    c.add_item("MAIN");
    c.add_item("EAST");
    EXPECT_EQ(n.click, 0);
    EXPECT_EQ(c.list_index(), -1);   // filling selects nothing
    EXPECT_EQ(c.text(), "");
    c.set_list_index(1);
    EXPECT_EQ(n.click, 1);
    EXPECT_EQ(c.text(), "EAST");
    c.set_list_index(-1);            // empties the selection without a Click
    EXPECT_EQ(n.click, 1);
    EXPECT_EQ(c.text(), "");
    c.clear_list();
    EXPECT_EQ(c.list_count(), 0);
    EXPECT_EQ(n.click, 1);
    EXPECT_EQ(n.change, 0);
}

TEST(ComboBox, UserChoiceClicksTypingAndCodeTextChange) {
    ComboBox c;
    Counts n;
    count(c, n);
    c.add_item("MAIN");
    c.add_item("EAST");
    emit c.activated(0);   // what a choice from the list raises
    EXPECT_EQ(n.click, 1);
    EXPECT_EQ(c.text(), "MAIN");
    type_key(c.lineEdit(), Qt::Key_X, "X");
    EXPECT_EQ(n.change, 1);
    EXPECT_EQ(c.text(), "MAINX");
    EXPECT_EQ(n.click, 1);    // typing is no choice
    c.set_text("<drains>");
    EXPECT_EQ(n.change, 2);
    EXPECT_EQ(c.text(), "<drains>");
    EXPECT_EQ(n.click, 1);
}

TEST(ComboBox, GotFocusOnEveryFocusIncludingTheFirst) {
    ComboBox c;
    Counts n;
    count(c, n);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&c, &in);
    EXPECT_EQ(n.focus, 1);
    QApplication::sendEvent(&c, &in);
    EXPECT_EQ(n.focus, 2);
}

TEST(ListBox, ClickWhenCodeSetsThePositionNotWhenTheListChanges) {
    ListBox l;
    int clicks = 0;
    QObject::connect(&l, &ListBox::Click, [&] { ++clicks; });
    l.add_item("MAIN");
    l.add_item("EAST");
    l.add_item("DITCH");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(l.list_index(), -1);   // filling selects nothing
    EXPECT_EQ(l.text(), "");
    EXPECT_EQ(l.list(1), "EAST");    // unsorted: the order of adding
    l.set_list_index(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(l.text(), "EAST");
    l.set_list_index(1);             // the same position again is a Click too
    EXPECT_EQ(clicks, 2);
    l.add_item("WEST");              // adding keeps the selection
    EXPECT_EQ(l.text(), "EAST");
    l.remove_item(1);                // removing empties it, without a Click
    EXPECT_EQ(l.list_index(), -1);
    EXPECT_EQ(l.list_count(), 3);
    EXPECT_EQ(l.list(1), "DITCH");
    l.set_list_index(0);
    l.set_list_index(-1);            // no selection, no Click
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(l.text(), "");
    try {
        l.set_list_index(3);
        ADD_FAILURE() << "an index past the end is an error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 380);
    }
    l.clear_list();
    EXPECT_EQ(l.list_count(), 0);
    EXPECT_EQ(clicks, 3);
}

TEST(ListBox, UserChoiceAndDoubleClick) {
    ListBox l;
    int clicks = 0, doubles = 0;
    QObject::connect(&l, &ListBox::Click, [&] { ++clicks; });
    QObject::connect(&l, &ListBox::DblClick, [&] { ++doubles; });
    l.add_item("A");
    l.add_item("B");
    l.setCurrentRow(1);              // what a click or an arrow key does
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(l.text(), "B");
    emit l.itemDoubleClicked(l.item(1));
    EXPECT_EQ(doubles, 1);
}

TEST(ListBox, SortedListIgnoresCaseAndComparesNumbersAsText) {
    ListBox l(nullptr, true);
    for (const char* s : {"2    RCP15", "10    RCP24", "beta", "Alpha", "alpha", "1    RCP12"}) l.add_item(s);
    std::vector<std::string> got;
    for (int i = 0; i < l.list_count(); ++i) got.push_back(l.list(i));
    EXPECT_EQ(got, (std::vector<std::string>{"1    RCP12", "10    RCP24", "2    RCP15", "Alpha", "alpha", "beta"}));
}

TEST(TextBox, ChangeWhenCodeOrUserChangesTheText) {
    TextBox t;
    int changes = 0, focus = 0;
    QObject::connect(&t, &TextBox::Change, [&] { ++changes; });
    QObject::connect(&t, &TextBox::GotFocus, [&] { ++focus; });
    t.set_text("12.5");
    EXPECT_EQ(changes, 1);
    type_key(&t, Qt::Key_0, "0");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(t.text(), "12.50");
    t.set_text("12.50");   // the same text: no change
    EXPECT_EQ(changes, 2);
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&t, &in);
    EXPECT_EQ(focus, 1);
}

TEST(ControlArray, IndexesNeedNotStartAtZeroAndClicksCarryTheIndex) {
    QPushButton b0, b1;
    ControlArray<QPushButton> Command3D1;
    Command3D1.add(1, &b1);
    Command3D1.add(0, &b0);
    EXPECT_EQ(Command3D1.count(), 2);
    EXPECT_EQ(Command3D1.lbound(), 0);
    EXPECT_EQ(Command3D1.ubound(), 1);
    EXPECT_EQ(Command3D1[1], &b1);
    EXPECT_THROW(Command3D1[2], std::out_of_range);
    std::vector<int> clicked;
    QObject context;
    connect_clicks(Command3D1, &context, [&](int i) { clicked.push_back(i); });
    b1.click();
    b0.click();
    EXPECT_EQ(clicked, (std::vector<int>{1, 0}));
}

TEST(Twips, FifteenTwipsToThePixel) {
    EXPECT_EQ(to_pixels(1440), 96);
    EXPECT_EQ(to_pixels(7640), 509);   // 509.33 rounds down
    EXPECT_EQ(to_pixels(5850), 390);
    EXPECT_EQ(to_pixels(7), 0);
    EXPECT_EQ(to_pixels(8), 1);
    EXPECT_EQ(to_twips(96), 1440);
    EXPECT_EQ(twips_rect(120, 420, 7515, 285), QRect(8, 28, 501, 19));
}

// Without a main window (the welcome window, say) a window is centred on the screen.
TEST(Placement, CentringWithoutAMainWindowPlacesTheWindowInTheMiddleOfTheScreen) {
    QWidget w;
    w.setWindowFlags(Qt::FramelessWindowHint);
    set_twips_size(w, 7640, 5850);
    centre_in_view(w);
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(w.x(), screen.left() + (screen.width() - w.frameGeometry().width()) / 2);
    EXPECT_EQ(w.y(), screen.top() + (screen.height() - w.frameGeometry().height()) / 2);
}

TEST(Placement, CentringPlacesTheWindowOverTheShownMainWindow) {
    QMainWindow main;
    main.setWindowFlags(Qt::FramelessWindowHint);
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(0, 0, 500, 400);
    main.show();
    set_mdi_area(area);
    QWidget w;
    w.setWindowFlags(Qt::FramelessWindowHint);
    w.resize(300, 200);
    centre_in_view(w);
    set_mdi_area(nullptr);
    EXPECT_EQ(w.pos(), QPoint(100, 100));
}

TEST(ProgressPanel, PercentIsClampedToZeroToHundred) {
    ProgressPanel p;
    p.set_flood_percent(95);
    EXPECT_EQ(p.flood_percent(), 95);
    p.set_flood_percent(140);
    EXPECT_EQ(p.flood_percent(), 100);
    p.set_flood_percent(-3);
    EXPECT_EQ(p.flood_percent(), 0);
}

TEST(HintButton, MouseMovesRaiseMouseMove) {
    HintPanel bar;
    HintButton b(&bar, "Zoom In");
    int over_button = 0, over_bar = 0;
    QObject::connect(&b, &HintButton::MouseMove, [&] { ++over_button; });
    QObject::connect(&bar, &HintPanel::MouseMove, [&] { ++over_bar; });
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&b, &move);
    QApplication::sendEvent(&bar, &move);
    EXPECT_EQ(over_button, 1);
    EXPECT_EQ(over_bar, 1);
    EXPECT_EQ(b.hint(), "Zoom In");
}

TEST(MousePointer, HourglassAndBackToNormal) {
    set_mouse_pointer(MousePointer::Hourglass);
    EXPECT_EQ(mouse_pointer(), MousePointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    set_mouse_pointer(MousePointer::Hourglass);   // one setting, not a stack
    set_mouse_pointer(MousePointer::Default);
    EXPECT_EQ(mouse_pointer(), MousePointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
