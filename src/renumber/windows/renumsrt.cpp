#include "renumber/windows/renumsrt.h"

#include "platform/forms/combo_box.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/number.h"
#include "renumber/windows/RENUM.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace pz::renumber {

namespace {
const char* const COLUMNS[8] = {"<none>", "Line", "System", "Type", "Node", "Baseline", "Station", "Offset"};
}

renumsrt::renumsrt() {
    setObjectName("renumsrt");
    setWindowTitle(QStringLiteral("Sort"));
    forms::apply_layout_font(*this);
    const char* titles[3] = {"Sort By", "Then By", "Then By"};
    forms::ControlArray<QRadioButton>* options[3] = {&Option1, &Option2, &Option3};
    for (int k = 0; k < 3; ++k) {
        auto* frame = new QGroupBox(QString::fromUtf8(titles[k]), this);
        forms::set_twips_geometry(*frame, 120, 120 + k * 960, 3555, 855);
        Frame1.add(k, frame);
        auto* combo = new forms::ComboBox(frame, true);
        forms::set_twips_geometry(*combo, 180, 360, 1515, 315);
        Combo1.add(k + 1, combo);
        auto* up = new QRadioButton(QStringLiteral("Ascending"), frame);
        forms::set_twips_geometry(*up, 1980, 240, 1095, 195);
        auto* down = new QRadioButton(QStringLiteral("Descending"), frame);
        forms::set_twips_geometry(*down, 1980, 540, 1455, 195);
        up->setChecked(true);
        options[k]->add(0, up);
        options[k]->add(1, down);
        for (const char* c : COLUMNS) combo->add_item(c);
        combo->set_list_index(0);
    }
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    forms::set_twips_geometry(*Command1, 3840, 210, 975, 315);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    forms::set_twips_geometry(*Command2, 3840, 600, 975, 315);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    forms::on(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    forms::on(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // The outer size includes the frame the system draws.
    forms::set_twips_size(*this, 5085 - 120, 3435 - 420);
    forms::centre_in_view(*this);
}

void renumsrt::Command1_Click() {
    forms::set_mouse_pointer(forms::MousePointer::Hourglass);
    RENUM& w = RENUM::instance();
    for (int k = 1; k <= 3; ++k) {
        const int index = Combo1[k]->list_index();
        w.SORT_COL[k]->setText(QString::fromStdString(index >= 0 ? vb::Str(index) : vb::number_text(index)));
    }
    w.ASCC[1]->setText(Option1[0]->isChecked() ? "TRUE" : "FALSE");
    w.ASCC[2]->setText(Option2[0]->isChecked() ? "TRUE" : "FALSE");
    w.ASCC[3]->setText(Option3[0]->isChecked() ? "TRUE" : "FALSE");
    accept();
}

void renumsrt::Command2_Click() { reject(); }

void renumsrt::reject() {
    RENUM& w = RENUM::instance();
    for (int k = 1; k <= 3; ++k) {
        w.SORT_COL[k]->setText(QString());
        w.ASCC[k]->setText(QString());
    }
    QDialog::reject();
}

}  // namespace pz::renumber
