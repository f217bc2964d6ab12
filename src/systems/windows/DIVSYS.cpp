#include "systems/windows/DIVSYS.h"

#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/services.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "systems/windows/SYSEDIT3.h"
#include "systems/engine/system_engine.h"
#include "systems/windows/system_lists.h"
#include "systems/windows/window_support.h"
#include "systems/windows/window_unloads.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace pz {

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

DIVSYS::DIVSYS() {
    setObjectName("DIVSYS");
    setWindowTitle("Divide/Combine System(s)");
    setModal(true);
    forms::apply_layout_font(*this);

    SSIndexTab1 = new QTabWidget(this);
    forms::set_twips_geometry(*SSIndexTab1, 120, 120, 6255, 4215);
    auto* divide_page = new QWidget;
    auto* combine_page = new QWidget;
    SSIndexTab1->addTab(divide_page, "Divide");
    SSIndexTab1->addTab(combine_page, "Combine");

    Frame1 = new QGroupBox("Current System", divide_page);
    forms::set_twips_geometry(*Frame1, 120, 120, 2535, 3615);
    Label2 = new QLabel(Frame1);
    forms::set_twips_geometry(*Label2, 120, 300, 2295, 255);
    List1 = new forms::ListBox(Frame1);
    List1->setObjectName("List1");
    forms::set_twips_geometry(*List1, 120, 600, 2295, 2895);
    Command3D2 = new QPushButton(">> Move >>", divide_page);
    forms::set_twips_geometry(*Command3D2, 2715, 1680, 975, 375);
    Frame2 = new QGroupBox("New System", divide_page);
    forms::set_twips_geometry(*Frame2, 3720, 120, 2295, 3615);
    Command3D1 = new QPushButton("Add New", Frame2);
    forms::set_twips_geometry(*Command3D1, 120, 270, 975, 330);
    Label3 = new QLabel(Frame2);
    forms::set_twips_geometry(*Label3, 1200, 300, 975, 255);
    List2 = new forms::ListBox(Frame2);
    List2->setObjectName("List2");
    forms::set_twips_geometry(*List2, 120, 690, 2055, 2805);

    const char* frames[] = {"From System", "Combine to System"};
    for (int i = 0; i < 2; ++i) {
        auto* f = new QGroupBox(frames[i], combine_page);
        forms::set_twips_geometry(*f, 120 + 3000.0 * i, 120, 2895, 3615);
        Frame3.add(i, f);
        auto* l = new forms::ListBox(f);
        l->setObjectName(QStringLiteral("List3(%1)").arg(i));
        forms::set_twips_geometry(*l, 120, 300, 2655, 3195);
        List3.add(i, l);
    }

    Command3D3 = new QPushButton("Divide", this);
    forms::set_twips_geometry(*Command3D3, 3960, 4440, 1095, 375);
    Command3D4 = new QPushButton("Close", this);
    forms::set_twips_geometry(*Command3D4, 5280, 4440, 1095, 375);

    forms::on(Command3D1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    forms::on(Command3D2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
    forms::on(List1, &forms::ListBox::DblClick, this, [this] { List1_DblClick(); });
    forms::on(SSIndexTab1, &QTabWidget::currentChanged, this, [this] { SSIndexTab1_Click(); });
    forms::on(Command3D3, &QPushButton::clicked, this, [this] { Command3D3_Click(); });
    forms::on(Command3D4, &QPushButton::clicked, this, [this] { Command3D4_Click(); });
    forms::set_twips_size(*this, 6495, 4935);
    forms::run_event([this] { Form_Load(); });
}

void DIVSYS::Form_Load() {
    unload_diagram_and_editor();
    MDIForm1& w = MDIForm1::instance();
    const std::string system = w.current_system();
    Label2->setText(QString::fromStdString(system));
    if (w.Data51.bound()) {
        jet::Recordset& nodes = w.Data51.recordset();
        for (bool found = nodes.find_first(jet::eq("SYSTEM", system)); found; found = nodes.find_next(jet::eq("SYSTEM", system)))
            List1->add_item(vb::Trim(nodes.field("NAME").to_string()));
    }
    if (List1->list_count() > 0) List1->set_list_index(0);
    forms::centre_in_view(*this);
    if (w.Data16.bound()) {
        jet::Recordset& systems = w.Data16.recordset();
        if (!(systems.bof() && systems.eof())) {
            for (systems.move_first(); !systems.eof(); systems.move_next()) {
                const std::string name = vb::Trim(systems.field("SYSTEM").to_string());
                if (systems.field("SYSTEM").is_null() || systems.field("SYSTEM").as_string().empty()) continue;
                List3[0]->add_item(name);
                List3[1]->add_item(name);
            }
        }
    }
}

void DIVSYS::MOVE_SELECTED_NODE() {
    const int i = List1->list_index();
    if (i < 0) return;
    List2->add_item(vb::Trim(List1->text()));
    List1->remove_item(i);
    const int n = List1->list_count();
    if (n == 0) return;
    List1->set_list_index(i < n - 1 ? i : 0);
}

void DIVSYS::Command3D2_Click() { MOVE_SELECTED_NODE(); }
void DIVSYS::List1_DblClick() { MOVE_SELECTED_NODE(); }

void DIVSYS::Command3D1_Click() {
    forms::set_mouse_pointer(forms::MousePointer::Hourglass);
    SYSEDIT3& add = SYSEDIT3::instance();
    add.setWindowTitle("Storm Sewer System Add");
    add.SSIndexTab1->setCurrentIndex(0);
    add.Label10->setText("DIVIDE");
    forms::services().dialogs().run(add);
    SYSEDIT3::unload();
}

void DIVSYS::SSIndexTab1_Click() { Command3D3->setText(SSIndexTab1->currentIndex() == 0 ? "Divide" : "Combine"); }

void DIVSYS::Command3D3_Click() {
    if (SSIndexTab1->currentIndex() == 0) divide();
    else combine();
}

void DIVSYS::divide() {
    const std::string to = vb::Trim(Label3->text().toStdString());
    if (to.empty()) return refuse("New System name missing.\nProcess incomplete.", "MISSING DATA");
    if (List2->list_count() < 3) return refuse("A minimum of 3 nodes must be moved.\nProcess incomplete.", "MISSING DATA");
    const std::string from = vb::Trim(Label2->text().toStdString());
    std::vector<std::string> names;
    for (int i = 0; i < List2->list_count(); ++i) names.push_back(vb::Trim(List2->list(i)));

    MDIForm1& w = MDIForm1::instance();
    DivideResult r;
    {
        StatusScope status;
        r = run_system_change([&] { return divide_system(*w.cursors().db, from, to, names, status.progress()); });
    }
    w.Data16.refresh();
    // The new system joins the selector; the divided one stays current.
    RELOAD_SYSTEM_LISTS(from, true);

    std::string text = "Process Complete.";
    if (!r.missing_nodes.empty())
        text += "\n\nNot moved, no node of that name in system '" + from + "': " + joined(r.missing_nodes);
    if (!r.nodes_without_reach.empty())
        text += "\n\nMoved without a reach, none leaves them: " + joined(r.nodes_without_reach);
    forms::MsgBox(text, forms::Buttons::OkOnly, forms::Icon::Information);
    accept();
}

void DIVSYS::combine() {
    if (List3[0]->list_count() == 0 || List3[1]->list_count() == 0)
        return refuse("The 'From System' or 'Combine to System' contains no systems.", "INVALID DATA");
    if (List3[0]->list_index() < 0) return refuse("A system in the 'From System' list must be selected.", "INVALID DATA");
    if (List3[1]->list_index() < 0)
        return refuse("A system in the 'Combine to System' list must be selected.", "INVALID DATA");
    if (List3[0]->text().empty())
        return refuse("Invalid 'From System' name selected. Selection has no length.", "INVALID DATA");
    if (List3[1]->text().empty())
        return refuse("Invalid 'Combine to System' name selected. Selection has no length.", "INVALID DATA");
    const std::string from = vb::Trim(List3[0]->text());
    const std::string into = vb::Trim(List3[1]->text());
    if (from == into) return refuse("The 'From System' and 'Combine to System' cannot be the same system.", "INVALID DATA");

    MDIForm1& w = MDIForm1::instance();
    jet::Database& db = *w.cursors().db;
    const std::vector<std::string> clash = colliding_node_names(db, from, into);
    if (!clash.empty())
        return refuse("System '" + into + "' already has nodes named as these nodes of system '" + from + "': " +
                          joined(clash) + "\n\nRename them before the systems are combined.",
                      "INVALID DATA");

    const std::string ask = "Combine system '" + from + "' into system '" + into + "'\n\nContinue with combine?";
    if (forms::MsgBox(ask, forms::Buttons::YesNo, forms::Icon::Question, "COMBINE SYSTEMS") != forms::Answer::Yes) return;

    StatusScope status;
    run_system_change([&] { combine_systems(db, from, into, status.progress()); });
    refresh_system_cursors();
    RELOAD_SYSTEM_LISTS(into, true);
    w.set_progress(100);
    w.set_status_text("System name change complete");
    forms::MsgBox("System merging complete.", forms::Buttons::OkOnly, forms::Icon::Exclamation, "COMBINE SYSTEMS");
    StatusScope::clear();
    accept();
}

void DIVSYS::Command3D4_Click() { reject(); }

}  // namespace pz
