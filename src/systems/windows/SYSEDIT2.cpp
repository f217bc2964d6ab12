#include "systems/windows/SYSEDIT2.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mdi.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "systems/engine/catalogue_names.h"
#include "systems/windows/system_lists.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace pz {

namespace {

const char* const STATUSES[] = {"Existing", "Proposed", "Future1", "Future2", "Future3", "Future4"};
const char* const IDF_FREQUENCIES[] = {"2", "3", "5", "10", "25", "50", "100"};

QWidget& outer_of(QWidget& w) {
    QMdiSubWindow* f = forms::mdi_frame(w);
    return f != nullptr ? static_cast<QWidget&>(*f) : w;
}

// Equal as the field would store them: both Null, equal numbers, or equal texts.
bool same_value(const jet::Value& a, const jet::Value& b) {
    if (a.is_null() || b.is_null()) return a.is_null() && b.is_null();
    if (a.is_number() && b.is_number()) return a.as_double() == b.as_double();
    return a.as_string() == b.as_string();
}

// The entry whose trimmed text equals the trimmed value, stepping from the first; -1 when none.
int entry_of(const forms::ComboBox& c, const std::string& value) {
    const std::string v = vb::Trim(value);
    for (int i = 0; i < c.list_count(); ++i)
        if (vb::Trim(c.list(i)) == v) return i;
    return -1;
}

// Plain number text: seven significant digits, a leading blank when not negative.
std::string plain(const jet::Value& v) { return vb::Str(v.as_single()); }

}  // namespace

SYSEDIT2::SYSEDIT2() {
    setObjectName("SYSEDIT2");
    setWindowTitle("SS System Outfall & Header Details");
    setAttribute(Qt::WA_DeleteOnClose);
    forms::apply_layout_font(*this);

    SSIndexTab1 = new QTabWidget(this);
    auto* outfall = new QWidget;
    auto* hydro = new QWidget;
    auto* designer = new QWidget;
    SSIndexTab1->addTab(outfall, "Outfall");
    SSIndexTab1->addTab(hydro, "Hydro");
    SSIndexTab1->addTab(designer, "Designer");

    // Outfall tab.
    Frame7 = new QGroupBox("Node", outfall);
    forms::set_twips_geometry(*Frame7, 120, 120, 4875, 3015);
    auto row = [this](const char* caption, QWidget* control, int i, double width) {
        auto* label = new QLabel(caption, Frame7);
        forms::set_twips_geometry(*label, 120, 300 + 390.0 * i, 1815, 285);
        control->setParent(Frame7);
        forms::set_twips_geometry(*control, 2040, 270 + 390.0 * i, width, 315);
    };
    Text14 = new forms::TextBox;
    Text14->setMaxLength(8);
    row("Number", Text14, 0, 1335);
    Text15 = new forms::TextBox;
    Text15->setMaxLength(12);
    row("Station", Text15, 1, 1815);
    Text16 = new forms::TextBox;
    row("Offset", Text16, 2, 1335);
    Combo10 = new forms::ComboBox(nullptr, true);
    Combo10->lineEdit()->setMaxLength(8);
    row("Structure Name", Combo10, 3, 1815);
    Text13 = new forms::TextBox;
    row("Inlet/Top El.", Text13, 4, 1335);
    Text17 = new forms::TextBox;
    row("Tailwater/Weir El.", Text17, 5, 1335);
    Text18 = new forms::TextBox;
    row("Exit Loss Coeff.", Text18, 6, 1335);

    // Held attributes.
    Frame1 = new QGroupBox("Node", outfall);
    Frame2 = new QGroupBox(outfall);
    Frame3 = new QGroupBox("Structure", outfall);
    Combo3 = new forms::ComboBox(Frame1, false);
    Text11 = new forms::TextBox(Frame2);
    SSCheck1 = new QCheckBox("Auto Rotate", Frame2);
    SSCheck2 = new QCheckBox("Mirror", Frame2);
    Combo7 = new forms::ComboBox(Frame3, false);
    Combo8 = new forms::ComboBox(Frame3, false);
    Combo9 = new forms::ComboBox(Frame3, false);

    // Hydro tab.
    Frame4 = new QGroupBox("Storm Event", hydro);
    forms::set_twips_geometry(*Frame4, 120, 120, 4875, 1935);
    Option1.add(0, new QRadioButton("IDF Coefficients (DOT)", Frame4));
    Option1.add(1, new QRadioButton("Time-Intensity Tables (user defined)", Frame4));
    forms::set_twips_geometry(*Option1[0], 120, 270, 4575, 285);
    forms::set_twips_geometry(*Option1[1], 120, 585, 4575, 285);
    Label7.add(1, new QLabel("Zone", Frame4));
    forms::set_twips_geometry(*Label7[1], 120, 1005, 1095, 285);
    Label8.add(1, new QLabel("Frequency", Frame4));
    forms::set_twips_geometry(*Label8[1], 120, 1425, 1095, 285);
    for (int i = 0; i < 2; ++i) {
        Combo1.add(i, new forms::ComboBox(Frame4, false));
        Combo1[i]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        forms::set_twips_geometry(*Combo1[i], 1320, 975, 2535, 315);
        Combo2.add(i, new forms::ComboBox(Frame4, false));
        Combo2[i]->setObjectName(QStringLiteral("Combo2(%1)").arg(i));
        forms::set_twips_geometry(*Combo2[i], 1320, 1395, 2535, 315);
    }
    Frame5 = new QGroupBox("Runoff Coefficients", hydro);
    forms::set_twips_geometry(*Frame5, 120, 2160, 4875, 1095);
    forms::TextBox** areas[] = {&Text4, &Text5, &Text6};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QStringLiteral("Area %1").arg(i + 1), Frame5);
        forms::set_twips_geometry(*label, 120 + 1560.0 * i, 300, 1335, 255);
        *areas[i] = new forms::TextBox(Frame5);
        forms::set_twips_geometry(**areas[i], 120 + 1560.0 * i, 570, 1335, 315);
    }

    // Designer tab.
    Frame6 = new QGroupBox(designer);
    forms::set_twips_geometry(*Frame6, 120, 120, 4875, 1575);
    forms::TextBox** people[] = {&Text2, &Text3};
    const char* people_captions[] = {"Designed By", "Checked By"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(people_captions[i], Frame6);
        forms::set_twips_geometry(*label, 120, 240 + 660.0 * i, 1815, 255);
        auto* note = new QLabel("(20 char)", Frame6);
        forms::set_twips_geometry(*note, 3600, 240 + 660.0 * i, 1095, 255);
        *people[i] = new forms::TextBox(Frame6);
        (*people[i])->setMaxLength(20);
        forms::set_twips_geometry(**people[i], 120, 510 + 660.0 * i, 4575, 315);
    }

    Command3D4.add(1, new QPushButton("Update", this));
    Command3D2.add(2, new QPushButton("Close", this));

    forms::on(Option1[0], &QRadioButton::clicked, this, [this] { Option1_Click(0); });
    forms::on(Option1[1], &QRadioButton::clicked, this, [this] { Option1_Click(1); });
    for (int i = 0; i < 2; ++i) {
        forms::on(Combo1[i], &forms::ComboBox::Click, this, [this, i] { Combo1_Click(i); });
    }
    forms::on(Combo1[0], &forms::ComboBox::Click, this, [this] { changed_by_user("ZONE"); });
    forms::on(Combo2[0], &forms::ComboBox::Click, this, [this] { changed_by_user("FREQ"); });
    forms::on(Combo1[1], &forms::ComboBox::Click, this, [this] { changed_by_user("LOCATION"); });
    forms::on(Combo2[1], &forms::ComboBox::Click, this, [this] { changed_by_user("FREQUENCY"); });
    forms::on(Combo10, &forms::ComboBox::Click, this, [this] { changed_by_user("STRUCT_NAME"); });
    forms::on(Combo10, &forms::ComboBox::Change, this, [this] { changed_by_user("STRUCT_NAME"); });
    forms::on(Combo3, &forms::ComboBox::Click, this, [this] { changed_by_user("OUT_BL"); });
    forms::on(SSCheck1, &QCheckBox::toggled, this, [this] { set_rotate_colours(); });
    forms::on(Command3D4[1], &QPushButton::clicked, this, [this] { Command3D4_Click(1); });
    forms::on(Command3D2[2], &QPushButton::clicked, this, [this] { Command3D2_Click(2); });
    forms::run_event([this] { Form_Load(); });
}

SYSEDIT2::~SYSEDIT2() { SYSEDIT2_LOADED = false; }

void SYSEDIT2::show_window() {
    const bool first = !loaded();
    SYSEDIT2& w = instance();
    forms::show_mdi_child(w);
    if (first && forms::mdi_frame(w) == nullptr) forms::centre_in_view(w);
}

void SYSEDIT2::Form_Load() {
    Combo7->clear_list();
    for (const char* s : {"Structure", "Ditch"}) Combo7->add_item(s);
    Combo7->set_list_index(0);
    for (forms::ComboBox* c : {Combo8, Combo9}) {
        c->clear_list();
        for (const char* s : STATUSES) c->add_item(s);
        c->set_list_index(1);
    }
    LOAD_SYSEDIT2_RECORD();
    SYSEDIT2_LOADED = true;
    forms::set_mouse_pointer(forms::MousePointer::Default);
    Label7[1]->setText(Option1[0]->isChecked() ? "Zone" : "Location");
    Frame7->show();
    Frame1->hide();
    Frame2->hide();
    Frame3->hide();
    // The window 5505 x 5010 twips, its tabs 5175 x 3675, the buttons at 4140.
    forms::set_twips_size(*this, 5385, 4650);
    forms::set_twips_geometry(*SSIndexTab1, 60, 60, 5175, 3675);
    forms::set_twips_geometry(*Command3D4[1], 4140, 3840, 1095, 345);
    forms::set_twips_geometry(*Command3D2[2], 4140, 4230, 1095, 345);
}

void SYSEDIT2::set_rotate_colours() {
    const QString style = SSCheck1->isChecked() ? QStringLiteral("color: rgb(0, 0, 255);") : QString();
    SSCheck2->setStyleSheet(style);
    Text11->setStyleSheet(style);
}

void SYSEDIT2::changed_by_user(const char* field) {
    if (!loading_) kept_.erase(field);
}

void SYSEDIT2::LOAD_SYSEDIT2_RECORD() {
    loading_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loading_};

    MDIForm1& main = MDIForm1::instance();
    ProjectCursors& cursors = main.cursors();
    LOAD_CATALOGUE_NAME_LISTS(cursors);

    Combo3->clear_list();
    Combo3->set_list_index(-1);

    Combo10->clear_list();
    const int units = METRIC_UNITS ? 1 : 0;
    if (cursors.Data6.bound()) {
        jet::Recordset& structures = cursors.Data6.recordset();
        if (!(structures.bof() && structures.eof())) {
            for (structures.move_first(); !structures.eof(); structures.move_next()) {
                const jet::Value em = structures.field("ENG_MET");
                if (!em.is_null() && em.as_double() == units) Combo10->add_item(vb::Trim(structures.field("NAME").to_string()));
            }
        }
    }
    Combo10->set_list_index(-1);

    kept_.clear();
    shown_system_.clear();
    shown_outfall_.clear();
    const std::string system = main.current_system();
    jet::Recordset* row = nullptr;
    if (cursors.Data16.bound() && !system.empty() && cursors.Data16.recordset().find_first(jet::eq("SYSTEM", system)))
        row = &cursors.Data16.recordset();

    for (forms::TextBox* t : {Text2, Text3, Text4, Text5, Text6, Text14, Text15, Text16, Text13, Text17, Text18})
        t->clear();
    auto field = [row](const char* name) { return row != nullptr ? row->field(name) : jet::Value(); };
    auto fill = [&field](forms::TextBox* box, const char* name, auto shown) {
        const jet::Value v = field(name);
        if (!v.is_null() && !v.to_string().empty()) box->set_text(shown(v));
    };
    auto text = [](const jet::Value& v) { return v.as_string(); };
    auto three = [](const jet::Value& v) { return vb::Format(v.as_double(), "0.000"); };
    auto four = [](const jet::Value& v) { return vb::Format(v.as_double(), "0.0000"); };
    fill(Text2, "DESIGNED BY", text);
    fill(Text3, "CHECKED BY", text);
    fill(Text4, "AREA1", three);
    fill(Text5, "AREA2", three);
    fill(Text6, "AREA3", three);
    fill(Text14, "OUT_NODE", text);
    fill(Text15, "OUT_STA", text);
    fill(Text16, "OUT_OFF", plain);
    fill(Text17, "OUT_TW", plain);
    fill(Text13, "OUT_EL", plain);
    fill(Text18, "EXIT_LOSS_COEFF", four);

    const jet::Value structure = field("STRUCT_NAME");
    if (!structure.is_null()) Combo10->set_list_index(entry_of(*Combo10, structure.as_string()));

    const jet::Value rotate = field("AUTO_ROTATE");
    SSCheck1->setChecked(rotate.is_null() || rotate.as_double() != 0);
    set_rotate_colours();
    const jet::Value mirror = field("MIRROR");
    SSCheck2->setChecked(!mirror.is_null() && mirror.as_double() != 0);
    const jet::Value angle = field("ANGLE");
    Text11->set_text(angle.is_null() ? "0" : vb::Trim(plain(angle)));

    auto in_range = [](const jet::Value& v, int lo, int hi, int otherwise) {
        if (v.is_null()) return otherwise;
        const double d = v.as_double();
        return d >= lo && d <= hi && d == static_cast<int>(d) ? static_cast<int>(d) : otherwise;
    };
    Combo7->set_list_index(in_range(field("NODE_TYPE"), 0, 1, 0));
    Combo8->set_list_index(in_range(field("TOP_STATUS"), 0, 5, 1));
    Combo9->set_list_index(in_range(field("BOTTOM_STATUS"), 0, 5, 1));

    // The user tables' locations, and the frequencies of the first location.
    jet::DataControl& storms = cursors.Data85;
    Combo1[1]->clear_list();
    Combo2[1]->clear_list();
    if (storms.database() != nullptr) {
        storms.set_record_source(jet::Source::table("T85").order_by({"LOCATION", "FREQUENCY", "TIME"}));
        storms.refresh();
        std::string last_location, last_frequency;
        for (jet::Recordset& rs = storms.recordset(); !rs.eof(); rs.move_next()) {
            const std::string location = vb::Trim(rs.field("LOCATION").to_string());
            if (location != last_location) {
                Combo1[1]->add_item(location);
                last_location = location;
            }
            const std::string frequency = vb::Trim(rs.field("FREQUENCY").to_string());
            if (Combo1[1]->list_count() == 1 && frequency != last_frequency) {
                Combo2[1]->add_item(frequency);
                last_frequency = frequency;
            }
        }
    }

    Combo1[0]->clear_list();
    for (int z = 1; z <= 11; ++z) Combo1[0]->add_item(std::to_string(z));
    Combo2[0]->clear_list();
    for (const char* f : IDF_FREQUENCIES) Combo2[0]->add_item(f);

    const jet::Value zone = field("ZONE");
    Combo1[0]->set_list_index(in_range(zone, 1, 11, 0) - 1);

    const jet::Value method = field("INTENSITY_METHOD");
    if (!method.is_null() && method.as_double() == 1) {
        Option1[1]->setChecked(true);
        Option1_Click(1);
        const jet::Value location = field("LOCATION");
        if (!location.is_null() && !location.as_string().empty()) {
            int i = entry_of(*Combo1[1], location.as_string());
            if (i < 0) i = Combo1[1]->list_count() - 1;
            Combo1[1]->set_list_index(i);
            const std::string chosen = vb::Trim(Combo1[1]->text());
            Combo2[1]->clear_list();
            if (storms.database() != nullptr) {
                storms.set_record_source(
                    jet::Source::table("T85").where("LOCATION", chosen).order_by({"FREQUENCY", "TIME"}));
                storms.refresh();
                std::string last;
                for (jet::Recordset& rs = storms.recordset(); !rs.eof(); rs.move_next()) {
                    const jet::Value f = rs.field("FREQUENCY");
                    if (f.is_null() || f.as_string().empty() || vb::Trim(f.as_string()) == last) continue;
                    last = vb::Trim(f.as_string());
                    Combo2[1]->add_item(last);
                }
            }
            const jet::Value frequency = field("FREQUENCY");
            if (!frequency.is_null() && !frequency.as_string().empty()) {
                int k = entry_of(*Combo2[1], frequency.as_string());
                if (k < 0) k = Combo2[1]->list_count() - 1;
                Combo2[1]->set_list_index(k);
            }
        }
    } else {
        Option1[0]->setChecked(true);
        Option1_Click(0);
        const jet::Value freq = field("FREQ");
        if (!freq.is_null()) Combo2[0]->set_list_index(entry_of(*Combo2[0], vb::Trim(plain(freq))));
    }

    if (row != nullptr) {
        shown_system_ = vb::Trim(row->field("SYSTEM").to_string());
        shown_outfall_ = vb::Trim(row->field("OUT_NODE").to_string());
        keep_unshown_values(*row);
    }
}

// The storm-event, baseline and structure fields whose stored value the controls do not show as
// it is: the save writes them back unchanged until the engineer changes their control.
void SYSEDIT2::keep_unshown_values(const jet::Recordset& row) {
    const std::pair<const char*, jet::Value> shown[] = {
        {"INTENSITY_METHOD", jet::Value(Option1[0]->isChecked() ? 0 : 1)},
        {"ZONE", jet::Value(vb::Val(Combo1[0]->text()))},
        {"FREQ", jet::Value(vb::Val(Combo2[0]->text()))},
        {"LOCATION", jet::Value(vb::Trim(Combo1[1]->text()))},
        {"FREQUENCY", jet::Value(vb::Trim(Combo2[1]->text()))},
        {"OUT_BL", jet::Value(vb::Trim(Combo3->text()))},
        {"STRUCT_NAME", jet::Value(vb::Trim(Combo10->text()))},
    };
    for (const auto& [name, value] : shown) {
        const jet::Value stored = row.field(name);
        if (!same_value(stored, value)) kept_[name] = stored;
    }
}

void SYSEDIT2::Option1_Click(int) {
    const bool idf = Option1[0]->isChecked();
    Label7[1]->setText(idf ? "Zone" : "Location");
    Combo1[0]->setVisible(idf);
    Combo2[0]->setVisible(idf);
    Combo1[1]->setVisible(!idf);
    Combo2[1]->setVisible(!idf);
    changed_by_user("INTENSITY_METHOD");
}

void SYSEDIT2::Combo1_Click(int Index) {
    if (Index != 1 || !SYSEDIT2_LOADED) return;
    const std::string location = vb::Trim(Combo1[1]->text());
    jet::DataControl& storms = MDIForm1::instance().cursors().Data85;
    if (storms.database() == nullptr) return;
    storms.set_record_source(
        jet::Source::table("T85").where("LOCATION", location).order_by({"LOCATION", "FREQUENCY", "TIME"}));
    storms.refresh();
    Combo2[1]->clear_list();
    std::string last;
    for (jet::Recordset& rs = storms.recordset(); !rs.eof(); rs.move_next()) {
        const std::string f = vb::Trim(rs.field("FREQUENCY").to_string());
        if (f != last) {
            Combo2[1]->add_item(f);
            last = f;
        }
    }
    Combo2[1]->set_list_index(0);
}

void SYSEDIT2::SAVE_SYSEDIT2_RECORD() {
    if (shown_system_.empty()) return;
    MDIForm1& main = MDIForm1::instance();
    ProjectCursors& cursors = main.cursors();
    jet::Recordset& rs = cursors.Data16.recordset();
    jet::Transaction t(*cursors.db);
    if (!rs.find_first(jet::eq("SYSTEM", shown_system_))) return;
    const std::string outfall = vb::Trim(Text14->text());
    auto number = [](forms::TextBox* box) { return jet::Value(static_cast<float>(vb::Val(box->text()))); };
    auto value = [this](const char* name, jet::Value v) {
        auto k = kept_.find(name);
        return k != kept_.end() ? k->second : v;
    };
    try {
        rs.edit();
        rs.set("DESIGNED BY", jet::Value(Text2->text()));
        rs.set("CHECKED BY", jet::Value(Text3->text()));
        rs.set("AREA1", number(Text4));
        rs.set("AREA2", number(Text5));
        rs.set("AREA3", number(Text6));
        rs.set("INTENSITY_METHOD", value("INTENSITY_METHOD", jet::Value(Option1[0]->isChecked() ? 0 : 1)));
        rs.set("ZONE", value("ZONE", jet::Value(vb::Val(Combo1[0]->text()))));
        rs.set("FREQ", value("FREQ", jet::Value(vb::Val(Combo2[0]->text()))));
        rs.set("LOCATION", value("LOCATION", jet::Value(vb::Trim(Combo1[1]->text()))));
        rs.set("FREQUENCY", value("FREQUENCY", jet::Value(vb::Trim(Combo2[1]->text()))));
        rs.set("OUT_BL", value("OUT_BL", jet::Value(vb::Trim(Combo3->text()))));
        rs.set("ANGLE", number(Text11));
        rs.set("AUTO_ROTATE", jet::Value(SSCheck1->isChecked()));
        rs.set("MIRROR", jet::Value(SSCheck2->isChecked()));
        rs.set("NODE_TYPE", jet::Value(Combo7->list_index()));
        rs.set("TOP_STATUS", jet::Value(Combo8->list_index()));
        rs.set("BOTTOM_STATUS", jet::Value(Combo9->list_index()));
        rs.set("OUT_NODE", jet::Value(outfall));
        rs.set("OUT_STA", jet::Value(vb::Trim(Text15->text())));
        rs.set("OUT_OFF", number(Text16));
        rs.set("OUT_TW", number(Text17));
        rs.set("OUT_EL", number(Text13));
        rs.set("EXIT_LOSS_COEFF", number(Text18));
        rs.set("STRUCT_NAME", value("STRUCT_NAME", jet::Value(vb::Trim(Combo10->text()))));
        rs.update();
    } catch (...) {
        if (rs.editing()) rs.cancel_update();
        throw;
    }
    // The reaches that drained to the old outfall drain to the renamed one.
    if (!shown_outfall_.empty() && outfall != shown_outfall_)
        cursors.db->update_where("REACH", jet::eq("SYSTEM", shown_system_) && jet::eq("NODE2", shown_outfall_),
                                 {{"NODE2", jet::Value(outfall)}});
    t.commit();
    shown_outfall_ = outfall;
}

void SYSEDIT2::Command3D4_Click(int) { SAVE_SYSEDIT2_RECORD(); }

void SYSEDIT2::Command3D2_Click(int) {
    SAVE_SYSEDIT2_RECORD();
    SYSEDIT2_LOADED = false;
    QWidget& outer = outer_of(*this);
    slot().clear();
    outer.hide();
    outer.deleteLater();
}

}  // namespace pz
