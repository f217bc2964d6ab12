#include "pipe_sizing/windows/PIPESIZ2.h"

#include "shell/windows/results_title.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/storm_services.h"
#include "pipe_sizing/engine/run.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mdi.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/printer/printer.h"
#include "platform/vb/colour.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/window_reporter.h"
#include "shell/windows/hooks.h"
#include "shell/windows/page_frame.h"
#include "shell/windows/listing_print.h"
#include "shell/windows/print_result.h"
#include "shell/windows/shell_globals.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace pz {

namespace {

constexpr vb::Colour DEFAULT_BACK_COLOUR = 0x808000;  // teal
constexpr vb::Colour DEFAULT_FORE_COLOUR = 0xFFFFFF;  // white

QColor to_qcolor(vb::Colour c) { return QColor(vb::red_of(c), vb::green_of(c), vb::blue_of(c)); }


void invalid(const std::string& text) {
    forms::Beep();
    forms::MsgBox(text, forms::Buttons::OkOnly, forms::Icon::Exclamation, "INVALID DATA");
}

// A results colour of T0: the stored one, or the default, written into the field when it is Null.
vb::Colour results_colour(jet::DataControl& data0, const char* field, vb::Colour fallback) {
    if (!data0.bound()) return fallback;
    jet::Recordset& row = data0.recordset();
    if (!row.has_current()) {
        if (row.bof() && row.eof()) return fallback;
        row.move_first();
    }
    const jet::Value v = row.field(field);
    if (!v.is_null()) return static_cast<vb::Colour>(v.as_long());
    row.edit();
    row.set(field, static_cast<long long>(fallback));
    row.update();
    return fallback;
}

template <class Handler>
void on_click(QAbstractButton* button, QObject* context, Handler handler) {
    QObject::connect(button, &QAbstractButton::clicked, context, [handler] { forms::run_event(handler); });
}

}  // namespace

std::function<VerificationList*()>& PIPESIZ2::verification_list() {
    static std::function<VerificationList*()> provider;
    return provider;
}

PIPESIZ2::PIPESIZ2() {
    setObjectName("PIPESIZ2");
    setWindowTitle(QStringLiteral("Calculate Pipe Sizes"));
    forms::apply_layout_font(*this);

    Panel3D5 = new QFrame(this);
    Panel3D5->setFrameShape(QFrame::Panel);
    Panel3D5->setFrameShadow(QFrame::Raised);
    forms::set_twips_geometry(*Panel3D5, 60, 60, 3555, 1815);
    auto* method = new QLabel(QStringLiteral("Method:"), Panel3D5);
    forms::set_twips_geometry(*method, 120, 60, 3300, 255);
    Option3D4 = new QRadioButton(QStringLiteral("All Pipes Flowing Full"), Panel3D5);
    forms::set_twips_geometry(*Option3D4, 120, 360, 3300, 255);
    Option3D5 = new QRadioButton(QStringLiteral("All Pipes Flowing Full (fixed min. velocity)"), Panel3D5);
    forms::set_twips_geometry(*Option3D5, 120, 660, 3360, 255);
    Label1 = new QLabel(Panel3D5);
    forms::set_twips_geometry(*Label1, 420, 1080, 1800, 255);
    Text2 = new forms::TextBox(Panel3D5);
    forms::set_twips_geometry(*Text2, 2280, 1020, 1035, 315);

    Panel3D2 = new QFrame(this);
    Panel3D2->setFrameShape(QFrame::Panel);
    Panel3D2->setFrameShadow(QFrame::Raised);
    forms::set_twips_geometry(*Panel3D2, 3660, 60, 3570, 555);
    Label6 = new QLabel(QStringLiteral("Use Pipes from Group"), Panel3D2);
    forms::set_twips_geometry(*Label6, 120, 150, 1800, 255);
    Combo1 = new forms::ComboBox(Panel3D2, true);
    Combo1->setObjectName("Combo1");
    forms::set_twips_geometry(*Combo1, 2040, 105, 1395, 315);

    Panel3D1 = new QFrame(this);
    Panel3D1->setFrameShape(QFrame::Panel);
    Panel3D1->setFrameShadow(QFrame::Raised);
    forms::set_twips_geometry(*Panel3D1, 3660, 660, 3570, 1215);
    auto* constraints = new QLabel(QStringLiteral("Constraints:"), Panel3D1);
    forms::set_twips_geometry(*constraints, 120, 30, 1800, 255);
    Option3D1 = new QRadioButton(Panel3D1);
    forms::set_twips_geometry(*Option3D1, 120, 300, 2160, 255);
    Text1 = new forms::TextBox(Panel3D1);
    forms::set_twips_geometry(*Text1, 2400, 270, 1035, 285);
    Option3D2 = new QRadioButton(QStringLiteral("Maximum HGL Slope %:"), Panel3D1);
    forms::set_twips_geometry(*Option3D2, 120, 600, 2160, 255);
    Text3 = new forms::TextBox(Panel3D1);
    forms::set_twips_geometry(*Text3, 2400, 570, 1035, 285);
    Option3D3 = new QRadioButton(QStringLiteral("Variable HGL Slope %"), Panel3D1);
    forms::set_twips_geometry(*Option3D3, 120, 900, 2160, 255);
    Option3D3->setEnabled(false);
    QPalette grey = Option3D3->palette();
    grey.setColor(QPalette::WindowText, to_qcolor(0x808080));
    Option3D3->setPalette(grey);

    // The caption as stored: a doubled ampersand shows as one (a single one would mark a shortcut).
    Check3D1 = new QCheckBox(QStringLiteral("Verify Node && Reach Data"), this);
    forms::set_twips_geometry(*Check3D1, 1560, 2100, 2355, 195);

    Spin1 = new QWidget(this);
    Spin1_up = new QToolButton(Spin1);
    Spin1_up->setArrowType(Qt::UpArrow);
    Spin1_down = new QToolButton(Spin1);
    Spin1_down->setArrowType(Qt::DownArrow);
    forms::set_twips_geometry(*Spin1_up, 0, 0, 315, 202);
    forms::set_twips_geometry(*Spin1_down, 0, 203, 315, 202);

    Command3D12 = new QPushButton(QStringLiteral("Compute"), this);
    Command3D9 = new QPushButton(QStringLiteral("Print"), this);
    Command3D11 = new QPushButton(QStringLiteral("Close"), this);

    List2 = new QListWidget(this);
    List2->setFont(forms::fixed_font());

    on_click(Option3D4, this, [this] { Option3D4_Click(); });
    on_click(Option3D5, this, [this] { Option3D5_Click(); });
    on_click(Option3D1, this, [this] { Option3D1_Click(); });
    on_click(Option3D2, this, [this] { Option3D2_Click(); });
    forms::on(Text1, &forms::TextBox::LostFocus, this, [this] { Text1_LostFocus(); });
    forms::on(Text2, &forms::TextBox::LostFocus, this, [this] { Text2_LostFocus(); });
    forms::on(Text3, &forms::TextBox::LostFocus, this, [this] { Text3_LostFocus(); });
    on_click(Spin1_up, this, [this] { Spin1_SpinUp(); });
    on_click(Spin1_down, this, [this] { Spin1_SpinDown(); });
    on_click(Command3D12, this, [this] { Command3D12_Click(); });
    on_click(Command3D9, this, [this] { Command3D9_Click(); });
    on_click(Command3D11, this, [this] { Command3D11_Click(); });

    Form_Load();
}

PIPESIZ2::~PIPESIZ2() { PIPESIZ2_LOADED = false; }

void PIPESIZ2::set_window_size(double width, double height) {
    Width = width;
    Height = height;
    if (QMdiSubWindow* frame = forms::mdi_frame(*this)) {
        const QSize before = frame->size();
        frame->resize(forms::twips_size(width, height));
        // Grown (the results list shown), it moves clear of the diagram's floating windows.
        if (frame->width() > before.width() || frame->height() > before.height()) forms::keep_clear_after_growing(*frame);
    } else {
        forms::set_twips_size(*this, width, height);
    }
}

void PIPESIZ2::Form_Load() {
    INPUT_PANELS_SHOWN = true;
    RESULTS_LIST_SHOWN = false;
    set_window_size(7380, 2835);
    forms::centre_in_view(*this);

    // The list's colours, from the project setup row.
    MDIForm1& main = MDIForm1::instance();
    const vb::Colour back = results_colour(main.Data0, "RESULTS_BACKCOLOR", DEFAULT_BACK_COLOUR);
    const vb::Colour fore = results_colour(main.Data0, "RESULTS_FORECOLOR", DEFAULT_FORE_COLOUR);
    QPalette colours = List2->palette();
    colours.setColor(QPalette::Base, to_qcolor(back));
    colours.setColor(QPalette::Text, to_qcolor(fore));
    List2->setPalette(colours);
    QFont plain = List2->font();
    plain.setBold(false);
    plain.setItalic(false);
    List2->setFont(plain);

    // The pipe groups of the pipe cursor's rows, in their order, each once.
    if (main.Data7.bound()) {
        jet::Recordset& pipes = main.Data7.recordset();
        if (!(pipes.bof() && pipes.eof())) {
            for (pipes.move_first(); !pipes.eof(); pipes.move_next()) {
                const jet::Value g = pipes.field("GROUPP");
                const double group = g.is_null() ? 0.0 : g.as_double();
                bool listed = false;
                for (int k = 0; k < Combo1->list_count() && !listed; ++k) listed = vb::Val(Combo1->list(k)) == group;
                if (!listed) Combo1->add_item(vb::Str(group));
            }
        }
    }
    int chosen = Combo1->list_count() - 1;
    for (int k = 0; k < Combo1->list_count(); ++k) {
        if (vb::Trim(Combo1->list(k)) == "1") {
            chosen = k;
            break;
        }
    }
    if (chosen >= 0) Combo1->set_list_index(chosen);

    // Method, limits and their units.
    Option3D5->setChecked(true);
    Option3D2->setChecked(true);
    Text1->setEnabled(false);
    Text3->set_text("0.30");
    Check3D1->setChecked(false);
    if (METRIC_UNITS) {
        Label1->setText(QStringLiteral("Min. Velocity (m/s)"));
        Text2->set_text(vb::Format(2 / 3.2808, "0.000"));
        Text1->set_text(vb::Format(3.0, "0.000"));
        Option3D1->setText(QStringLiteral("Max. Velocity (m/s)"));
    } else {
        Label1->setText(QStringLiteral("Min. Velocity (ft/s)"));
        Text2->set_text(vb::Format(2.0, "0.000"));
        Text1->set_text(vb::Format(10.0, "0.000"));
        Option3D1->setText(QStringLiteral("Max. Velocity (ft/s)"));
    }
    SHOW_PIPESIZ2_RESULTS();
    set_window_size(7380, 2835);   // the window opens in its own size, not one of the layouts

    PIPESIZ2_LOADED = true;
    forms::set_mouse_pointer(forms::MousePointer::Default);
}

void PIPESIZ2::Option3D4_Click() {
    Label1->setEnabled(false);
    Text2->setEnabled(false);
}

void PIPESIZ2::Option3D5_Click() {
    Label1->setEnabled(true);
    Text2->setEnabled(true);
}

void PIPESIZ2::Option3D1_Click() {
    Text1->setEnabled(true);
    Text3->setEnabled(false);
}

void PIPESIZ2::Option3D2_Click() {
    Text1->setEnabled(false);
    Text3->setEnabled(true);
}

void PIPESIZ2::Text1_LostFocus() { Text1->set_text(vb::Format(vb::Val(Text1->text()), "0.0000")); }
void PIPESIZ2::Text2_LostFocus() { Text2->set_text(vb::Format(vb::Val(Text2->text()), "0.0000")); }
void PIPESIZ2::Text3_LostFocus() { Text3->set_text(vb::Format(vb::Val(Text3->text()), "0.0000")); }

void PIPESIZ2::Spin1_SpinUp() {
    INPUT_PANELS_SHOWN = !INPUT_PANELS_SHOWN;
    SHOW_PIPESIZ2_RESULTS();
}

void PIPESIZ2::Spin1_SpinDown() {
    RESULTS_LIST_SHOWN = !RESULTS_LIST_SHOWN;
    SHOW_PIPESIZ2_RESULTS();
}

void PIPESIZ2::SHOW_PIPESIZ2_RESULTS() {
    for (QWidget* w : {static_cast<QWidget*>(Panel3D5), static_cast<QWidget*>(Panel3D2),
                       static_cast<QWidget*>(Panel3D1), static_cast<QWidget*>(Check3D1)}) {
        w->setVisible(INPUT_PANELS_SHOWN);
        if (INPUT_PANELS_SHOWN) w->repaint();
    }
    const double spin_top = INPUT_PANELS_SHOWN ? 1980 : 60;
    const double buttons_top = INPUT_PANELS_SHOWN ? 2040 : 105;
    forms::set_twips_geometry(*Spin1, 60, spin_top, 315, 405);
    forms::set_twips_geometry(*Command3D12, 480, buttons_top, 975, 315);
    forms::set_twips_geometry(*Command3D9, 5280, buttons_top, 975, 315);
    forms::set_twips_geometry(*Command3D11, 6300, buttons_top, 975, 315);
    List2->setVisible(RESULTS_LIST_SHOWN);
    if (RESULTS_LIST_SHOWN) {
        if (INPUT_PANELS_SHOWN) {
            forms::set_twips_geometry(*List2, 60, 2460, 9985, 2575);
        } else {
            forms::set_twips_geometry(*List2, 60, 500, 9985, 4700);
        }
        List2->repaint();
        set_window_size(10215, 5625);
    } else {
        set_window_size(INPUT_PANELS_SHOWN ? 7390 : 4635, INPUT_PANELS_SHOWN ? 2860 : 820);
    }
}

void PIPESIZ2::Command3D12_Click() {
    const std::int16_t verify = Check3D1->isChecked() ? -1 : 0;
    std::int16_t method = 1;
    float min_velocity = 0;
    if (!Option3D4->isChecked()) {
        method = 2;
        min_velocity = static_cast<float>(vb::Val(Text2->text()));
        if (!(min_velocity > 0)) return invalid("Minimum velocity must be greater than zero");
    }
    if (Option3D1->isChecked()) {
        const double max_velocity = vb::Val(Text1->text());
        if (!(max_velocity > 0)) return invalid("Maximum velocity must be greater than zero");
        if (Option3D5->isChecked() && !(vb::Val(Text2->text()) < max_velocity))
            return invalid("Maximum velocity must be greater the minimum velocity");
    }
    MDIForm1& main = MDIForm1::instance();
    const auto system = main.checked_system();   // a typed name that was never chosen is refused
    if (!system) return;
    List2->clear();
    setWindowTitle(QString::fromStdString(results_title("Calculate Pipe Sizes", *system)));

    pipe_sizing::PipeSizingArguments args;
    args.SYSTEM_NAME = *system;
    args.MAINTAIN_MAX_Q = -1;
    args.CALLER = 2;
    args.VERIFY_FIRST = verify;
    args.TRAVEL_TIME_METHOD = method;
    args.MIN_VELOCITY = min_velocity;
    pipe_sizing::PipeSizingOptions options;
    options.PIPESIZ2.Text1 = Text1->text();
    options.PIPESIZ2.Combo1 = Combo1->text();
    options.PIPESIZ2.Option3D1 = Option3D1->isChecked();
    options.PIPESIZ2.Text3 = Text3->text();

    WindowReporter reporter(List2);
    NoPassDisplay display;
    NoVerificationList no_list;
    VerificationList* list = verification_list() ? verification_list()() : nullptr;
    StormTabulationServices services(display, list != nullptr ? *list : no_list);
    RunContext ctx{main.cursors(), nodal_, reporter};
    pipe_sizing::CALC_PIPE_SIZES(ctx, services, candidates_, args, options);

    RESULTS_LIST_SHOWN = true;
    SHOW_PIPESIZ2_RESULTS();
}

void PIPESIZ2::Command3D9_Click() {
    const std::string title = "COMPUTE PIPE SIZES - " + MDIForm1::instance().current_system();
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(List2->count()));
    for (int k = 0; k < List2->count(); ++k) lines.push_back(List2->item(k)->text().toStdString());
    print_listing(prn::printer(), title, lines, 67, std::string(10, ' '), [this](int k) { List2->setCurrentRow(k); },
                  column_list_font());
}

void PIPESIZ2::Command3D11_Click() {
    QMdiSubWindow* frame = forms::mdi_frame(*this);
    PIPESIZ2::unload();
    if (frame != nullptr) frame->deleteLater();
}

void PIPESIZ2::show_window() {
    const bool opening = !loaded();
    PIPESIZ2& window = instance();
    QMdiSubWindow* frame = forms::show_mdi_child(window);
    if (opening && frame != nullptr) {
        frame->resize(forms::twips_size(window.Width, window.Height));
        forms::centre_in_view(*frame);
    }
}

void register_PIPESIZ2() {
    ShellHooks& h = shell_hooks();
    h.show_PIPESIZ2 = [] { PIPESIZ2::show_window(); };
    // Another project closes the window; another system clears the previous system's listing.
    h.project_opened.push_back([] {
        if (PIPESIZ2::loaded()) PIPESIZ2::instance().Command3D11_Click();
    });
    h.system_changed.push_back([](const std::string&) {
        if (!PIPESIZ2::loaded()) return;
        PIPESIZ2& w = PIPESIZ2::instance();
        w.List2->clear();
        w.setWindowTitle(QStringLiteral("Calculate Pipe Sizes"));
    });
}

}  // namespace pz
