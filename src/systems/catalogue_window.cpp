#include "systems/catalogue_window.h"

#include "database/globals.h"
#include "platform/forms/list_box.h"
#include "platform/report/crystal_error_text.h"
#include "platform/report/report_error.h"
#include "platform/vb/number.h"
#include "shell/report_printing.h"

namespace pz {

std::string catalogue_number_text(const jet::Value& v) { return vb::Str(v.is_null() ? 0.0f : v.as_single()); }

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
