#include "systems/windows/TIMEADD.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/text.h"
#include "systems/windows/window_support.h"

#include <QLabel>
#include <QPushButton>

namespace pz {

TIMEADD::TIMEADD() {
    setObjectName("TIMEADD");
    setWindowTitle("Create New Time-Intensity Table");
    setModal(true);
    forms::apply_layout_font(*this);
    struct L {
        int index;
        const char* caption;
        double left, top, width;
    };
    for (const L& l : {L{0, "Location", 300, 780, 915}, L{1, "(20 char)", 2460, 540, 1815}, L{2, "Frequency", 180, 1500, 1035},
                       L{3, "(20 char)", 2460, 1260, 1815}}) {
        auto* label = new QLabel(l.caption, this);
        forms::set_twips_geometry(*label, l.left, l.top, l.width, 195);
        if (l.index == 0 || l.index == 2) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1.add(l.index, label);
    }
    for (int i = 0; i < 2; ++i) {
        auto* t = new forms::TextBox(this);
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        t->setMaxLength(20);
        forms::set_twips_geometry(*t, 1260, 720 + 720.0 * i, 3075, 315);
        Text1.add(i, t);
    }
    Command3D3 = new QPushButton("Create", this);
    forms::set_twips_geometry(*Command3D3, 3360, 2160, 975, 315);
    Command3D4 = new QPushButton("Cancel", this);
    forms::set_twips_geometry(*Command3D4, 3360, 2580, 975, 315);
    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Command3D3);
    setTabOrder(Command3D3, Command3D4);
    forms::on(Command3D3, &QPushButton::clicked, this, [this] { Command3D3_Click(); });
    forms::on(Command3D4, &QPushButton::clicked, this, [this] { Command3D4_Click(); });
    forms::set_twips_size(*this, 4815, 3090);
    forms::run_event([this] { Form_Load(); });
}

void TIMEADD::Form_Load() {
    forms::centre_in_view(*this);
    const std::string path = vb::RTrim(CURRENT_DATABASE);
    if (path.empty()) return;
    Data85.set_database(project_database(path));
    Data85.set_record_source(jet::Source::table("T85"));
    Data85.refresh();
}

void TIMEADD::Command3D3_Click() {
    // A name of blanks only would be stored empty: it is refused as an empty one.
    const std::string location = vb::Trim(Text1[0]->text());
    const std::string frequency = vb::Trim(Text1[1]->text());
    if (location.empty()) return refuse("Location field is empty", "MISSING DATA");
    if (frequency.empty()) return refuse("Frequency field is empty", "MISSING DATA");
    if (!Data85.bound()) return;
    jet::Recordset& rs = Data85.recordset();
    if (rs.find_first(jet::eq("LOCATION", location) && jet::eq("FREQUENCY", frequency)))
        return refuse("Record already exist.", "Duplicate Entry");
    rs.add_new();
    rs.set("LOCATION", jet::Value(location));
    rs.set("FREQUENCY", jet::Value(frequency));
    rs.update();
    accept();
}

void TIMEADD::Command3D4_Click() { reject(); }

}  // namespace pz
