// The hydraulics window's settings record (T27 RECNUM 7) and the handlers of its option controls.
// Every storing handler finds or creates the record, edits it, sets its one slot and updates it
// at once; the handlers also run when the load sets the controls, so the record ends the load
// holding what the controls show (except the metric unit default of Text4, which the load does not
// store over a stored velocity; with none stored the metric default is shown and stored).
//
// Slots: LVSINT1 pipe lengths (always stored False), LVSINT2 junction-loss velocity, LVSINT3 Tc
// computed, LVSINT4 exit loss, LVSINT5 junction losses, LVSINT6 minimum travel-time velocity on,
// LVSINT7 deep well, LVSINT8 French drain, LVSINT9 pass limit, LVSINT10 no negative total flow,
// LVSINT11 HGL adjusted up to the crown; LVSSGL1 fixed Tc (min), LVSSGL2 minimum travel-time
// velocity (project units), LVSSGL3 maximum HGL difference. Booleans -1 / 0.
#include "hydraulics/windows/CALCHYD2.h"

#include "database/engine/globals.h"
#include "hydraulics/engine/verify.h"
#include "hydraulics/windows/HYDTABLE.h"
#include "hydraulics/windows/V_RESULT.h"
#include "hydraulics/windows/option_values.h"
#include "platform/forms/message_box.h"
#include "platform/forms/single_instance.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"

#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>

#include <cmath>

namespace pz {

namespace {

jet::DataControl& settings_cursor() { return MDIForm1::instance().Data27; }

// True unless the stored Boolean is False (Null counts as True for the option groups).
bool group_first_chosen(const jet::Value& v) { return v.is_null() || v.as_bool(); }

void choose(forms::ControlArray<QRadioButton>& group, bool first) {
    group[first ? 0 : 1]->setChecked(true);
    group[first ? 1 : 0]->setChecked(false);
}

// The option-group rule: True when button 0 turns on or button 1 turns off.
int group_value(int index, int value) { return ((index == 0) == (value == -1)) ? -1 : 0; }

int check_value(int value) { return value == -1 ? -1 : 0; }

// A stored number as its text without the leading blank (".01", "50").
std::string stored_text(const jet::Value& v) { return vb::LTrim(vb::Str(static_cast<float>(v.as_double()))); }

void refuse(const std::string& message) {
    forms::Beep();
    forms::MsgBox(message);
}

}  // namespace

void CALCHYD2::OPEN_CALCHYD2_SETUP_RECORD() {
    jet::DataControl& dc = settings_cursor();
    if (!dc.bound()) return;
    jet::Recordset& rs = dc.recordset();
    if (!rs.find_first(jet::eq("RECNUM", CALCHYD2_SETUP_RECNUM))) {
        rs.add_new();
        rs.set("RECNUM", CALCHYD2_SETUP_RECNUM);
        rs.update();
    }
    dc.refresh();
    dc.recordset().find_first(jet::eq("RECNUM", CALCHYD2_SETUP_RECNUM));
}

void CALCHYD2::store_setting(const std::string& slot, const jet::Value& value) {
    OPEN_CALCHYD2_SETUP_RECORD();
    jet::DataControl& dc = settings_cursor();
    if (!dc.bound()) return;
    jet::Recordset& rs = dc.recordset();
    rs.edit();
    rs.set(slot, value);
    rs.update();
}

jet::Value CALCHYD2::setting(const std::string& slot) {
    jet::DataControl& dc = settings_cursor();
    if (!dc.bound() || !dc.recordset().has_current()) return {};
    return dc.recordset().field(slot);
}

void CALCHYD2::LOAD_CALCHYD2_SETUP() {
    jet::DataControl& dc = settings_cursor();
    if (!dc.bound()) return;
    dc.set_record_source(jet::Source::table("T27"));
    dc.refresh();
    if (!dc.recordset().find_first(jet::eq("RECNUM", CALCHYD2_SETUP_RECNUM))) {
        jet::Recordset& rs = dc.recordset();
        rs.add_new();
        rs.set("RECNUM", CALCHYD2_SETUP_RECNUM);
        rs.update();
        dc.recordset().find_first(jet::eq("RECNUM", CALCHYD2_SETUP_RECNUM));
    }
    // Each control set here may run its handler, which refreshes the cursor: every slot is read
    // afresh from record 7.
    choose(Option3D7, group_first_chosen(setting("LVSINT1")));
    choose(SSOption2, group_first_chosen(setting("LVSINT11")));
    choose(Option3D5, group_first_chosen(setting("LVSINT2")));
    choose(SSOption1, group_first_chosen(setting("LVSINT3")));
    auto ticked = [this](const char* slot, bool if_null) {
        const jet::Value v = setting(slot);
        return v.is_null() ? if_null : v.as_bool();
    };
    Check3D2->setChecked(ticked("LVSINT4", false));
    Check3D1->setChecked(ticked("LVSINT5", false));
    Check3D6->setChecked(ticked("LVSINT6", true));
    SSCheck1->setChecked(ticked("LVSINT7", false));
    SSCheck2->setChecked(ticked("LVSINT8", false));
    {
        const jet::Value v = setting("LVSINT9");
        Text3->set_text(v.is_null() ? "50" : stored_text(v));
    }
    SSCheck3->setChecked(ticked("LVSINT10", true));
    {
        const jet::Value v = setting("LVSSGL1");
        Text5->set_text(v.is_null() ? "10" : stored_text(v));
    }
    {
        // Nothing stored: the unit default the load put into the box (2 ft/s, or 0.61 m/s in a
        // metric project, where 2 would mean more than three times as fast).
        const jet::Value v = setting("LVSSGL2");
        double velocity = v.is_null() ? (METRIC_UNITS ? 2.0 / 3.2808 : 2.0) : v.as_double();
        if (velocity < 0) velocity = 2.0;
        if (velocity > 10) velocity = 10.0;
        Text4->set_text(vb::Format(static_cast<float>(velocity), "0.00"));
    }
    {
        const jet::Value v = setting("LVSSGL3");
        Text6->set_text(v.is_null() ? ".01" : stored_text(v));
    }
    if (!Check3D6->isChecked()) {
        Text4->set_text("0");
        Text4->setEnabled(false);
    } else {
        Text4->setEnabled(true);
    }
    Option3D5[0]->setVisible(Check3D1->isChecked());
    Option3D5[1]->setVisible(Check3D1->isChecked());
}

void CALCHYD2::Check3D1_Click(int Value) {
    store_setting("LVSINT5", check_value(Value));
    // The velocity choice is offered only while junction losses are included.
    const bool on = Check3D1->isChecked();
    SSPanel4->setVisible(on);
    Option3D5[0]->setVisible(on);
    Option3D5[1]->setVisible(on);
    SSPanel4->repaint();
}

void CALCHYD2::Check3D2_Click(int Value) { store_setting("LVSINT4", check_value(Value)); }

void CALCHYD2::Check3D6_Click(int Value) {
    store_setting("LVSINT6", check_value(Value));
    if (Check3D6->isChecked()) {
        Text4->setEnabled(true);
        Text4->set_text("2.00");
    } else {
        Text4->set_text("0");
        Text4->setEnabled(false);
    }
}

void CALCHYD2::Option3D5_Click(int Index, int Value) { store_setting("LVSINT2", group_value(Index, Value)); }
void CALCHYD2::SSOption1_Click(int Index, int Value) { store_setting("LVSINT3", group_value(Index, Value)); }
void CALCHYD2::SSOption2_Click(int Index, int Value) { store_setting("LVSINT11", group_value(Index, Value)); }
void CALCHYD2::Option3D7_Click(int, int) { store_setting("LVSINT1", 0); }
void CALCHYD2::SSCheck1_Click(int Value) { store_setting("LVSINT7", check_value(Value)); }
void CALCHYD2::SSCheck2_Click(int Value) { store_setting("LVSINT8", check_value(Value)); }
void CALCHYD2::SSCheck3_Click(int Value) { store_setting("LVSINT10", check_value(Value)); }

// The text boxes store the number their text starts with on every change. A number that the
// slot cannot hold (beyond the 16-bit pass limit, beyond a Single) is refused with the run's own
// message and the box is set to the nearest bound the run accepts, which is stored instead.
void CALCHYD2::Text3_Change() {
    const double v = vb::round_half_even(text_value(Text3->text()));
    if (!fits_integer_slot(v)) {
        refuse(PASS_LIMIT_MESSAGE);
        Text3->set_text(v < 0 ? "4" : "32000");
        return;
    }
    store_setting("LVSINT9", static_cast<int>(v));
}

void CALCHYD2::Text4_Change() {
    if (storing_units_default_) return;
    const double v = text_value(Text4->text());
    if (!fits_single_slot(v)) {
        refuse(METRIC_UNITS ? TRAVEL_VELOCITY_METRIC_MESSAGE : TRAVEL_VELOCITY_ENGLISH_MESSAGE);
        Text4->set_text(v < 0 ? "0" : (METRIC_UNITS ? "2.00" : "6.00"));
        return;
    }
    store_setting("LVSSGL2", static_cast<float>(v));
}

void CALCHYD2::Text5_Change() {
    const double v = text_value(Text5->text());
    if (!fits_single_slot(v)) {
        refuse(FIXED_TC_MESSAGE);
        Text5->set_text(v < 0 ? "1" : "120");
        return;
    }
    store_setting("LVSSGL1", static_cast<float>(v));
}

void CALCHYD2::Text6_Change() {
    const double v = text_value(Text6->text());
    if (!fits_single_slot(v)) {
        refuse(TOLERANCE_MESSAGE);
        Text6->set_text(v < 0 ? ".0001" : ".25");
        return;
    }
    store_setting("LVSSGL3", static_cast<float>(v));
}

void CALCHYD2::Text1_LostFocus() { Text1->set_text(vb::Format(text_value(Text1->text()), "0.00")); }

void CALCHYD2::Command1_Click(int Index) {
    static const char* const presets[] = {"50", "250", "1000", "5000", "32000"};
    if (Index < 0 || Index > 4) return;
    Text3->set_text(presets[Index]);
}

void CALCHYD2::Command2_Click(int Index) {
    static const char* const presets[] = {".25", ".1", ".01", ".001", ".0001"};
    if (Index < 0 || Index > 4) return;
    Text6->set_text(presets[Index]);
}

void CALCHYD2::Command3D7_Click() {
    const auto system = MDIForm1::instance().checked_system();
    if (!system) return;
    VERIFY_NODE_REACH_DATA(MDIForm1::instance().cursors(), *reporter_, V_RESULT_list(), *system);
}

void CALCHYD2::SSCommand1_Click() { forms::show_modal<HYDTABLE>(); }

}  // namespace pz
