#include "shell/windows/SETUP.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/jet/jet.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/hooks.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cfloat>
#include <cmath>

namespace pz {

int SETUP::JUNCTION_CASE_NUMBER = 0;

namespace {

constexpr int CASES = 14;

struct JunctionCase {
    const char* first;
    const char* second;
};

constexpr JunctionCase JUNCTION_CASES[CASES] = {
    {"0-10 degree bend in trunk line", "No laterals"},
    {">10-45 degree bend in trunk line", "No laterals"},
    {">45-90 degree bend in trunk line", "No laterals"},
    {">90 degree bend in trunk line", "No laterals"},
    {"0-10 degree bend in trunk line", "One small lateral"},
    {">10-45 degree bend in trunk line", "One small lateral"},
    {">45-90 degree bend in trunk line", "One small lateral"},
    {">90 degree bend in trunk line", "One small lateral"},
    {"0-10 degree bend in trunk line", "Two small laterals"},
    {">10-45 degree bend in trunk line", "Two small laterals"},
    {">45-90 degree bend in trunk line", "Two small laterals"},
    {">90 degree bend in trunk line", "Two small laterals"},
    {"Two similar sized pipes enter", "One larger pipe exits"},
    {"Three similar sized pipes enter", "One larger pipe exits"},
};

// The identification fields in the order of the boxes Text2(0) to Text2(3), with the box limits.
struct IdentificationField {
    const char* field;
    const char* caption;
    const char* note;
    int limit;
};
constexpr IdentificationField IDENTIFICATION[4] = {
    {"PRJ_NUMBER", "Financial Project ID", "(20 char)", 20},
    {"PRJ_DESC", "Description", "(30 char)", 30},
    {"PRJ_COUNTY", "County", "(20 char)", 20},
    {"PRJ_STATE_ROAD", "State Road", "(20 char)", 20},
};
// Rows on the Project tab: Financial Project ID, State Road, Description, County.
constexpr int ROW_OF_BOX[4] = {0, 2, 3, 1};

QString screen_text(std::string s) {
    for (char& c : s)
        if (c == '\r') c = '\n';
    return QString::fromStdString(s);
}

void write_field(jet::Recordset& rs, const char* field, const jet::Value& value) {
    rs.edit();
    rs.set(field, value);
    rs.update();
}

void refuse(const std::string& text) {
    forms::Beep();
    forms::MsgBox(text, forms::Buttons::OkOnly, forms::Icon::Exclamation, "INVALID DATA");
}

}  // namespace

std::string SETUP::junction_case_text(int n) {
    if (n < 1 || n > CASES) return "";
    const JunctionCase& c = JUNCTION_CASES[n - 1];
    return std::string(c.first) + (n <= 12 ? "\r\r" : "\r") + c.second;
}

SETUP::SETUP() {
    forms::apply_layout_font(*this);
    setObjectName(QStringLiteral("SETUP"));
    setWindowTitle(QStringLiteral("PROJECT SETUP"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    setFixedSize(forms::twips_size(6420, 3135));

    SSIndexTab2 = new QTabWidget(this);
    forms::set_twips_geometry(*SSIndexTab2, 0, 0, 6435, 2655);

    auto* project = new QWidget;
    for (int i = 0; i < 4; ++i) {
        const IdentificationField& f = IDENTIFICATION[i];
        const double top = 240 + ROW_OF_BOX[i] * 420;
        auto* label = new QLabel(QString::fromLatin1(f.caption), project);
        forms::set_twips_geometry(*label, 120, top, 1815, 285);
        auto* box = new forms::TextBox(project);
        box->setMaxLength(f.limit);
        forms::set_twips_geometry(*box, 1995, top, 3255, 285);
        Text2.add(i, box);
        auto* note = new QLabel(QString::fromLatin1(f.note), project);
        forms::set_twips_geometry(*note, 5340, top, 915, 285);
    }
    SSIndexTab2->addTab(project, QStringLiteral("Project"));

    auto* units = new QWidget;
    Option3D1 = new QRadioButton(QStringLiteral("English Units"), units);
    forms::set_twips_geometry(*Option3D1, 360, 360, 2535, 330);
    Option3D2 = new QRadioButton(QStringLiteral("Metric Units"), units);
    forms::set_twips_geometry(*Option3D2, 360, 840, 2535, 330);
    SSIndexTab2->addTab(units, QStringLiteral("Units"));

    auto* nodes = new QWidget;
    SSCheck1 = new QCheckBox(QStringLiteral("Node Name - Prefix"), nodes);
    forms::set_twips_geometry(*SSCheck1, 360, 360, 2535, 330);
    Text3 = new forms::TextBox(nodes);
    Text3->setMaxLength(6);
    forms::set_twips_geometry(*Text3, 3000, 360, 1095, 285);
    Label6 = new QLabel(QStringLiteral("Node Name - Next Number"), nodes);
    forms::set_twips_geometry(*Label6, 360, 840, 2535, 285);
    Text4 = new forms::TextBox(nodes);
    forms::set_twips_geometry(*Text4, 3000, 840, 1095, 285);
    SSIndexTab2->addTab(nodes, QStringLiteral("Node Numbers"));

    Command3D21 = new QPushButton(QStringLiteral("OK"), this);
    forms::set_twips_geometry(*Command3D21, 5160, 2730, 1155, 345);

    // The junction-loss page lies below the client area, as it always did.
    Tab1 = new QFrame(this);
    forms::set_twips_geometry(*Tab1, 2520, 5160, 5190, 3135);
    Label3 = new QLabel(QStringLiteral("Current:"), Tab1);
    forms::set_twips_geometry(*Label3, 120, 120, 4935, 285);
    auto* caption = new QLabel(QStringLiteral("Junction Loss Coefficient"), Tab1);
    forms::set_twips_geometry(*caption, 120, 480, 2415, 285);
    Text1 = new forms::TextBox(Tab1);
    forms::set_twips_geometry(*Text1, 2640, 480, 1215, 285);
    Label2 = new QLabel(Tab1);
    forms::set_twips_geometry(*Label2, 120, 900, 4935, 1215);
    Command3D1 = new QPushButton(QStringLiteral("Previous"), Tab1);
    forms::set_twips_geometry(*Command3D1, 1320, 2520, 1215, 375);
    Command3D2 = new QPushButton(QStringLiteral("Next"), Tab1);
    forms::set_twips_geometry(*Command3D2, 2640, 2520, 1215, 375);
    Text1->installEventFilter(this);

    auto wire = [this](QAbstractButton* b, void (SETUP::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { forms::run_event([this, handler] { (this->*handler)(); }); });
    };
    wire(Option3D1, &SETUP::Option3D1_Click);
    wire(Option3D2, &SETUP::Option3D2_Click);
    wire(SSCheck1, &SETUP::SSCheck1_Click);
    wire(Command3D21, &SETUP::Command3D21_Click);
    wire(Command3D1, &SETUP::Command3D1_Click);
    wire(Command3D2, &SETUP::Command3D2_Click);
    Form_Load();
}

jet::Recordset& SETUP::record() {
    jet::Recordset& rs = MDIForm1::instance().Data0.recordset();
    if (!rs.has_current()) {
        rs.move_first();
        if (!rs.has_current()) {   // a project without its setup record gets one
            rs.add_new();
            rs.update();
            rs.move_first();
        }
    }
    return rs;
}

void SETUP::Form_Load() {
    SSCheck1->setVisible(true);
    Text3->setVisible(true);
    Text4->setVisible(true);
    Label6->setVisible(true);
    SSIndexTab2->setTabText(2, QStringLiteral("Node Numbers"));
    forms::centre_in_view(*this);
    jet::Recordset& rs = record();

    for (int i = 0; i < 4; ++i) {
        const char* field = IDENTIFICATION[i].field;
        jet::Value v = rs.field(field);
        if (v.is_null()) {
            write_field(rs, field, ".");
            Text2[i]->set_text(".");
        } else {
            Text2[i]->set_text(vb::Trim(v.as_string()));
        }
    }

    jet::Value units = rs.field("ENGLISH_METRIC");
    if (units.is_null()) {
        write_field(rs, "ENGLISH_METRIC", jet::Value(false));
        units = jet::Value(false);
    }
    const bool metric = units.as_bool();
    Option3D1->setChecked(!metric);
    Option3D2->setChecked(metric);

    jet::Value use_prefix = rs.field("NEXT_NODE_USE_PREFIX");
    if (use_prefix.is_null()) {
        write_field(rs, "NEXT_NODE_USE_PREFIX", -1);
        use_prefix = jet::Value(-1);
    }
    const bool prefix_on = use_prefix.is_number() && use_prefix.as_double() == -1;
    SSCheck1->setChecked(prefix_on);
    Text3->setEnabled(prefix_on);

    jet::Value prefix = rs.field("NEXT_NODE_PREFIX");
    if (prefix.is_null()) {
        write_field(rs, "NEXT_NODE_PREFIX", "S-");
        Text3->set_text("S-");
    } else {
        Text3->set_text(vb::Trim(prefix.as_string()));
    }

    jet::Value number = rs.field("NEXT_NODE_NUMBER");
    if (number.is_null()) {
        write_field(rs, "NEXT_NODE_NUMBER", 1);
        Text4->set_text("1");
    } else {
        const long long n = number.as_long();
        Text4->set_text(n == 0 ? std::string("1") : vb::number_text(n));
    }
    SSIndexTab2->setCurrentIndex(0);
    forms::set_mouse_pointer(forms::MousePointer::Default);
}

void SETUP::write_units(bool metric) {
    write_field(record(), "ENGLISH_METRIC", jet::Value(metric));
    METRIC_UNITS = metric;
}

void SETUP::Option3D1_Click() { write_units(false); }
void SETUP::Option3D2_Click() { write_units(true); }

void SETUP::SSCheck1_Click() { Text3->setEnabled(SSCheck1->isChecked()); }

void SETUP::Command3D21_Click() {
    // The next number: the number in the box, 1 when it is blank, rounded to a whole number;
    // refused when it is no number or the field cannot hold it.
    const std::string number_text = Text4->text();
    const bool blank = vb::Trim(number_text).empty();
    if (!blank && !vb::is_plain_number(number_text)) {
        SSIndexTab2->setCurrentIndex(2);
        Text4->setFocus();
        refuse("The next node number '" + vb::Trim(number_text) + "' is not a number; nothing has been saved.");
        return;
    }
    double number = blank ? 1.0 : vb::Val(number_text);
    number = vb::round_half_even(number);
    if (!std::isfinite(number) || number < -32768 || number > 32767) {
        SSIndexTab2->setCurrentIndex(2);
        Text4->setFocus();
        refuse("The next node number must lie between -32768 and 32767.\r'" + vb::Trim(number_text) +
               "' cannot be stored; nothing has been saved.");
        return;
    }

    jet::Recordset& rs = record();
    rs.edit();
    for (int i = 0; i < 4; ++i) {
        std::string text = vb::Trim(Text2[i]->text());
        rs.set(IDENTIFICATION[i].field, text.empty() ? std::string(".") : text);
    }
    rs.set("NEXT_NODE_USE_PREFIX", SSCheck1->isChecked() ? -1 : 0);
    rs.set("NEXT_NODE_PREFIX", vb::Trim(Text3->text()));
    rs.set("NEXT_NODE_NUMBER", static_cast<int>(number));
    rs.update();
    accept();
}

void SETUP::Command3D1_Click() {
    JUNCTION_CASE_NUMBER = JUNCTION_CASE_NUMBER > 1 ? JUNCTION_CASE_NUMBER - 1 : 1;
    SHOW_JUNCTION_LOSS_CASE();
}

void SETUP::Command3D2_Click() {
    JUNCTION_CASE_NUMBER = JUNCTION_CASE_NUMBER < CASES ? JUNCTION_CASE_NUMBER + 1 : CASES;
    SHOW_JUNCTION_LOSS_CASE();
}

void SETUP::SHOW_JUNCTION_LOSS_CASE() {
    const int n = JUNCTION_CASE_NUMBER;
    Label3->setText(QStringLiteral("Current: %1 of 14").arg(n));
    if (n < 1 || n > CASES) return;
    Label2->setText(screen_text(junction_case_text(n)));
    jet::Value v = record().field("JC" + std::to_string(n));
    Text1->set_text(vb::Str(v.is_null() ? 0.0f : v.as_single()));
}

void SETUP::Text1_KeyUp() {
    jet::Recordset& rs = record();
    const int n = JUNCTION_CASE_NUMBER;
    if (n < 1 || n > CASES) {
        rs.edit();
        rs.update();
        return;
    }
    const double value = vb::Val(Text1->text());
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
        refuse("The junction loss coefficient '" + vb::Trim(Text1->text()) + "' is too large to be stored.");
        return;
    }
    rs.edit();
    rs.set("JC" + std::to_string(n), static_cast<float>(value));
    rs.update();
}

bool SETUP::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyRelease) forms::run_event([this] { Text1_KeyUp(); });
    return QDialog::eventFilter(watched, event);
}

void register_SETUP() {
    shell_hooks().show_SETUP = [] { forms::show_modal<SETUP>(); };
    if (MDIForm1::loaded()) MDIForm1::instance().refresh_commands();
}

}  // namespace pz
