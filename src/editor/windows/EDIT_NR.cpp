// EDIT_NR: the controls and their places, the load step with its lists, the enable and disable
// command and the window's own small handlers. The focus and change handlers are in
// EDIT_NR_events.cpp, the record procedures in the *_record.cpp files.
#include "editor/windows/EDIT_NR.h"

#include "database/engine/globals.h"
#include "editor/windows/catalogue_lists.h"
#include "editor/windows/padlock.h"
#include "editor/windows/records.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mdi.h"
#include "platform/forms/placement.h"
#include "platform/forms/message_box.h"
#include "platform/forms/twips.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/shell_globals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>

namespace pz {

namespace {

constexpr double WINDOW_WIDTH = 3015;   // outer size (twips)
constexpr double CLIENT_WIDTH = 2910;
constexpr double CLIENT_HEIGHT = 9165;
constexpr double ROW = 330;             // one field row

const QColor RED(255, 0, 0);
const QColor DARK_BLUE(0, 0, 0xC0);     // 0xC00000
const QColor GREY(0x80, 0x80, 0x80);
const QColor PALE_GREY(0xE0, 0xE0, 0xE0);

QColor qt_colour(vb::Colour c) { return QColor(vb::red_of(c), vb::green_of(c), vb::blue_of(c)); }

QLabel* label(QWidget* parent, const char* caption, double left, double top, double width,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, double height = 255) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setAlignment(align);
    forms::set_twips_geometry(*l, left, top, width, height);
    return l;
}

QLabel* caption(QWidget* parent, const char* text, double top, double width) {
    return label(parent, text, 0, top + 15, width, Qt::AlignRight | Qt::AlignVCenter);
}

QLabel* required_mark(QWidget* parent, double left, double top) {
    auto* l = label(parent, "*", left, top, 150, Qt::AlignLeft | Qt::AlignTop, 285);
    QFont f = l->font();
    f.setPointSizeF(9.75);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, RED);
    l->setPalette(p);
    return l;
}

QLabel* marker(QWidget* parent, double left, double top) {
    auto* l = label(parent, "*", left, top, 900, Qt::AlignLeft | Qt::AlignTop);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, GREY);
    l->setPalette(p);
    l->setVisible(false);
    return l;
}

void colour_text(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

forms::TextBox* text_box(QWidget* parent, const std::string& name, double left, double top, double width) {
    auto* t = new forms::TextBox(parent);
    t->setObjectName(QString::fromStdString(name));
    forms::set_twips_geometry(*t, left, top, width, 285);
    return t;
}

forms::ComboBox* combo(QWidget* parent, const std::string& name, double left, double top, double width,
                       bool editable) {
    auto* c = new forms::ComboBox(parent, editable);
    c->setObjectName(QString::fromStdString(name));
    forms::set_twips_geometry(*c, left, top, width, 315);
    return c;
}

QFrame* panel(QWidget* parent, double left, double top, double width, double height) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    forms::set_twips_geometry(*f, left, top, width, height);
    return f;
}

QPushButton* lock_button(QWidget* parent, double left, double top) {
    auto* b = new QPushButton(parent);
    b->setIconSize(QSize(20, 20));
    forms::set_twips_geometry(*b, left, top, 360, 360);
    return b;
}

void lock_read_only(forms::TextBox* t) {
    t->setReadOnly(true);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, PALE_GREY);
    t->setPalette(p);
}

}  // namespace

EDIT_NR::EDIT_NR() {
    setObjectName("EDIT_NR");
    setWindowTitle(QStringLiteral("Edit Storm Sewer"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    forms::apply_layout_font(*this);
    forms::set_twips_size(*this, CLIENT_WIDTH, CLIENT_HEIGHT);
    setFixedSize(size());

    SSIndexTab1 = new QTabWidget(this);
    SSIndexTab1->setObjectName("SSIndexTab1");
    forms::set_twips_geometry(*SSIndexTab1, 0, 0, 2895, 9135);
    auto* node_page = new QWidget;
    auto* outfall_page = new QWidget;
    SSIndexTab1->addTab(node_page, QStringLiteral("Node"));
    SSIndexTab1->addTab(outfall_page, QStringLiteral("Outfall/System"));

    build_node_tab(node_page);
    build_reach_panel(node_page);
    build_outfall_tab(outfall_page);
    build_hidden_panel();

    // On no page: the write-back's magenta mark at the bottom right corner of the tab control.
    Label16 = label(this, "", 2580, 8760, 270, Qt::AlignRight | Qt::AlignBottom, 345);
    QFont big = Label16->font();
    big.setPointSizeF(13.5);
    Label16->setFont(big);
    colour_text(Label16, QColor(255, 0, 255));

    // No box takes more characters than its field holds.
    Text1[1]->setMaxLength(12);   // STATION
    Text15->setMaxLength(12);     // OUT_STA
    Text3->setMaxLength(200);     // BACKGROUND_PICTURE
    for (forms::ComboBox* names : {Combo1, Combo2, Combo10})   // structure and pipe names
        if (names->lineEdit() != nullptr) names->lineEdit()->setMaxLength(8);

    connect_handlers();
    Form_Load();
}

EDIT_NR::~EDIT_NR() = default;

void EDIT_NR::build_node_tab(QWidget* page) {
    constexpr double CAPTION_W = 1230;
    constexpr double FIELD_L = 1290;
    constexpr double FIELD_W = 1260;
    constexpr double MARK_L = 2565;

    Label3.add(0, marker(page, 45, 15));
    struct Row { int text; int caption; const char* words; int mark; };
    const Row rows[] = {{0, 0, "Node Name", -1},      {1, 11, "Station", -1},   {2, 10, "Offset", -1},
                        {-1, 9, "Structure", 0},       {3, 8, "Inlet/Top Elev", 1}, {4, 7, "Min HGL Elev", -1},
                        {5, 6, "Junc Loss Coef", -1},  {12, 13, "Initial Tc", 6}, {13, 12, "Base Flow", -1}};
    double top = 240;
    for (const Row& r : rows) {
        Label1.add(r.caption, caption(page, r.words, top, CAPTION_W));
        if (r.text >= 0) {
            Text1.add(r.text, text_box(page, "Text1(" + std::to_string(r.text) + ")", FIELD_L, top, FIELD_W));
        } else {
            Combo1 = combo(page, "Combo1", FIELD_L, top - 15, FIELD_W, true);
        }
        if (r.mark >= 0) Label14.add(r.mark, required_mark(page, MARK_L, top));
        top += ROW;
    }
    lock_read_only(Text1[0]);

    // Diagram coordinates.
    coordinate_strip(page, top + 30, 0, 0, 1);
    top += 420;

    // Areas and runoff coefficients: captions, acres and C columns; the lock buttons beside each C.
    Label1.add(1, label(page, "Acres", 810, top, 700, Qt::AlignCenter));
    Label14.add(5, required_mark(page, 1560, top - 30));
    Label1.add(2, label(page, "'C'", 1680, top, 560, Qt::AlignCenter));
    Label14.add(7, required_mark(page, 2250, top - 30));
    top += 270;
    SSPanel1.add(0, panel(page, 60, top, 690, 1230));
    SSPanel1.add(1, panel(page, 780, top, 780, 1230));
    SSPanel1.add(2, panel(page, 1590, top, 1110, 1230));
    const char* area_names[] = {"Area 1", "Area 2", "Area 3"};
    const int area_captions[] = {5, 4, 3};
    for (int n = 0; n < 3; ++n) {
        const double row_top = 75 + 390.0 * n;
        Label1.add(area_captions[n], label(SSPanel1[0], area_names[n], 30, row_top + 15, 630,
                                           Qt::AlignRight | Qt::AlignVCenter));
        Text1.add(6 + n, text_box(SSPanel1[1], "Text1(" + std::to_string(6 + n) + ")", 45, row_top, 690));
        Text1.add(9 + n, text_box(SSPanel1[2], "Text1(" + std::to_string(9 + n) + ")", 45, row_top, 630));
        SSCommand1.add(n, lock_button(SSPanel1[2], 705, row_top - 37));
    }
    for (int i = 9; i <= 11; ++i) set_fore_colour(*Text1[i], COMPUTED_BLUE);

    // The hint that the reach panel covers, and the legend at the foot of the tab.
    Label17 = label(page, "To change the data above, this node needs an outgoing pipe. Using the tool pallette "
                          "at the lower right of the main window, stretch a pipe from this node to another node.",
                    120, 5400, 2580, Qt::AlignLeft | Qt::AlignTop, 1500);
    Label17->setWordWrap(true);
    colour_text(Label17, RED);
    Label14.add(4, required_mark(page, 120, 8415));
    Label15 = label(page, "- Indicates required data.", 300, 8430, 2400);
}

void EDIT_NR::coordinate_strip(QWidget* page, double top, int index, int x_caption, int y_caption) {
    SSPanel2.add(index, panel(page, 60, top, 2640, 300));
    QFrame* strip = SSPanel2[index];
    Label10.add(x_caption, label(strip, "x", 60, 15, 240, Qt::AlignRight | Qt::AlignVCenter));
    Label11.add(index, label(strip, "", 360, 15, 960));
    Label10.add(y_caption, label(strip, "y", 1320, 15, 240, Qt::AlignRight | Qt::AlignVCenter));
    Label12.add(index, label(strip, "", 1620, 15, 960));
    colour_text(Label11[index], DARK_BLUE);
    colour_text(Label12[index], DARK_BLUE);
}

void EDIT_NR::build_reach_panel(QWidget* page) {
    constexpr double CAPTION_W = 1140;
    constexpr double FIELD_L = 1200;
    constexpr double FIELD_W = 1020;

    SSPanel6 = panel(page, 30, 5130, 2730, 3210);
    SSPanel6->setObjectName("SSPanel6");
    SSPanel6->setAutoFillBackground(true);
    Label3.add(1, marker(SSPanel6, 45, 15));

    Label1.add(14, caption(SSPanel6, "Pipe", 150, CAPTION_W));
    Combo2 = combo(SSPanel6, "Combo2", FIELD_L, 135, FIELD_W, true);
    SSCommand1.add(3, lock_button(SSPanel6, 2250, 112));
    Label14.add(8, required_mark(SSPanel6, 2625, 150));
    set_fore_colour(*Combo2, COMPUTED_BLUE);

    Label1.add(15, caption(SSPanel6, "Length", 540, CAPTION_W));
    Text1.add(14, text_box(SSPanel6, "Text1(14)", FIELD_L, 540, FIELD_W));
    Label14.add(10, required_mark(SSPanel6, 2250, 540));

    Label1.add(16, caption(SSPanel6, "Barrels", 870, CAPTION_W));
    Combo3 = combo(SSPanel6, "Combo3", FIELD_L, 855, FIELD_W, true);
    Label14.add(9, required_mark(SSPanel6, 2250, 870));

    // Heading strip: the end nodes and "Pipe Elev".
    SSPanel4.add(0, panel(SSPanel6, 45, 1245, 2640, 285));
    Label1.add(23, label(SSPanel4[0], "From", 45, 15, 840));
    Label1.add(22, label(SSPanel4[0], "Pipe Elev", 885, 15, 870, Qt::AlignCenter));
    Label1.add(24, label(SSPanel4[0], "To", 1755, 15, 840, Qt::AlignRight | Qt::AlignVCenter));
    colour_text(Label1[23], DARK_BLUE);
    colour_text(Label1[24], DARK_BLUE);

    // Elevation block: the upstream end, the row captions, the downstream end.
    SSPanel3.add(0, panel(SSPanel6, 45, 1560, 1005, 1170));
    SSPanel3.add(1, panel(SSPanel6, 1065, 1560, 600, 1170));
    SSPanel3.add(2, panel(SSPanel6, 1680, 1560, 1005, 1170));
    Label1.add(18, label(SSPanel3[1], "Crown", 15, 75, 570, Qt::AlignCenter));
    Label1.add(20, label(SSPanel3[1], "Invert", 15, 420, 570, Qt::AlignCenter));
    Label1.add(21, label(SSPanel3[1], "Lock", 15, 795, 570, Qt::AlignCenter));
    for (int end = 0; end < 2; ++end) {
        QFrame* column = SSPanel3[end == 0 ? 0 : 2];
        auto* crown = label(column, "", 45, 60, 915, Qt::AlignCenter, 285);
        crown->setFrameShape(QFrame::Box);
        colour_text(crown, qt_colour(COMPUTED_BLUE));
        Label2.add(end, crown);
        const int index = end == 0 ? 16 : 17;
        Text1.add(index, text_box(column, "Text1(" + std::to_string(index) + ")", 45, 405, 915));
        set_fore_colour(*Text1[index], COMPUTED_BLUE);
        SSCommand1.add(4 + end, lock_button(column, 322, 735));
    }
    Label14.add(11, required_mark(SSPanel6, 1065, 1950));
    Label14.add(12, required_mark(SSPanel6, 1545, 1950));

    // Slope strip.
    SSPanel4.add(1, panel(SSPanel6, 45, 2760, 2640, 300));
    Label1.add(25, label(SSPanel4[1], "Pipe Slope", 45, 15, 2550, Qt::AlignCenter));
}

void EDIT_NR::build_outfall_tab(QWidget* page) {
    constexpr double CAPTION_W = 1410;
    constexpr double FIELD_L = 1470;
    constexpr double FIELD_W = 1080;
    constexpr double MARK_L = 2565;

    Label3.add(2, marker(page, 45, 15));
    double top = 240;
    auto row = [&](int caption_index, const char* words, forms::TextBox*& box, const char* name) {
        Label1.add(caption_index, caption(page, words, top, CAPTION_W));
        box = text_box(page, name, FIELD_L, top, FIELD_W);
        top += ROW;
    };
    row(27, "Node Name", Text14, "Text14");
    lock_read_only(Text14);
    row(19, "Station", Text15, "Text15");
    row(26, "Offset", Text16, "Text16");
    Label1.add(17, caption(page, "Structure", top, CAPTION_W));
    Combo10 = combo(page, "Combo10", FIELD_L, top - 15, FIELD_W, true);
    Combo10->set_text("Combo10");
    Label14.add(3, required_mark(page, MARK_L, top));
    top += ROW;
    row(28, "Inlet/Top El.", Text13, "Text13");
    Label1.add(29, caption(page, "Tailwater/Weir El.", top, CAPTION_W));
    Text17 = text_box(page, "Text17", FIELD_L, top, FIELD_W);
    Label14.add(13, required_mark(page, MARK_L, top));
    top += ROW;
    Label4 = caption(page, "Exit Loss Coeff.", top, CAPTION_W);
    Text18 = text_box(page, "Text18", FIELD_L, top, FIELD_W);
    top += ROW;

    coordinate_strip(page, top + 30, 1, 3, 2);
    top += 450;

    // Storm event: the two options and the pair of lists each shows.
    SSPanel7 = new QGroupBox(QStringLiteral("Storm Event"), page);
    forms::set_twips_geometry(*SSPanel7, 30, top, 2775, 1590);
    QPalette frame_colours = SSPanel7->palette();
    frame_colours.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    SSPanel7->setPalette(frame_colours);
    Option1.add(0, new QRadioButton(QStringLiteral("IDF Coefficients (DOT)"), SSPanel7));
    forms::set_twips_geometry(*Option1[0], 45, 270, 2700, 255);
    Option1.add(1, new QRadioButton(QStringLiteral("User Defined Intensity Tables"), SSPanel7));
    forms::set_twips_geometry(*Option1[1], 45, 540, 2700, 255);
    Option1[0]->setChecked(true);
    Label7.add(1, label(SSPanel7, "Zone", 60, 870, 900, Qt::AlignRight | Qt::AlignVCenter));
    Label14.add(14, required_mark(SSPanel7, 2475, 870));
    Label8.add(1, label(SSPanel7, "Frequency", 60, 1215, 900, Qt::AlignRight | Qt::AlignVCenter));
    Label14.add(15, required_mark(SSPanel7, 2475, 1215));
    for (int i = 0; i < 2; ++i) {
        Combo11.add(i, combo(SSPanel7, "Combo11(" + std::to_string(i) + ")", 1020, 840, 1440, false));
        Combo12.add(i, combo(SSPanel7, "Combo12(" + std::to_string(i) + ")", 1020, 1185, 1440, false));
    }
    Combo11[1]->setVisible(false);
    Combo12[1]->setVisible(false);
    top += 1680;

    SSPanel8 = new QGroupBox(QStringLiteral("Default Runoff Coefficients"), page);
    forms::set_twips_geometry(*SSPanel8, 60, top, 2655, 870);
    Label14.add(16, required_mark(page, 2520, top - 30));
    Label7.add(0, label(SSPanel8, "Area 1", 90, 270, 780, Qt::AlignCenter));
    Label8.add(0, label(SSPanel8, "Area 2", 930, 270, 780, Qt::AlignCenter));
    Label9 = label(SSPanel8, "Area 3", 1770, 270, 780, Qt::AlignCenter);
    Text4 = text_box(SSPanel8, "Text4", 90, 510, 780);
    Text5 = text_box(SSPanel8, "Text5", 930, 510, 780);
    Text6 = text_box(SSPanel8, "Text6", 1770, 510, 780);
    top += 960;

    SSPanel9 = new QGroupBox(page);
    forms::set_twips_geometry(*SSPanel9, 60, top, 2655, 1230);
    Label5 = label(SSPanel9, "Designed By", 90, 120, 2400);
    Text200 = text_box(SSPanel9, "Text200", 90, 360, 2460);
    Text200->setMaxLength(20);
    Label6 = label(SSPanel9, "Checked By", 90, 660, 2400);
    Text300 = text_box(SSPanel9, "Text300", 90, 900, 2460);
    Text300->setMaxLength(20);
    top += 1320;

    Label13 = label(page, "Diagram Background Picture", 60, top, 2640);
    Text3 = text_box(page, "Text3", 60, top + 255, 2655);
    Command1 = new QPushButton(QStringLiteral("Browse"), page);
    forms::set_twips_geometry(*Command1, 1740, top + 600, 975, 315);
}

void EDIT_NR::build_hidden_panel() {
    // To the right of the client area and hidden: controls the code uses but nobody sees.
    SSPanel5 = panel(this, CLIENT_WIDTH + 120, 120, 2400, 3000);
    SSPanel5->setVisible(false);
    List100 = new QListWidget(SSPanel5);
    forms::set_twips_geometry(*List100, 60, 300, 1200, 1200);
    Command3.add(0, new QPushButton(QStringLiteral("Disable All Fields"), SSPanel5));
    Command3.add(1, new QPushButton(QStringLiteral("Enable All Fields"), SSPanel5));
    SSCommand2.add(0, lock_button(SSPanel5, 60, 2000));
    SSCommand2.add(1, lock_button(SSPanel5, 480, 2000));
    SSCommand2[0]->setIcon(editor::padlock_picture(false));
    SSCommand2[1]->setIcon(editor::padlock_picture(true));
    Text2 = text_box(SSPanel5, "Text2", 60, 2500, 900);
    for (auto& [i, b] : Command3) b->setVisible(false);
    for (auto& [i, b] : SSCommand2) b->setVisible(false);
    Text2->setVisible(false);
}

void EDIT_NR::Form_Load() {
    // Barrels.
    Combo3->clear_list();
    for (int i = 1; i <= 10; ++i) Combo3->add_item(std::to_string(i));

    if (!vb::Trim(CURRENT_DATABASE).empty()) {
        editor::fill_structure_lists(*this, false);
        editor::fill_pipe_list(*this, false);
    }

    forms::set_twips_size(*this, CLIENT_WIDTH, CLIENT_HEIGHT);
    for (int i = 0; i <= 5; ++i) set_lock(i, true);

    editor::fill_zone_list(*this, false);

    for (const char* period : {"2", "3", "5", "10", "25", "50"}) Combo12[0]->add_item(period);
    Combo12[0]->set_list_index(-1);

    EDIT_NR_LOADED = true;
    Combo1->repaint();
}

void EDIT_NR::unload() {
    if (!loaded()) return;
    save_pending_edits(true);
    // The window goes with its frame in the main window.
    if (QMdiSubWindow* frame = forms::mdi_frame(instance())) delete frame;
    SingleInstance<EDIT_NR>::unload();
    EDIT_NR_LOADED = false;
}

void EDIT_NR::set_visible(bool visible) {
    if (!visible) {
        if (!loaded()) return;
        EDIT_NR& w = instance();
        if (QMdiSubWindow* frame = forms::mdi_frame(w)) frame->hide();
        w.hide();
        return;
    }
    EDIT_NR& w = instance();
    QMdiSubWindow* frame = forms::show_mdi_child(w);
    if (frame != nullptr) forms::place_in_view(*frame, QPoint(0, 0));
}

bool EDIT_NR::visible_now() {
    if (!loaded()) return false;
    EDIT_NR& w = instance();
    if (QMdiSubWindow* frame = forms::mdi_frame(w)) return !frame->isHidden() && !w.isHidden();
    return !w.isHidden();
}

void EDIT_NR::Command3_Click(int Index) {
    const bool enabled = Index != 0;
    for (auto& [i, box] : Text1) box->setEnabled(enabled);
    Combo1->setEnabled(enabled);
    Combo2->setEnabled(enabled);
    Combo3->setEnabled(enabled);
    for (auto& [i, b] : SSCommand1) b->setEnabled(enabled);
}

void EDIT_NR::Form_Click() {
    const QWidget* outer = forms::mdi_frame(*this);
    const double width = outer != nullptr ? forms::to_twips(outer->width()) : WINDOW_WIDTH;
    forms::MsgBox("WIDTH = " + vb::Trim(vb::Str(std::lround(width))));
}

void EDIT_NR::SSIndexTab1_MouseMove() { Label16->setText(QString()); }

void EDIT_NR::Text2_Change() {
    const double n = vb::Val(Text2->text());
    if (n > 0 && n < 11) Combo3->set_list_index(static_cast<int>(vb::round_half_even(n - 1)));
}

bool EDIT_NR::shows_computed(int Index) const {
    return SSCommand1[Index]->icon().cacheKey() == SSCommand2[0]->icon().cacheKey();
}

void EDIT_NR::set_lock(int Index, bool computed) { SSCommand1[Index]->setIcon(SSCommand2[computed ? 0 : 1]->icon()); }

void EDIT_NR::set_fore_colour(QWidget& control, vb::Colour colour) {
    control.setProperty("ForeColor", static_cast<qlonglong>(colour));
    // A system colour (high bit set) is the palette's own colour.
    const QColor c = (colour & static_cast<vb::Colour>(0x80000000u)) != 0
                         ? QApplication::palette().color(QPalette::Text)
                         : qt_colour(colour);
    QPalette p = control.palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::WindowText, c);
    control.setPalette(p);
}

vb::Colour EDIT_NR::fore_colour(const QWidget& control) const {
    const QVariant v = control.property("ForeColor");
    return v.isValid() ? static_cast<vb::Colour>(v.toLongLong()) : WINDOW_TEXT_COLOUR;
}

void EDIT_NR::closeEvent(QCloseEvent* event) {
    // The window is not closed by the engineer: its close box hides it, as the system change does.
    event->ignore();
    set_visible(false);
}

void EDIT_NR::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    forms::run_event([this] { Form_Click(); });
}

}  // namespace pz
