#include "flowline_cost/windows/CALCFL.h"

#include "shell/windows/results_title.h"

#include "database/engine/globals.h"
#include "flowline_cost/windows/list_printing.h"
#include "platform/forms/spin_button.h"
#include "shell/windows/window_reporter.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mdi.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/twips.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/shell_globals.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace pz::flowline_cost {

namespace {

constexpr double WINDOW_WIDTH = 5625;    // twips
constexpr double WINDOW_HEIGHT = 5805;
constexpr double FEET_PER_METRE_INPUT = 3.2808399;   // m/s and mm of the window to ft/s and ft

const char* const VELOCITY_CAPTION = "Varies based on pipe size. Minimum veloctiy =";

QRadioButton* option(QWidget* parent, const char* caption, double left, double top, double width) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), parent);
    forms::set_twips_geometry(*b, left, top, width, 255);
    return b;
}

QLabel* label(QWidget* parent, const char* caption, double left, double top, double width) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    forms::set_twips_geometry(*l, left, top, width, 255);
    return l;
}

forms::TextBox* text_box(QWidget* parent, const char* name, double left, double top) {
    auto* t = new forms::TextBox(parent);
    t->setObjectName(name);
    forms::set_twips_geometry(*t, left, top, 735, 285);
    return t;
}

QPushButton* button(QWidget* parent, const char* caption, double left) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    forms::set_twips_geometry(*b, left, 2700, 975, 315);
    return b;
}

// The number at the start of a text box's text, rounded down, kept within the range of an Integer.
int whole_number(const forms::TextBox& box) {
    const double n = std::floor(vb::Val(box.text()));
    return static_cast<int>(std::clamp(n, -32768.0, 32767.0));
}

}  // namespace

CALCFL::CALCFL() {
    setObjectName("CALCFL");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Set Flow Lines"));
    forms::apply_layout_font(*this);

    SSPanel1 = new QGroupBox(QStringLiteral("Pipe Slope"), this);
    forms::set_twips_geometry(*SSPanel1, 120, 120, 5235, 1035);
    SSOption1.add(0, option(SSPanel1, "Varies based on pipe size. Minimum veloctiy = ", 180, 360, 3800));
    SSOption1.add(1, option(SSPanel1, "Fixed slope for all pipes.", 180, 720, 3800));
    Text3 = text_box(SSPanel1, "Text3", 4020, 330);
    Label2 = label(SSPanel1, "", 4800, 360, 400);
    Text1 = text_box(SSPanel1, "Text1", 4020, 690);
    Text1->set_text("0.3");
    Label3 = label(SSPanel1, "%", 4800, 720, 400);

    SSPanel2 = new QGroupBox(QStringLiteral("Match"), this);
    forms::set_twips_geometry(*SSPanel2, 120, 1200, 5250, 1455);
    Option3D1.add(0, option(SSPanel2, "Flow Lines", 180, 300, 1400));
    Option3D1.add(1, option(SSPanel2, "Crown Lines", 1680, 300, 1400));
    SSCheck1 = new QCheckBox(QStringLiteral("*Except for pipes with a diameter less than"), SSPanel2);
    forms::set_twips_geometry(*SSCheck1, 180, 780, 3800, 255);
    Text4 = text_box(SSPanel2, "Text4", 4020, 720);
    Label4 = label(SSPanel2, "", 4800, 780, 400);
    Label5.add(0, label(SSPanel2, "Round flow line elevations to", 420, 1140, 2100));
    Text5 = text_box(SSPanel2, "Text5", 2580, 1080);
    forms::set_twips_geometry(*Text5, 2580, 1080, 480, 285);
    Text5->set_text("6");
    SpinButton1 = new forms::SpinButton(SSPanel2);
    forms::set_twips_geometry(*SpinButton1, 3060, 1080, 255, 285);
    Label5.add(1, label(SSPanel2, "decimal places", 3420, 1140, 1500));

    Command3D12 = button(this, "Compute", 2340);
    Command3D9 = button(this, "Print", 3360);
    Command3D11 = button(this, "Close", 4380);

    Panel3D3 = new QFrame(this);
    Panel3D3->setFrameShape(QFrame::Panel);
    Panel3D3->setFrameShadow(QFrame::Sunken);
    forms::set_twips_geometry(*Panel3D3, 120, 3060, 5265, 2205);
    List2 = new QListWidget(Panel3D3);
    List2->setObjectName("List2");
    List2->setFont(forms::fixed_font());
    QPalette colours = List2->palette();
    colours.setColor(QPalette::Base, QColor(0, 128, 128));
    colours.setColor(QPalette::Text, Qt::white);
    List2->setPalette(colours);

    forms::connect_clicks(SSOption1, this, [this](int i) { forms::run_event([this, i] { SSOption1_Click(i); }); });
    forms::on(SSCheck1, &QCheckBox::clicked, this, [this] { SSCheck1_Click(); });
    forms::on(SpinButton1, &forms::SpinButton::SpinUp, this, [this] { SpinButton1_SpinUp(); });
    forms::on(SpinButton1, &forms::SpinButton::SpinDown, this, [this] { SpinButton1_SpinDown(); });
    forms::on(Text1, &forms::TextBox::LostFocus, this, [this] { Text1_LostFocus(); });
    forms::on(Command3D12, &QPushButton::clicked, this, [this] { Command3D12_Click(); });
    forms::on(Command3D9, &QPushButton::clicked, this, [this] { Command3D9_Click(); });
    forms::on(Command3D11, &QPushButton::clicked, this, [this] { Command3D11_Click(); });

    Form_Load();
}

CALCFL::~CALCFL() { Form_Unload(); }

void CALCFL::show_window() { forms::show_mdi_child(instance()); }

void CALCFL::Form_Load() {
    forms::set_twips_size(*this, WINDOW_WIDTH, WINDOW_HEIGHT);
    SSOption1[0]->setChecked(true);
    Option3D1[0]->setChecked(true);
    SSCheck1->setChecked(true);
    Text1->setVisible(false);
    Label3->setVisible(false);
    Text3->set_text(METRIC_UNITS ? "0.762" : "2.5");
    Label2->setText(METRIC_UNITS ? QStringLiteral("m/s") : QStringLiteral("ft/s"));
    Text4->set_text(METRIC_UNITS ? "500" : "20");
    Label4->setText(METRIC_UNITS ? QStringLiteral("mm") : QStringLiteral("in"));
    Text5->set_text("6");
    QFont f = List2->font();
    f.setBold(false);
    f.setItalic(false);
    List2->setFont(f);
    Panel3D3->setAutoFillBackground(true);
    QPalette grey = Panel3D3->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    Panel3D3->setPalette(grey);
    Panel3D3->update();
    forms::set_mouse_pointer(forms::MousePointer::Default);
    CALCFL_LOADED = true;
}

void CALCFL::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void CALCFL::Form_Resize() {
    const double width = forms::to_twips(this->width());
    const double height = forms::to_twips(this->height());
    const QRect panel = Panel3D3->geometry();
    double panel_width = forms::to_twips(panel.width());
    double panel_height = forms::to_twips(panel.height());
    if (width > 2000) panel_width = width - 360;
    if (height > 2000) panel_height = std::max(0.0, height - 3600);   // no negative height below 3600
    forms::set_twips_geometry(*Panel3D3, 120, 3060, panel_width, panel_height);
    forms::set_twips_geometry(*List2, 15, 15, std::max(0.0, panel_width - 30), std::max(0.0, panel_height - 30));
}

void CALCFL::Form_Unload() { CALCFL_LOADED = false; }

void CALCFL::Command3D11_Click() {
    if (QMdiSubWindow* frame = forms::mdi_frame(*this)) frame->close();
    else close();
}

void CALCFL::SSOption1_Click(int Index) {
    const bool by_velocity = Index == 0;
    SSOption1[0]->setText(by_velocity ? VELOCITY_CAPTION : "Varies based on pipe size.");
    SSOption1[1]->setText(by_velocity ? "Fixed slope for all pipes." : "Fixed slope for all pipes. Minimum pipe slope =");
    Text3->setVisible(by_velocity);
    Label2->setVisible(by_velocity);
    Text1->setVisible(!by_velocity);
    Label3->setVisible(!by_velocity);
}

void CALCFL::SSCheck1_Click() {
    const bool ticked = SSCheck1->isChecked();
    Text4->setEnabled(ticked);
    QPalette p = Label4->palette();
    p.setColor(QPalette::WindowText, ticked ? palette().color(QPalette::WindowText) : QColor(64, 64, 64));
    Label4->setPalette(p);
}

void CALCFL::SpinButton1_SpinDown() {
    const int n = whole_number(*Text5);
    Text5->set_text(n <= 0 ? "0" : vb::Str(n - 1));
}

void CALCFL::SpinButton1_SpinUp() {
    const int n = whole_number(*Text5);
    Text5->set_text(n >= 6 ? "6" : vb::Str(n + 1));
}

void CALCFL::Text1_LostFocus() { Text1->set_text(vb::Format(std::fabs(vb::Val(Text1->text())), "0.0000")); }

FlowlineArguments CALCFL::read_arguments(const std::string& system) {
    FlowlineArguments a;
    a.SYSTEM_NAME = system;
    a.FIXED_MIN_SLOPE = static_cast<float>(vb::Val(Text1->text()));
    a.UNUSED = 0;
    a.MATCH_OPTION = Option3D1[0]->isChecked() ? 0 : (Option3D1[1]->isChecked() ? 1 : 0);
    a.VERIFY_FIRST = 0;
    a.SLOPE_OPTION = SSOption1[0]->isChecked() ? 0 : 1;
    const double velocity = vb::Val(Text3->text());
    a.MIN_VELOCITY = static_cast<float>(METRIC_UNITS ? velocity * FEET_PER_METRE_INPUT : velocity);
    const double diameter = vb::Val(Text4->text());
    a.EXCEPT_DIAMETER = static_cast<float>(METRIC_UNITS ? diameter / 1000 * FEET_PER_METRE_INPUT : diameter / 12);
    a.EXCEPT_SMALL_PIPES = SSCheck1->isChecked() ? -1 : 0;
    int places = whole_number(*Text5);
    if (places < 0) {
        places = 0;
        Text5->set_text("0");
    } else if (places > 6) {
        places = 6;
        Text5->set_text("6");
    }
    a.DECIMAL_PLACES = static_cast<std::int16_t>(places);
    return a;
}

void CALCFL::Command3D12_Click() {
    MDIForm1& main = MDIForm1::instance();
    const auto chosen = main.checked_system();   // a typed name that was never chosen is refused
    if (!chosen) return;
    const std::string system = *chosen;
    if (vb::Val(Text1->text()) <= 0) {
        forms::Beep();
        forms::MsgBox("Minimum pipe slope must greater than zero", forms::Buttons::OkOnly, forms::Icon::Exclamation,
                      "INVALID DATA");
        return;
    }
    const FlowlineArguments args = read_arguments(system);
    pz::WindowReporter reporter;   // the run returns its lines
    std::vector<std::string> lines;
    set_flow_lines(main.cursors(), nodal_, reporter, system, args, lines);
    List2->clear();
    for (const auto& line : lines) List2->addItem(QString::fromStdString(line));
    listed_system_ = system;
    setWindowTitle(QString::fromStdString(results_title("Set Flow Lines", system)));
    List2->update();
}

std::string CALCFL::print_title() const {
    const std::string system = listed_system_.empty() ? MDIForm1::instance().current_system() : listed_system_;
    return "SET FLOW LINE ELEVATIONS - " + system;
}

void CALCFL::Command3D9_Click() { print_list_pages(prn::printer(), *List2, print_title()); }

void CALCFL::clear_listing() {
    List2->clear();
    listed_system_.clear();
    setWindowTitle(QStringLiteral("Set Flow Lines"));
}

}  // namespace pz::flowline_cost
