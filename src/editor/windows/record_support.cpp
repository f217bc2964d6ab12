#include "editor/windows/record_support.h"

#include "editor/windows/editor_context.h"
#include "editor/windows/records.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/vb/errors.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

namespace pz::editor {

namespace {

std::string& refusal() {
    static std::string text;
    return text;
}

}  // namespace

RecordAt::RecordAt(jet::DataControl& cursor, const std::string& table, const ShownRecord& shown,
                   const std::string& name_field) {
    if (!shown.shown) return;
    const std::shared_ptr<jet::Database> db = shown.db.lock();
    if (!db || db != cursors().db) return;
    try {
        if (cursor.bound() && cursor.database() == db) {
            jet::Recordset& rs = cursor.recordset();
            if (rs.has_current() && rs.field("SYSTEM").to_string() == shown.system &&
                (name_field.empty() || rs.field(name_field).to_string() == shown.name)) {
                rs_ = &rs;
                return;
            }
        }
    } catch (const jet::JetError&) {
        // The cursor's row is gone (deleted since): look the record up on its own.
    }
    jet::Criteria key = jet::eq("SYSTEM", shown.system);
    if (!name_field.empty()) key = key && jet::eq(name_field, shown.name);
    own_.emplace(db, jet::Source::table(table).where(key));
    if (own_->has_current()) rs_ = &*own_;
}

ShownRecord shown_from(jet::Recordset& rs, const std::string& name_field) {
    ShownRecord s;
    s.db = cursors().db;
    s.system = rs.field("SYSTEM").to_string();
    if (!name_field.empty()) s.name = rs.field(name_field).to_string();
    s.shown = true;
    return s;
}

std::string number_text(const jet::Value& v, double if_null) {
    if (v.is_null()) return vb::Trim(vb::Str(if_null));
    if (v.is_integer()) return vb::Trim(vb::Str(static_cast<long long>(v.as_long())));
    if (v.is_single()) return vb::Trim(vb::Str(v.as_single()));
    return vb::Trim(vb::Str(v.as_double()));
}

int error_number(const std::exception& e) {
    if (auto* j = dynamic_cast<const jet::JetError*>(&e)) return j->number();
    if (auto* v = dynamic_cast<const vb::VbError*>(&e)) return v->number();
    if (auto* r = dynamic_cast<const forms::RuntimeError*>(&e)) return r->number();
    return 0;
}

std::string in_quotes(const std::string& text) { return "'" + text + "'"; }

bool refuse(const std::string& text) {
    refusal() = text;
    return false;
}

std::string list_state(const forms::ComboBox& list) { return std::to_string(list.list_index()) + ":" + list.text(); }

std::string lock_state(const EDIT_NR& w, int index) { return w.shows_computed(index) ? "computed" : "locked"; }

void remember(ShownRecord& shown, const PageState& page) {
    shown.controls.clear();
    for (const FieldState& f : page) shown.controls[f.field] = f.state;
}

bool changed(const ShownRecord& shown, const FieldState& now) {
    const auto at = shown.controls.find(now.field);
    return at == shown.controls.end() || at->second != now.state;
}

std::string shown_state(const ShownRecord& shown, const char* field) {
    const auto at = shown.controls.find(field);
    return at == shown.controls.end() ? std::string() : at->second;
}

bool is_number(const std::string& text) { return vb::Trim(text).empty() || vb::is_plain_number(text); }

double number_of(const std::string& text) { return vb::Val(text); }

void tell_not_numbers(const std::string& record, const std::vector<std::string>& refused) {
    if (refused.empty()) return;
    std::string text = record + ":";
    for (const std::string& r : refused) text += "\r" + r + " is not a number.";
    text += "\r\rThe stored value is kept.";
    forms::Beep();
    forms::MsgBox(text, forms::Buttons::OkOnly, forms::Icon::Exclamation, "INVALID DATA");
}

void tell_refusal() {
    forms::Beep();
    forms::MsgBox(refusal_text() + "\r\r" + "The editor shows the stored values again.", forms::Buttons::OkOnly,
                  forms::Icon::Exclamation, "ERROR");
}

void show_again(const ShownRecord& shown, jet::DataControl& cursor, const std::string& table,
                const std::string& name_field, const std::function<void(jet::Recordset*)>& show,
                const std::function<void()>& gone) {
    if (!shown.shown) return;
    RecordAt at(cursor, table, shown, name_field);
    if (at.found()) {
        show(&at.rs());
    } else {
        gone();
    }
}

void settle(bool& flag, bool (*update)()) {
    if (!flag) return;
    if (!update()) tell_refusal();
    flag = false;
}

}  // namespace pz::editor

namespace pz {

const std::string& refusal_text() { return editor::refusal(); }

}  // namespace pz
