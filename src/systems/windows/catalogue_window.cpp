#include "systems/windows/catalogue_window.h"

#include "database/engine/globals.h"
#include "platform/forms/list_box.h"
#include "platform/forms/message_box.h"
#include "platform/report/crystal_error_text.h"
#include "platform/report/report_error.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/report_printing.h"

namespace pz {

std::string catalogue_number_text(const jet::Value& v) { return vb::Str(v.is_null() ? 0.0f : v.as_single()); }

bool catalogue_name_taken(jet::DataControl& data, const char* table, const std::string& name,
                          const std::string& what) {
    data.set_record_source(jet::Source::table(table));
    data.refresh();
    if (!data.recordset().find_first(jet::eq("NAME", name))) return false;
    forms::Beep();
    forms::MsgBox(what + " '" + name + "' already exist.", forms::Buttons::OkOnly, forms::Icon::Exclamation,
                  "DUPLICATE RECORD");
    return true;
}

void write_changes(jet::Recordset& rs, const FieldChanges& changes) {
    try {
        rs.edit();
        for (const auto& [field, value] : changes) rs.set(field, value);
        rs.update();
    } catch (...) {
        if (rs.editing()) rs.cancel_update();
        throw;
    }
}

void delete_listed_definition(forms::ListBox& list, int index, jet::DataControl& data, const char* table,
                              const std::string& ask) {
    if (forms::MsgBox(ask, forms::Buttons::YesNo, forms::Icon::Question, "DELETE RECORD") != forms::Answer::Yes) return;
    data.database()->delete_where(table, jet::eq("NAME", vb::Trim(list.text())));
    data.refresh();
    list.remove_item(index);
    select_after_removal(list, index);
}

void select_after_removal(forms::ListBox& list, int removed) {
    const int n = list.list_count();
    if (removed <= n - 1) list.set_list_index(removed);
    else if (removed > 0) list.set_list_index(removed - 1);
    else list.set_list_index(-1);
}

void run_catalogue_report(report::ReportControl& control, const std::string& template_name, const std::string& title) {
    control.ReportFileName = GET_REPORT_FILE_NAME(template_name);
    control.DataFiles[0] = CURRENT_DATABASE;
    control.WindowTitle = title;
    try {
        control.Action = 1;
    } catch (const report::ReportError& e) {
        report::CRYSTAL_ERROR_TEXT(e.number(), title);
    }
}

}  // namespace pz
