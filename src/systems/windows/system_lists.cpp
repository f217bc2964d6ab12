#include "systems/windows/system_lists.h"

#include "database/engine/project_open.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "systems/windows/SYSEDIT2.h"
#include "systems/windows/SYSEDIT3.h"
#include "systems/engine/catalogue_names.h"

namespace pz {

bool SYSEDIT2_LOADED = false;
bool SYSEDIT3_LOADED = false;

void RELOAD_SYSTEM_LISTS(const std::string& given, bool rebuild) {
    const std::string name = vb::Trim(given);
    MDIForm1& main = MDIForm1::instance();
    SYSEDIT3* edit = SYSEDIT3_LOADED && SYSEDIT3::loaded() ? &SYSEDIT3::instance() : nullptr;
    if (rebuild) main.Combo1->clear_list();
    if (edit != nullptr) {
        edit->List1->clear_list();
        edit->List2->clear_list();
    }
    int in_selector = -1, in_lists = -1;
    int selector_count = 0, list_count = 0;
    if (main.Data16.bound()) {
        jet::Recordset& systems = main.Data16.recordset();
        if (!(systems.bof() && systems.eof())) {
            for (systems.move_first(); !systems.eof(); systems.move_next()) {
                const std::string system = vb::Trim(systems.field("SYSTEM").to_string());
                if (rebuild && is_storm_sewer_system(systems.field("DRAIN_TYPE"))) {
                    main.Combo1->add_item(system);
                    if (system == name) in_selector = selector_count;
                    ++selector_count;
                }
                if (edit != nullptr) {
                    edit->List1->add_item(system);
                    edit->List2->add_item(system);
                    if (system == name) in_lists = list_count;
                    ++list_count;
                }
            }
        }
    }
    if (rebuild) {
        if (main.Combo1->list_count() > 0) main.Combo1->set_list_index(in_selector >= 0 ? in_selector : 0);
        else main.Combo1_Click();   // the last storm sewer system is gone: no system is current
    }
    if (edit != nullptr) edit->List1->set_list_index(in_lists);
}

void REFRESH_OPEN_WINDOWS() {
    if (SYSEDIT2_LOADED && SYSEDIT2::loaded()) SYSEDIT2::instance().LOAD_SYSEDIT2_RECORD();
}

void catalogue_window_closed() {
    RELOAD_PIPE_NAMES = true;
    LOAD_CATALOGUE_NAME_LISTS(MDIForm1::instance().cursors());
    REFRESH_OPEN_WINDOWS();
}

void reset_system_lists() {
    SYSEDIT2_LOADED = false;
    SYSEDIT3_LOADED = false;
}

}  // namespace pz
