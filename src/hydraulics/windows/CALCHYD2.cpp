// The hydraulics window: its controls at their design places, the load (Form_Load), the layout
// on resizing (Form_Resize) and the unload.
#include "hydraulics/windows/CALCHYD2.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/run_reporter.h"
#include "hydraulics/windows/controls.h"
#include "hydraulics/windows/results_colours.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mdi.h"
#include "platform/forms/placement.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/twips.h"
#include "platform/picture/picture_box.h"
#include "platform/vb/format.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/shell_globals.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabWidget>

namespace pz {

namespace {

// Tab pages start below the tab strip: the controls' design places are in the tab control's
// coordinates, so they move up and left by the strip and the border.
constexpr double PAGE_TOP = 360;
constexpr double PAGE_LEFT = 60;

template <class T>
T* make(QWidget* parent, const QString& caption = {}) {
    T* w = new T(parent);
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_base_of_v<QLabel, T>) w->setText(caption);
    if constexpr (std::is_base_of_v<QGroupBox, T>) w->setTitle(caption);
    return w;
}

void place(QWidget* w, double left, double top, double width, double height) {
    forms::set_twips_geometry(*w, left, top, width, height);
}

// A page control placed by its place on the tab control.
void place_on_page(QWidget* w, double left, double top, double width, double height) {
    place(w, left - PAGE_LEFT, top - PAGE_TOP, width, height);
}

void grey(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    w->setPalette(p);
    w->repaint();
}

}  // namespace

CALCHYD2::CALCHYD2() {
    setObjectName("CALCHYD2");
    setWindowTitle("Compute Hydraulics");
    setAttribute(Qt::WA_DeleteOnClose);
    reporter_ = make_CALCHYD2_reporter(*this);
    build_controls();
    connect_handlers();
    forms::run_event([this] { Form_Load(); });
}

CALCHYD2::~CALCHYD2() {
    // Form_Unload: nothing else is reset; the settings record keeps the last stored options.
    CALCHYD2_LOADED = false;
}

void CALCHYD2::build_controls() {
    forms::apply_layout_font(*this);
    SSIndexTab1 = new QTabWidget(this);
    auto* options = new QWidget;
    auto* messages = new QWidget;
    auto* profile = new QWidget;
    SSIndexTab1->addTab(options, "Options");
    SSIndexTab1->addTab(messages, "Messages");
    SSIndexTab1->addTab(profile, "Profile");

    // Options page.
    Panel3D2 = make<QFrame>(options);
    Panel3D2->setFrameShape(QFrame::StyledPanel);
    place_on_page(Panel3D2, 120, 420, 6120, 4875);

    Frame3 = make<QGroupBox>(Panel3D2, "Time of Concentration");
    place(Frame3, 120, 120, 5880, 1245);
    SSOption1.add(0, make<QRadioButton>(Frame3, "Computed Time of Concentration (Tc)"));
    SSOption1.add(1, make<QRadioButton>(Frame3, "Fixed Time of Concentration (Tc)"));
    place(SSOption1[0], 120, 225, 3660, 255);
    place(SSOption1[1], 120, 480, 3660, 255);
    SSOption1[0]->setChecked(true);
    Text5 = make<forms::TextBox>(Frame3);
    Text5->set_text("10");
    place(Text5, 3840, 465, 615, 285);
    Label5.add(0, make<QLabel>(Frame3, "(minutes)"));
    place(Label5[0], 4530, 495, 1000, 255);
    Check3D6 = make<QCheckBox>(Frame3, "Min. Velocity for Computing Travel Time (downstream Tc's)");
    Check3D6->setChecked(true);
    place(Check3D6, 120, 735, 5000, 255);
    Text4 = make<forms::TextBox>(Frame3);
    Text4->set_text("2.00");
    place(Text4, 5145, 720, 615, 285);
    auto* units_choice = new QWidget(Frame3);
    place(units_choice, 120, 990, 5640, 240);
    Option3D3.add(0, make<QRadioButton>(units_choice, "Metric / English"));
    Option3D3.add(1, make<QRadioButton>(units_choice, "Metric"));
    place(Option3D3[0], 0, 0, 2400, 240);
    place(Option3D3[1], 2520, 0, 1800, 240);
    Option3D3[0]->setChecked(true);

    Frame2 = make<QGroupBox>(Panel3D2, "Minor Losses");
    place(Frame2, 120, 1380, 5880, 1440);
    Check3D2 = make<QCheckBox>(Frame2, "Include Exit Loss (at Outfall)");
    place(Check3D2, 120, 240, 3600, 255);
    Check3D1 = make<QCheckBox>(Frame2, "Include Junction Losses");
    place(Check3D1, 120, 525, 3600, 255);
    SSPanel4 = make<QFrame>(Frame2);
    place(SSPanel4, 360, 810, 5400, 570);
    Option3D5.add(0, make<QRadioButton>(SSPanel4, "Use Velocity of Downstream Pipe (DOT preferred)"));
    Option3D5.add(1, make<QRadioButton>(SSPanel4, "Use Velocity of Upstream Pipe with Highest Energy"));
    place(Option3D5[0], 0, 0, 5400, 255);
    place(Option3D5[1], 0, 285, 5400, 255);
    Option3D5[0]->setChecked(true);

    Frame7 = make<QGroupBox>(Panel3D2, "Backwater (HGL) Computation");
    place(Frame7, 120, 2880, 5880, 840);
    SSOption2.add(0, make<QRadioButton>(Frame7, "For Non-Partial Flow, Adjust HGL Up to Pipe Crown (DOT required)"));
    SSOption2.add(1, make<QRadioButton>(Frame7, "HGL Elevation Totally Dependant on Downstream HGL"));
    place(SSOption2[0], 120, 240, 5700, 255);
    place(SSOption2[1], 120, 510, 5640, 255);
    SSOption2[0]->setChecked(true);

    Frame5 = make<QGroupBox>(Panel3D2, "Tolorences");
    place(Frame5, 120, 3780, 5880, 1080);
    Label5.add(1, make<QLabel>(Frame5, "Max. Number of Itterations"));
    place(Label5[1], 120, 285, 2280, 255);
    Text3 = make<forms::TextBox>(Frame5);
    Text3->set_text("50");
    place(Text3, 2430, 255, 615, 285);
    Label5.add(2, make<QLabel>(Frame5, "Max. HGL Difference"));
    place(Label5[2], 120, 615, 2280, 255);
    Text6 = make<forms::TextBox>(Frame5);
    Text6->set_text(".01");
    place(Text6, 2430, 585, 615, 285);
    const char* passes[] = {"50", "250", "1k", "5k", "32k"};
    const char* tolerances[] = {".25", ".1", ".01", ".001", ".0001"};
    for (int i = 0; i < 5; ++i) {
        Command1.add(i, make<QPushButton>(Frame5, passes[i]));
        place(Command1[i], 3120 + i * 540, 255, 510, 285);
        Command2.add(i, make<QPushButton>(Frame5, tolerances[i]));
        place(Command2[i], 3120 + i * 540, 585, 510, 285);
    }
    Label3 = make<QLabel>(Frame5, "Number of Passes Through System (3 min)");
    place(Label3, 120, 870, 5640, 195);

    // Frames hidden while the window is open; the run still reads their controls.
    Frame4 = make<QGroupBox>(Panel3D2, "Exfiltration");
    place(Frame4, 120, 2880, 5880, 1000);
    SSCheck1 = make<QCheckBox>(Frame4, "Deep Well");
    SSCheck2 = make<QCheckBox>(Frame4, "French Drain");
    SSCheck3 = make<QCheckBox>(Frame4, "Do NOT Allow Total Flow (Q) to be Negative");
    SSCheck3->setChecked(true);
    place(SSCheck1, 120, 240, 2400, 255);
    place(SSCheck2, 120, 510, 2400, 255);
    place(SSCheck3, 2640, 240, 3120, 255);
    Frame1 = make<QGroupBox>(Panel3D2, "Pipe Lengths");
    place(Frame1, 120, 1380, 5880, 1000);
    Option3D7.add(0, make<QRadioButton>(Frame1, "Use center-to-center length for hydraulics"));
    Option3D7.add(1, make<QRadioButton>(Frame1, "Use quantity lengths for hydraulics"));
    place(Option3D7[0], 120, 240, 4200, 255);
    place(Option3D7[1], 120, 510, 4200, 255);
    Option3D7[0]->setChecked(true);
    Label5.add(3, make<QLabel>(Frame1, "Min. Physical Velocity"));
    place(Label5[3], 4380, 240, 1400, 255);
    Text7 = make<forms::TextBox>(Frame1);
    Text7->set_text("2.50");
    place(Text7, 4380, 510, 735, 285);
    SSFrame1 = make<QGroupBox>(Panel3D2);
    place(SSFrame1, 120, 120, 5880, 600);
    const char* status[] = {"Existing", "Proposed", "Future 1", "Future 2", "Future 3", "Future 4"};
    for (int i = 0; i < 6; ++i) {
        SSCheck4.add(i, make<QCheckBox>(SSFrame1, status[i]));
        place(SSCheck4[i], 120 + i * 960, 240, 960, 255);
    }
    Check3D3 = make<QCheckBox>(Panel3D2, "Show Warning if HGL Clearence Violated");
    Check3D4 = make<QCheckBox>(Panel3D2, "Show Warning if Surface Runoff Exceeds Inlet Capacity");
    Check3D3->setChecked(true);
    Check3D4->setChecked(true);
    Check3D3->hide();
    Check3D4->hide();

    // Messages page.
    List2 = make<QListWidget>(messages);
    place_on_page(List2, 120, 480, 6210, 4500);
    Command3D4 = make<QPushButton>(messages, "Print");
    place_on_page(Command3D4, 4785, 4980, 1215, 375);

    // Profile page: the picture and the controls inside it (their places in pixels of the picture).
    Picture1 = new picture::PictureBox(profile);
    place_on_page(Picture1, 120, 480, 6210, 4815);
    Picture1->set_BackColor(0x000000);
    Combo1 = new forms::ComboBox(Picture1, true);
    Combo1->setGeometry(200, 4, 96, 22);
    Command3D10 = make<QPushButton>(Picture1, "Refresh");
    Command3D10->setGeometry(200, 28, 96, 22);
    Combo1->hide();
    Command3D10->hide();
    for (int i = 0; i <= 4; ++i) {
        auto* l = new ClickLabel(Picture1);
        l->setStyleSheet("color: white; text-decoration: underline;");
        l->setAlignment(i == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
        const int top = i == 0 ? 4 : 4 + (i - 1) * 16;
        l->setGeometry(0, top, 70, 16);
        l->hide();
        Label4.add(i, l);
    }
    Option1.add(0, make<QRadioButton>(Picture1, "English Units"));
    Option1.add(1, make<QRadioButton>(Picture1, "Metric Units"));
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setStyleSheet("color: white;");
        Option1[i]->setGeometry(400, 4 + i * 18, 110, 18);
    }
    Option1[0]->setChecked(true);

    // Right-hand column.
    Command3D7 = make<QPushButton>(this, "Verify Data");
    place(Command3D7, 6835, 120, 1215, 375);
    Command3D1.add(0, make<QPushButton>(this, "FULL"));
    Command3D1.add(1, make<QPushButton>(this, "Compute"));
    place(Command3D1[0], 16860, 540, 1215, 375);
    place(Command3D1[1], 6835, 540, 1215, 375);
    Frame6 = make<QGroupBox>(this, "Reports");
    place(Frame6, 6720, 1020, 1395, 1755);
    Command3D3 = make<QPushButton>(Frame6, "Storm Tabs");
    place(Command3D3, 120, 240, 1155, 375);
    SSCommand1 = make<QPushButton>(Frame6, "Print Order");
    place(SSCommand1, 120, 660, 1155, 375);
    Option3D6.add(0, make<QRadioButton>(Frame6, "English"));
    Option3D6.add(1, make<QRadioButton>(Frame6, "Metric"));
    place(Option3D6[0], 220, 1140, 1100, 255);
    place(Option3D6[1], 220, 1440, 1100, 255);
    Option3D6[0]->setChecked(true);
    Command3D2 = make<QPushButton>(this, "Close");
    place(Command3D2, 6835, 3000, 1215, 375);

    // Progress panel.
    SSPanel3 = make<QFrame>(this);
    SSPanel3->setFrameShape(QFrame::StyledPanel);
    place(SSPanel3, 6720, 3420, 1395, 2115);
    const QFont small = forms::layout_font(*this, 7.0);
    for (int i = 0; i < 2; ++i) {
        SSPanel2.add(i, make<QFrame>(SSPanel3));
        place(SSPanel2[i], i == 0 ? 420 : 1110, 270, 255, 1635);
        Gauge1.add(i, new Gauge(SSPanel2[i]));
        Gauge1[i]->setGeometry(0, 0, forms::to_pixels(255), forms::to_pixels(1635));
        Label10.add(i, make<QLabel>(SSPanel3, i == 0 ? "Pass" : "HGL dif"));
        Label10[i]->setFont(small);
        place(Label10[i], i == 0 ? 240 : 840, 30, 600, 210);
    }
    for (int i = 0; i <= 9; ++i) {
        Label6.add(i, make<QLabel>(SSPanel3));
        Label6[i]->setFont(small);
        Label6[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(Label6[i], i < 5 ? 0 : 675, 1800, i < 5 ? 405 : 420, 195);
    }
    Label7 = make<QLabel>(SSPanel3);
    Label8 = make<QLabel>(SSPanel3);
    Label7->setFont(small);
    Label8->setFont(small);
    place(Label7, 240, 1920, 600, 195);
    place(Label8, 840, 1920, 555, 195);
    SSPanel3->hide();

    // Sizing options (hidden).
    Frame3D1 = make<QFrame>(this);
    place(Frame3D1, 6720, 3420, 1395, 2115);
    Panel3D3 = make<QFrame>(Frame3D1);
    place(Panel3D3, 0, 0, 1395, 600);
    auto* clearance_caption = make<QLabel>(Panel3D3, "Node Top to HGL Clearence:");
    place(clearance_caption, 60, 0, 1335, 195);
    Label1 = make<QLabel>(Panel3D3, "Min. Clearence");
    place(Label1, 60, 240, 735, 195);
    Text1 = make<forms::TextBox>(Panel3D3);
    Text1->set_text("1.00");
    place(Text1, 795, 225, 540, 285);
    Panel3D4 = make<QFrame>(Frame3D1);
    place(Panel3D4, 0, 660, 1395, 1455);
    auto* method_caption = make<QLabel>(Panel3D4, "Method:");
    place(method_caption, 60, 0, 1335, 195);
    Option3D4 = make<QRadioButton>(Panel3D4, "All Pipes Flowing Full");
    Option3D1 = make<QRadioButton>(Panel3D4, "All Pipes Flowing Full (fixed min. velocity)");
    Option3D2 = make<QRadioButton>(Panel3D4, "Full and Parial Flow");
    place(Option3D4, 60, 210, 1335, 225);
    place(Option3D1, 60, 450, 1335, 225);
    place(Option3D2, 60, 690, 1335, 225);
    Option3D1->setChecked(true);
    Label2 = make<QLabel>(Panel3D4, "Minimum Velocity (ft/s)");
    place(Label2, 60, 930, 1335, 195);
    Text2 = make<forms::TextBox>(Panel3D4);
    Text2->set_text("2.0000");
    place(Text2, 60, 1125, 735, 285);
    Check3D5 = make<QCheckBox>(Frame3D1, "Maintain Max Flow (Q) Downstream");
    Check3D5->setChecked(true);
    place(Check3D5, 0, 1860, 1395, 225);
    Frame3D1->hide();
}

void CALCHYD2::connect_handlers() {
    auto check = [this](QCheckBox* box, void (CALCHYD2::*handler)(int)) {
        connect(box, &QCheckBox::toggled, this, [this, handler](bool on) {
            forms::run_event([this, handler, on] { (this->*handler)(on ? -1 : 0); });
        });
    };
    check(Check3D1, &CALCHYD2::Check3D1_Click);
    check(Check3D2, &CALCHYD2::Check3D2_Click);
    check(Check3D6, &CALCHYD2::Check3D6_Click);
    check(SSCheck1, &CALCHYD2::SSCheck1_Click);
    check(SSCheck2, &CALCHYD2::SSCheck2_Click);
    check(SSCheck3, &CALCHYD2::SSCheck3_Click);
    auto group = [this](forms::ControlArray<QRadioButton>& array, void (CALCHYD2::*handler)(int, int)) {
        for (auto& [index, button] : array) {
            const int i = index;
            connect(button, &QRadioButton::toggled, this, [this, handler, i](bool on) {
                forms::run_event([this, handler, i, on] { (this->*handler)(i, on ? -1 : 0); });
            });
        }
    };
    group(Option3D5, &CALCHYD2::Option3D5_Click);
    group(SSOption1, &CALCHYD2::SSOption1_Click);
    group(SSOption2, &CALCHYD2::SSOption2_Click);
    group(Option3D7, &CALCHYD2::Option3D7_Click);
    forms::on(Text3, &forms::TextBox::Change, this, [this] { Text3_Change(); });
    forms::on(Text4, &forms::TextBox::Change, this, [this] { Text4_Change(); });
    forms::on(Text5, &forms::TextBox::Change, this, [this] { Text5_Change(); });
    forms::on(Text6, &forms::TextBox::Change, this, [this] { Text6_Change(); });
    forms::on(Text1, &forms::TextBox::LostFocus, this, [this] { Text1_LostFocus(); });
    forms::connect_clicks(Command1, this, [this](int i) { forms::run_event([this, i] { Command1_Click(i); }); });
    forms::connect_clicks(Command2, this, [this](int i) { forms::run_event([this, i] { Command2_Click(i); }); });
    forms::connect_clicks(Command3D1, this, [this](int i) { forms::run_event([this, i] { Command3D1_Click(i); }); });
    forms::on(Command3D7, &QPushButton::clicked, this, [this] { Command3D7_Click(); });
    forms::on(Command3D2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
    forms::on(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    forms::on(Command3D3, &QPushButton::clicked, this, [this] { Command3D3_Click(); });
    forms::on(Command3D4, &QPushButton::clicked, this, [this] { Command3D4_Click(); });
    forms::on(Combo1, &forms::ComboBox::Click, this, [this] { Combo1_Click(); });
    forms::on(Command3D10, &QPushButton::clicked, this, [this] { Command3D10_Click(); });
    for (auto& [index, label] : Label4) {
        const int i = index;
        label->Click = [this, i] { Label4_Click(i); };
    }
}

void CALCHYD2::Form_Load() {
    // 1-2. Hidden frames; the remaining option frames move up.
    SSFrame1->hide();
    Frame4->hide();
    Frame1->hide();
    place(Frame3, 120, 120, 5880, 1245);
    place(Frame2, 120, 1380, 5880, 1440);
    place(Frame7, 120, 2880, 5880, 840);
    place(Frame5, 120, 3780, 5880, 1080);
    // 3-5. Reports frame, Close, progress panel and its scale labels.
    place(Option3D6[0], 220, 1080, 1100, 255);
    place(Option3D6[1], 220, 1380, 1100, 255);
    place(Frame6, forms::to_twips(Frame6->x()), forms::to_twips(Frame6->y()), 1395, 1755);
    place(Command3D2, forms::to_twips(Command3D2->x()), 3000, 1215, 375);
    place(Panel3D2, 120 - PAGE_LEFT, 420 - PAGE_TOP, 6120, 4875);
    place(SSPanel3, forms::to_twips(SSPanel3->x()), 3420, 1395, 2115);
    for (int i = 0; i < 2; ++i) place(SSPanel2[i], i == 0 ? 420 : 1110, 270, 255, 1635);
    const double tops[] = {1800, 1440, 1080, 720, 360};
    for (int i = 0; i <= 4; ++i) {
        place(Label6[i], 0, tops[i] - 90, 405, 195);
        place(Label6[i + 5], 675, tops[i] - 90, 420, 195);
    }
    // 6. Height; quantity lengths selected (its handler stores 0 into LVSINT1).
    outer_height_ = 6000;
    Option3D7[1]->setChecked(true);
    // 7. Units: the metric default of Text4 is not stored over a stored velocity.
    if (METRIC_UNITS) {
        Option3D3[0]->show();
        Option3D3[1]->show();
        Option3D6[1]->setChecked(true);
        storing_units_default_ = true;
        Text4->set_text(vb::Format(2.0 / 3.2808, "0.000"));
        storing_units_default_ = false;
    } else {
        Option3D3[0]->hide();
        Option3D3[1]->hide();
        Option3D6[0]->setChecked(true);
        Text4->set_text("2.00");
    }
    // 8. Width; the window is centred when it is shown (show_window).
    outer_width_ = 8235;
    // 9. Messages list colours.
    apply_results_colours();
    // 10. Units of the sizing fields.
    if (METRIC_UNITS) {
        Label2->setText("Min. Velocity (m/s)");
        Text2->set_text(vb::Format(2.0 / 3.2808, "0.000"));
        Text1->set_text(vb::Format(1.0 / 3.2808, "0.000"));
    } else {
        Label2->setText("Min. Velocity (ft/s)");
        Text2->set_text("2.00");
        Text1->set_text("1.00");
    }
    // 11-12.
    QFont f = List2->font();
    f.setBold(false);
    f.setItalic(false);
    List2->setFont(f);
    grey(Panel3D2);
    grey(Panel3D3);
    grey(Panel3D4);
    // 13-15.
    LOAD_CALCHYD2_SETUP();
    forms::set_mouse_pointer(forms::MousePointer::Default);
    CALCHYD2_LOADED = true;
    Option3D5[0]->repaint();
    Option3D5[1]->repaint();
    Panel3D2->setPalette(Frame1->palette());
    Panel3D2->repaint();
    apply_layout(outer_width_, outer_height_);
}

void CALCHYD2::apply_results_colours() {
    const ResultsColours c = results_colours(MDIForm1::instance().cursors());
    QPalette p = List2->palette();
    p.setColor(QPalette::Base, picture::qt_colour(c.back));
    p.setColor(QPalette::Text, picture::qt_colour(c.fore));
    List2->setPalette(p);
}

void CALCHYD2::apply_layout(double W, double H) {
    if (W > 4000) {
        const double tab_width = W - 1755;
        SSIndexTab1->resize(forms::to_pixels(tab_width), SSIndexTab1->height());
        Panel3D2->resize(forms::to_pixels(W - 2115), Panel3D2->height());
        Command3D7->move(forms::to_pixels(W - 1400), Command3D7->y());
        Command3D1[1]->move(forms::to_pixels(W - 1400), Command3D1[1]->y());
        Option3D6[0]->move(Command3D3->x() + forms::to_pixels(100), Option3D6[0]->y());
        Option3D6[1]->move(Option3D6[0]->x(), Option3D6[1]->y());
        Command3D2->move(forms::to_pixels(W - 1400), Command3D2->y());
        List2->resize(forms::to_pixels(W - 2025), List2->height());
        Picture1->resize(forms::to_pixels(W - 2025), Picture1->height());
        Command3D4->move(forms::to_pixels(tab_width - 1695 - PAGE_LEFT), Command3D4->y());
        SSPanel3->move(forms::to_pixels(W - 1515), SSPanel3->y());
        Frame6->move(forms::to_pixels(W - 1515), Frame6->y());
    }
    if (H > 3500) {
        const double tab_height = H - 525;
        SSIndexTab1->resize(SSIndexTab1->width(), forms::to_pixels(tab_height));
        List2->resize(List2->width(), forms::to_pixels(H - 1500));
        Command3D4->move(Command3D4->x(), forms::to_pixels(tab_height - 495 - PAGE_TOP));
        Picture1->resize(Picture1->width(), forms::to_pixels(H - 1185));
    }
    redraw_profile();
    List2->repaint();
    Panel3D2->setPalette(Frame1->palette());
}

void CALCHYD2::Form_Resize() {
    QWidget* outer = forms::mdi_frame(*this) != nullptr ? static_cast<QWidget*>(forms::mdi_frame(*this)) : this;
    apply_layout(forms::to_twips(outer->width()), forms::to_twips(outer->height()));
}

void CALCHYD2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void CALCHYD2::show_window() {
    const bool first = !loaded();
    CALCHYD2& w = instance();
    QMdiSubWindow* frame = forms::show_mdi_child(w);
    if (!first) return;
    QWidget* outer = frame != nullptr ? static_cast<QWidget*>(frame) : static_cast<QWidget*>(&w);
    forms::set_twips_size(*outer, w.outer_width_, w.outer_height_);
    // Centred, a little above the middle: top = height / 2.62 - window height / 2.
    forms::centre_in_view(*outer, 2.62);
}

void CALCHYD2::Unload() {
    CALCHYD2* w = slot().data();
    if (w == nullptr) return;
    slot().clear();
    CALCHYD2_LOADED = false;
    QWidget* outer = forms::mdi_frame(*w) != nullptr ? static_cast<QWidget*>(forms::mdi_frame(*w)) : w;
    outer->hide();
    outer->deleteLater();
}

void CALCHYD2::Command3D2_Click() { Unload(); }

}  // namespace pz
