#include "systems/windows/SYSEDIT3.h"

#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "systems/windows/DIVSYS.h"
#include "systems/engine/system_engine.h"
#include "systems/windows/system_lists.h"
#include "systems/windows/window_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace pz {

namespace {

jet::Database& project_db() { return *MDIForm1::instance().cursors().db; }

}  // namespace

SYSEDIT3::SYSEDIT3() {
    setObjectName("SYSEDIT3");
    setWindowTitle("Storm Sewer System Add/Delete");
    setModal(true);
    forms::apply_layout_font(*this);

    SSIndexTab1 = new QTabWidget(this);
    forms::set_twips_geometry(*SSIndexTab1, 120, 120, 4695, 2775);
    const char* captions[] = {"Add", "Delete", "Rename"};
    QWidget* pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget;
        auto* label = new QLabel("System", pages[i]);
        forms::set_twips_geometry(*label, 120, 120, 1815, 255);
        Label1.add(i, label);
        SSIndexTab1->addTab(pages[i], captions[i]);
    }
    auto place_list = [](forms::ListBox* list) { forms::set_twips_geometry(*list, 120, 375, 2055, 1875); };

    List2 = new forms::ListBox(pages[0]);
    List2->setObjectName("List2");
    place_list(List2);
    List2->setEnabled(false);
    Label3 = new QLabel("New System", pages[0]);
    forms::set_twips_geometry(*Label3, 2400, 375, 2055, 255);
    Text1 = new forms::TextBox(pages[0]);
    Text1->setObjectName("Text1");
    forms::set_twips_geometry(*Text1, 2400, 630, 2055, 315);
    Command3D4 = new QPushButton("Add", pages[0]);
    forms::set_twips_geometry(*Command3D4, 2400, 1080, 1215, 375);

    List1 = new forms::ListBox(pages[1]);
    List1->setObjectName("List1");
    place_list(List1);
    Command3D1 = new QPushButton("Delete", pages[1]);
    forms::set_twips_geometry(*Command3D1, 2400, 375, 1215, 375);

    List3 = new forms::ListBox(pages[2]);
    List3->setObjectName("List3");
    place_list(List3);
    Label2 = new QLabel("New Name", pages[2]);
    forms::set_twips_geometry(*Label2, 2400, 375, 2055, 255);
    Text2 = new forms::TextBox(pages[2]);
    Text2->setObjectName("Text2");
    forms::set_twips_geometry(*Text2, 2400, 630, 2055, 315);
    SSCommand1 = new QPushButton("Rename", pages[2]);
    forms::set_twips_geometry(*SSCommand1, 2400, 1080, 1215, 375);

    Command3D2 = new QPushButton("Close", this);
    forms::set_twips_geometry(*Command3D2, 3600, 3000, 1215, 375);
    Label10 = new QLabel("Do not delete.", this);
    forms::set_twips_geometry(*Label10, 120, 3000, 1815, 255);
    Label10->hide();

    forms::on(Command3D4, &QPushButton::clicked, this, [this] { Command3D4_Click(); });
    forms::on(Command3D1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    forms::on(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    forms::on(Command3D2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
    forms::run_event([this] { Form_Load(); });
}

SYSEDIT3::~SYSEDIT3() { SYSEDIT3_LOADED = false; }

void SYSEDIT3::Form_Load() {
    forms::set_twips_size(*this, 4935, 3495);
    List1->clear_list();
    List2->clear_list();
    forms::centre_in_view(*this);
    MDIForm1& w = MDIForm1::instance();
    if (w.Data16.bound()) {
        jet::Recordset& systems = w.Data16.recordset();
        if (!(systems.bof() && systems.eof())) {
            for (systems.move_first(); !systems.eof(); systems.move_next()) {
                const std::string name = vb::Trim(systems.field("SYSTEM").to_string());
                if (name.empty()) continue;
                List1->add_item(name);
                List2->add_item(name);
                List3->add_item(name);
            }
        }
    }
    forms::set_mouse_pointer(forms::MousePointer::Default);
    SYSEDIT3_LOADED = true;
}

bool SYSEDIT3::divide_mode() const { return Label10->text() == "DIVIDE"; }

void SYSEDIT3::end_divide_add(const std::string& name) {
    if (DIVSYS::loaded()) DIVSYS::instance().Label3->setText(QString::fromStdString(name));
    accept();
}

void SYSEDIT3::Command3D4_Click() {
    const std::string typed = Text1->text();
    if (typed.empty()) return;
    const std::string name = vb::Trim(typed);
    if (const NameRefusal r = check_new_system_name(typed)) {
        refuse(r.message, r.title);
        if (divide_mode()) end_divide_add("");
        return;
    }
    jet::Database& db = project_db();
    if (system_exists(db, name)) {
        refuse("System already exist.", "DUPLICATE RECORD");
        if (divide_mode()) end_divide_add("");
        return;
    }
    run_system_change([&] { add_system(db, name); });
    refresh_system_cursors();
    if (divide_mode()) {
        RELOAD_SYSTEM_LISTS(name, false);
        end_divide_add(name);
        return;
    }
    RELOAD_SYSTEM_LISTS(name, true);
}

void SYSEDIT3::Command3D1_Click() {
    const std::string name = vb::Trim(List1->text());
    jet::Database& db = project_db();
    if (!system_exists(db, name)) {
        refuse("System '" + name + "' not found.", "MISSING DATA");
        return;
    }
    const std::string ask = "Delete entire system '" + name + "' and all of the pipes in this system.\r" +
                            "Continue with delete?";
    if (forms::MsgBox(ask, forms::Buttons::YesNo, forms::Icon::Question, "DELETE SYSTEM") != forms::Answer::Yes)
        return;
    run_system_change([&] { delete_system(db, name); });
    refresh_system_cursors();
    RELOAD_SYSTEM_LISTS(NO_SYSTEM_NAME, true);
}

void SYSEDIT3::SSCommand1_Click() {
    if (List3->list_count() == 0) return refuse("There are no systems to rename.", "MISSING DATA");
    if (List3->list_index() < 0) return refuse("Select a system from the list.", "MISSING DATA");
    const std::string typed = Text2->text();
    if (typed.empty()) return refuse("Enter the new system name.", "MISSING DATA");
    if (const NameRefusal r = check_new_system_name(typed)) return refuse(r.message, r.title);

    const std::string new_name = vb::Trim(typed);
    const std::string old_name = vb::Trim(List3->text());
    jet::Database& db = project_db();
    if (system_exists(db, new_name)) return refuse("System '" + new_name + "' already exist.", "DUPLICATE DATA");
    if (!system_exists(db, old_name)) return refuse("System '" + old_name + "' not found.", "MISSING DATA");
    const std::string ask = "Change the system name from '" + old_name + "' to '" + new_name +
                            "' for all nodes and reaches in this system.";
    if (forms::MsgBox(ask, forms::Buttons::YesNo, forms::Icon::Question, "RENAME SYSTEM") != forms::Answer::Yes)
        return;

    StatusScope status;
    run_system_change([&] { rename_system(db, old_name, new_name, status.progress()); });
    MDIForm1::instance().Data16.refresh();
    RELOAD_SYSTEM_LISTS(NO_SYSTEM_NAME, true);
    forms::MsgBox("System name change complete", forms::Buttons::OkOnly, forms::Icon::Information);
    StatusScope::clear();
    RELOAD_SYSTEM_LISTS(new_name, true);
    accept();
}

void SYSEDIT3::Command3D2_Click() { accept(); }

}  // namespace pz
