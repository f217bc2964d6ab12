// The Renumber window's flow-order panel: the Current Order, New Order, Reaches and ByPass lists,
// their five buttons, the prefixes, and Apply, which renames the current system's nodes and reaches
// in the new order (flow_order_engine.h).
#include "renumber/windows/RENUM.h"

#include "platform/forms/event_entry.h"
#include "platform/forms/list_box.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/twips.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "renumber/engine/flow_order_engine.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/window_reporter.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace pz::renumber {

namespace {

QLabel* label(QWidget* parent, const char* text, double l, double t, double w, double h) {
    auto* lbl = new QLabel(QString::fromUtf8(text), parent);
    forms::set_twips_geometry(*lbl, l, t, w, h);
    return lbl;
}

QLineEdit* text_box(QWidget* parent, const char* name, const char* text, double l, double t, double w) {
    auto* box = new QLineEdit(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromUtf8(name));
    forms::set_twips_geometry(*box, l, t, w, 285);
    return box;
}

void grey(QWidget& w) {
    QPalette p = w.palette();
    p.setColor(QPalette::Base, QColor(192, 192, 192));
    w.setPalette(p);
}

std::string entry(const QListWidget& list, int i) { return vb::Trim(list.item(i)->text().toStdString()); }

std::vector<std::string> entries(const QListWidget& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(entry(list, i));
    return out;
}

void exchange(QListWidget& list, int a, int b) {
    const QString first = QString::fromStdString(entry(list, a));
    list.item(a)->setText(QString::fromStdString(entry(list, b)));
    list.item(b)->setText(first);
}

void point_at(ProjectCursors& c, const std::string& system) {
    if (system.empty()) {
        c.Data51.set_record_source(jet::Source::table("NODE"));
        c.Data52.set_record_source(jet::Source::table("REACH"));
    } else {
        c.Data51.set_record_source(jet::Source::table("NODE").where("SYSTEM", system));
        c.Data52.set_record_source(jet::Source::table("REACH").where("SYSTEM", system));
    }
    c.Data51.refresh();
    c.Data52.refresh();
}

}  // namespace

// The panel lies right of the client area (10650 twips wide), so it is not seen but the Tab key
// reaches it. Its controls sit side by side without overlapping, so that a window made wider than
// its fixed size shows each of them whole, the "New Prefixes" boxes that the renaming reads among them:
// the list buttons, then the ByPass, New Order, Reaches and Current Order lists in a row; below them
// the prefixes, the current prefix and Apply and Cancel.
void RENUM::build_flow_order_panel() {
    constexpr double LISTS_TOP = 1680;
    constexpr double LIST_HEIGHT = 3180;
    constexpr double CAPTION_TOP = 1440;
    constexpr double BYPASS_LEFT = 12165;
    constexpr double NODES_LEFT = 13485;
    constexpr double REACHES_LEFT = 14775;
    constexpr double ORDER_LEFT = 16050;
    constexpr double PREFIXES_TOP = 5100;

    Label1.add(6, label(this, "ByPass", BYPASS_LEFT, CAPTION_TOP, 1095, 195));
    Panel3D5 = new QFrame(this);
    Panel3D5->setFrameShape(QFrame::Panel);
    forms::set_twips_geometry(*Panel3D5, BYPASS_LEFT, LISTS_TOP, 1200, LIST_HEIGHT);
    List4 = new QListWidget(Panel3D5);
    List4->setObjectName("List4");
    grey(*List4);
    forms::set_twips_geometry(*List4, 15, 15, 1170, LIST_HEIGHT - 30);
    Label1.add(1, label(this, "Nodes", NODES_LEFT, CAPTION_TOP, 1155, 195));
    List2 = new QListWidget(this);
    List2->setObjectName("List2");
    forms::set_twips_geometry(*List2, NODES_LEFT, LISTS_TOP, 1170, LIST_HEIGHT);
    Label1.add(5, label(this, "Reaches", REACHES_LEFT, CAPTION_TOP, 1095, 195));
    List3 = new QListWidget(this);
    List3->setObjectName("List3");
    grey(*List3);
    forms::set_twips_geometry(*List3, REACHES_LEFT, LISTS_TOP, 1155, LIST_HEIGHT);
    Label1.add(0, label(this, "Current Order", ORDER_LEFT, CAPTION_TOP, 1575, 195));
    List1 = new forms::ListBox(this, true);
    List1->setObjectName("List1");
    forms::set_twips_geometry(*List1, ORDER_LEFT, LISTS_TOP, 1170, LIST_HEIGHT);

    const char* captions[5] = {">> Add >>", "Up >>", "Down >>", ">> Add All >>", "<< Clear >>"};
    const double tops[5] = {1740, 4140, 4560, 2160, 3120};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
        forms::set_twips_geometry(*b, 10920, tops[i], 1125, 315);
        b->setObjectName(QStringLiteral("Command3D1_%1").arg(i));
        b->setAutoDefault(false);
        Command3D1.add(i, b);
        forms::on(b, &QPushButton::clicked, this, [this, i] { Command3D1_Click(i); });
    }

    Panel3D6 = new QGroupBox(QStringLiteral("New Prefixes"), this);
    forms::set_twips_geometry(*Panel3D6, 10920, PREFIXES_TOP, 3615 + 1400, 915);
    label(Panel3D6, "Nodes", 300, 300, 795, 195);
    Text2 = text_box(Panel3D6, "Text2", "S-", 300, 540, 795);
    label(Panel3D6, "Reaches", 1440, 300, 795, 195);
    Text3 = text_box(Panel3D6, "Text3", "R-", 1440, 540, 795);
    label(Panel3D6, "Start #", 2580, 300, 795, 195);
    Text4 = text_box(Panel3D6, "Text4", "1", 2580, 540, 795);
    label(Panel3D6, "ByPass", 4080, 0, 795, 195);
    Text5 = text_box(Panel3D6, "Text5", "B-", 4080, 240, 795);
    Panel3D4 = new QGroupBox(QStringLiteral("Current Prefix"), this);
    forms::set_twips_geometry(*Panel3D4, ORDER_LEFT, PREFIXES_TOP, 1500, 915);   // wide enough for its title
    label(Panel3D4, "Nodes", 360, 300, 735, 195);
    // Shown, never read: the renaming takes its prefixes from "New Prefixes" only.
    Text1 = text_box(Panel3D4, "Text1", "", 360, 540, 735);
    Text1->setReadOnly(true);
    grey(*Text1);

    Command3D2 = new QPushButton(QStringLiteral("Apply"), this);
    forms::set_twips_geometry(*Command3D2, ORDER_LEFT + 1620, PREFIXES_TOP + 120, 1095, 315);
    Command3D3 = new QPushButton(QStringLiteral("Cancel"), this);
    forms::set_twips_geometry(*Command3D3, ORDER_LEFT + 1620, PREFIXES_TOP + 540, 1095, 315);
    Command3D2->setObjectName("Command3D2");
    Command3D3->setObjectName("Command3D3");
    Command3D2->setAutoDefault(false);
    Command3D3->setAutoDefault(false);
    forms::on(Command3D2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
    forms::on(Command3D3, &QPushButton::clicked, this, [this] { Command3D3_Click(); });

    // The tab order runs from the page's buttons through the panel; the controls carry their names so
    // that where the focus is can be told.
    QWidget* order[] = {Command3D1[0], Command3D1[1], Command3D1[2], Command3D1[3], Command3D3, Command3D2, Text5,
                        Text1, Command3D1[4], List4, Text4, Text3, Text2, List1, List2, List3};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

// Appends the reach leaving `node` and its bypass segment; without a reach the window closes.
bool RENUM::link_lookup(const std::string& system, const std::string& node) {
    const auto links = node_links(MDIForm1::instance().cursors(), system, node);
    if (!links) {
        forms::Beep();
        forms::MsgBox("Reach from node '" + node + "' cannot be found.", forms::Buttons::OkOnly, forms::Icon::Critical,
                      "MISSING REACH");
        reject();
        return false;
    }
    List3->addItem(QString::fromStdString(links->reach));
    List4->addItem(QString::fromStdString(links->bypass));
    return true;
}

void RENUM::Command3D1_Click(int Index) {
    switch (Index) {
        case 0: {   // Add
            const int p = List1->list_index();
            if (p < 0) return;
            const std::string node = vb::Trim(List1->text());
            List2->addItem(QString::fromStdString(node));
            if (!link_lookup(MDIForm1::instance().current_system(), node)) return;
            List1->remove_item(p);
            if (List1->list_count() == 0) return;
            List1->set_list_index(p < List1->list_count() - 1 ? p : 0);
            return;
        }
        case 1:
        case 2: {   // Up, Down
            const int k = List2->currentRow();
            const int other = Index == 1 ? k - 1 : k + 1;
            if (k < 0 || other < 0 || other >= List2->count()) return;
            for (QListWidget* list : {List2, List3, List4}) {
                exchange(*list, k, other);
                list->setCurrentRow(other);
            }
            return;
        }
        case 3:
        case 4: {   // Add All, Clear
            List1->clear_list();
            List2->clear();
            List3->clear();
            List4->clear();
            const std::string system = MDIForm1::instance().current_system();
            for (const std::string& node : system_node_names(MDIForm1::instance().cursors(), system)) {
                if (Index == 4) {
                    List1->add_item(node);
                    continue;
                }
                List2->addItem(QString::fromStdString(node));
                if (!link_lookup(system, node)) return;
            }
            if (Index == 3 && List2->count() > 0) List2->setCurrentRow(0);
            if (Index == 4 && List1->list_count() > 0) List1->set_list_index(0);
            return;
        }
        default: return;
    }
}

void RENUM::Command3D2_Click() {
    if (List1->list_count() > 0) {
        forms::Beep();
        forms::MsgBox("All 'Current Order' names must be moved to the 'New Order' list.", forms::Buttons::OkOnly,
                      forms::Icon::Exclamation, "INCOMPLETE LIST");
        return;
    }
    const FlowNames names{Text2->text().toStdString(), Text3->text().toStdString(), Text4->text().toStdString()};
    const std::size_t count = static_cast<std::size_t>(List2->count());
    const std::string prefix = vb::Trim(names.node_prefix);
    const std::string last = vb::number_text(vb::Val(names.start_text) + static_cast<double>(count) - 1);
    if (forms::MsgBox("New node range will be " + prefix + vb::Trim(names.start_text) + " to " + prefix + last +
                          ". Proceed with node and reach renumbering.",
                      forms::Buttons::OkCancel, forms::Icon::Question, "NODE AND REACH RENUMBERING", 2) != forms::Answer::Ok)
        return;
    forms::set_mouse_pointer(forms::MousePointer::Hourglass);
    const std::string system = MDIForm1::instance().current_system();
    ProjectCursors& c = MDIForm1::instance().cursors();
    point_at(c, "");
    if (auto refusal = check_flow_names(c.db, system, names, count)) {
        forms::Beep();
        forms::MsgBox(refusal->text, forms::Buttons::OkOnly, forms::Icon::Critical, refusal->title);
        point_at(c, system);
        forms::set_mouse_pointer(forms::MousePointer::Default);
        return;
    }
    point_at(c, system);
    WindowReporter reporter;
    const RenameOutcome outcome = apply_flow_order(c.db, system, entries(*List2), entries(*List3), names, reporter);
    forms::set_mouse_pointer(forms::MousePointer::Default);
    if (outcome.result == RenumberResult::completed) {
        std::string text = "Renumbering complete.";
        if (!outcome.skipped.empty()) text = "Renumbering done. These entries found nothing to rename:" + listed_lines(outcome.skipped);
        forms::MsgBox(text, forms::Buttons::OkOnly, forms::Icon::Exclamation, "RENUMBER");
        done(QDialog::Accepted);
        return;
    }
    forms::Beep();
    const std::string why = outcome.result == RenumberResult::refused
                                ? "Renumbering will not be performed; no name was changed:" + listed_lines(outcome.refusals)
                                : "Renumbering failed; the project is as it was before.\n" + outcome.error;
    forms::MsgBox(why, forms::Buttons::OkOnly, forms::Icon::Critical, "RENUMBER");
}

void RENUM::Command3D3_Click() { reject(); }

}  // namespace pz::renumber
