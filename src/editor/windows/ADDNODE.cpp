#include "editor/windows/ADDNODE.h"

#include "diagram/windows/NEXT_NODE_NAME.h"
#include "diagram/engine/diagram_state.h"
#include "editor/windows/editor_context.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace pz {

namespace {

QLabel* label(QWidget* parent, const char* caption, double left, double top, double width, double height,
              Qt::Alignment align) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setAlignment(align | Qt::AlignVCenter);
    forms::set_twips_geometry(*l, left, top, width, height);
    return l;
}

// The node cursor back on the current system's nodes, on the first of them.
void restore_node_cursor() {
    ProjectCursors& c = editor::cursors();
    if (!c.db) return;
    c.Data51.set_record_source(jet::Source::table("NODE").where("SYSTEM", editor::current_system()));
    c.Data51.refresh();
}

void refuse_name(const std::string& text) {
    forms::Beep();
    forms::MsgBox(text + "\r" + "Re-enter a unique node name.");
}

// The catalogue's own spelling of the structure `typed` (trimmed, any letter case); nullopt when the
// catalogue holds no such structure. An empty name is taken only from a catalogue without structures.
std::optional<std::string> catalogue_structure(const std::shared_ptr<jet::Database>& db, const std::string& typed) {
    const std::string name = vb::Trim(typed);
    if (name.empty()) {
        if (jet::Recordset(db, jet::Source::table("T6")).record_count() == 0) return name;
        return std::nullopt;
    }
    jet::Recordset structure(db, jet::Source::table("T6").where("NAME", name));
    if (!structure.has_current()) return std::nullopt;
    return vb::Trim(structure.field("NAME").to_string());
}

}  // namespace

ADDNODE::ADDNODE() {
    setObjectName("ADDNODE");
    setWindowTitle(QStringLiteral("Add New Node"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    forms::apply_layout_font(*this);
    forms::set_twips_size(*this, 3285, 2445);
    setFixedSize(size());

    Label1 = label(this, "Node Name", 180, 300, 1335, 195, Qt::AlignRight);
    Text1 = new forms::TextBox(this);
    Text1->setObjectName("Text1");
    Text1->setMaxLength(8);
    forms::set_twips_geometry(*Text1, 1740, 240, 975, 285);
    Label4 = label(this, "Structure Name", 180, 720, 1335, 195, Qt::AlignRight);
    Combo1 = new forms::ComboBox(this, true);
    Combo1->setObjectName("Combo1");
    Combo1->lineEdit()->setMaxLength(STRUCTURE_NAME_LENGTH);
    forms::set_twips_geometry(*Combo1, 1740, 660, 1215, 315);

    SSPanel1 = new QGroupBox(QStringLiteral("Diagram Coordinates"), this);
    forms::set_twips_geometry(*SSPanel1, 240, 1140, 2805, 630);
    Label2.add(0, label(SSPanel1, "x", 60, 360, 195, 195, Qt::AlignRight));
    Label2.add(1, label(SSPanel1, "y", 1440, 360, 195, 195, Qt::AlignRight));
    for (int i = 0; i < 2; ++i) {
        QLabel* l = label(SSPanel1, "", i == 0 ? 360 : 1740, 360, 915, 195, Qt::AlignLeft);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
        l->setPalette(p);
        Label3.add(i, l);
    }

    Command1.add(0, new QPushButton(QStringLiteral("Add"), this));
    forms::set_twips_geometry(*Command1[0], 2100, 1980, 975, 285);
    Command1.add(1, new QPushButton(QStringLiteral("Cancel"), this));
    forms::set_twips_geometry(*Command1[1], 1020, 1980, 975, 285);
    for (auto& [i, b] : Command1) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(Text1, Combo1);
    setTabOrder(Combo1, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
    forms::connect_clicks(Command1, this, [this](int i) { forms::run_event([this, i] { Command1_Click(i); }); });

    Form_Load();
}

namespace {

// Where the shape being named was dropped.
std::pair<int, int>& drop_position() {
    static std::pair<int, int> xy;
    return xy;
}

}  // namespace

void ADDNODE::show_dialog(int x, int y) {
    drop_position() = {x, y};
    forms::show_modal<ADDNODE>();
}

void ADDNODE::Form_Load() {
    forms::centre_in_view(*this);
    // Nothing is accepted until Add accepts a name.
    NEW_NODE_NAME.clear();
    NEW_NODE_STRUCT_NAME.clear();

    const auto& db = editor::cursors().db;
    if (db) {
        jet::Recordset of_class(db, jet::Source::table("T6").where("DIAGRAM_CLASS_NAME", vb::Trim(NEW_NODE_CLASS_NAME)));
        std::optional<jet::Recordset> every;
        jet::Recordset* structures = &of_class;
        if (of_class.record_count() == 0) structures = &every.emplace(db, jet::Source::table("T6"));
        for (; !structures->eof(); structures->move_next()) Combo1->add_item(structures->field("NAME").to_string());
        if (Combo1->list_count() > 0) Combo1->set_list_index(0);
        Text1->set_text(NEXT_NODE_NAME());
    }
    // The position of the drop itself: the status line may hold a message at this moment.
    Label3[0]->setText(QString::number(drop_position().first));
    Label3[1]->setText(QString::number(drop_position().second));
}

void ADDNODE::Command1_Click(int Index) {
    NEW_NODE_NAME.clear();
    NEW_NODE_STRUCT_NAME.clear();
    if (Index != 0) {
        restore_node_cursor();
        done(QDialog::Rejected);
        return;
    }
    if (Text1->text().empty()) {
        forms::Beep();
        forms::MsgBox("Invalid node name.");
        return;
    }
    const std::string name = vb::Trim(Text1->text());
    const auto& db = editor::cursors().db;
    std::string structure = Combo1->text();
    if (db) {
        // Node names are unique across the project, outfalls included (compared without regard to case).
        jet::Recordset node(db, jet::Source::table("NODE").where("NAME", name));
        if (node.has_current()) {
            refuse_name("Node already exist in system '" + node.field("SYSTEM").to_string() + "'.");
            restore_node_cursor();
            return;
        }
        jet::Recordset outfall(db, jet::Source::table("T16").where("OUT_NODE", name));
        if (outfall.has_current()) {
            refuse_name("Node already exist as the Outfall node in system '" + outfall.field("SYSTEM").to_string() + "'.");
            restore_node_cursor();
            return;
        }
        // The node's structure must be one the catalogue holds: the runs look it up there.
        const std::optional<std::string> held = catalogue_structure(db, Combo1->text());
        if (!held) {
            forms::Beep();
            if (vb::Trim(Combo1->text()).empty()) forms::MsgBox("Invalid structure name.");
            else forms::MsgBox("Structure '" + vb::Trim(Combo1->text()) + "' is not in the structure catalogue.\r" +
                               "Choose a structure from the list.");
            restore_node_cursor();
            return;
        }
        structure = *held;
    }
    restore_node_cursor();
    NEW_NODE_NAME = name;
    NEW_NODE_STRUCT_NAME = structure;
    done(QDialog::Accepted);
}

void ADDNODE::reject() {
    forms::run_event([this] {
        NEW_NODE_NAME.clear();
        NEW_NODE_STRUCT_NAME.clear();
        restore_node_cursor();
    });
    QDialog::reject();
}

}  // namespace pz
