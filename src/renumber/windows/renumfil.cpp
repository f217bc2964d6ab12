#include "renumber/windows/renumfil.h"

#include "platform/forms/event_entry.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "renumber/windows/RENUM.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace pz::renumber {

namespace {

QLabel* label(QWidget* parent, const char* text, double l, double t, double w, double h, Qt::Alignment a = Qt::AlignLeft) {
    auto* lbl = new QLabel(QString::fromUtf8(text), parent);
    lbl->setAlignment(a | Qt::AlignVCenter);
    forms::set_twips_geometry(*lbl, l, t, w, h);
    return lbl;
}

QLineEdit* text_box(QWidget* parent, const char* text, double l, double t) {
    auto* box = new QLineEdit(QString::fromUtf8(text), parent);
    forms::set_twips_geometry(*box, l, t, 735, 285);
    return box;
}

}  // namespace

renumfil::renumfil() {
    setObjectName("renumfil");
    setWindowTitle(QStringLiteral("Fill New Node # Column"));
    forms::apply_layout_font(*this);

    Frame1 = new QGroupBox(this);
    forms::set_twips_geometry(*Frame1, 120, 60, 3555, 1515);
    Label1 = label(Frame1, "Fill Down: The Current Row to:", 120, 180, 2595, 195);
    const char* options[3] = {"Bottom of Table", "Bottom of Consecutive Blank Cells", "Plus Next"};
    const double widths[3] = {2175, 2955, 1095};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(options[i]), Frame1);
        forms::set_twips_geometry(*o, 480, 540 + i * 300, widths[i], 195);
        Option8.add(i, o);
    }
    Option8[0]->setChecked(true);
    Text9 = text_box(Frame1, "1", 1560, 1080);
    Label2 = label(Frame1, "Cells", 2340, 1140, 675, 195);

    Frame2 = new QGroupBox(this);
    forms::set_twips_geometry(*Frame2, 120, 1620, 3555, 1335);
    Label3.add(0, label(Frame2, "Starting Number", 360, 300, 1335, 195, Qt::AlignRight));
    Text10 = text_box(Frame2, "1", 1860, 240);
    Label3.add(1, label(Frame2, "Node Prefix", 360, 660, 1335, 195, Qt::AlignRight));
    Text11 = text_box(Frame2, "S-", 1860, 600);
    Label3.add(2, label(Frame2, "Reach Prefix", 360, 1020, 1335, 195, Qt::AlignRight));
    Text12 = text_box(Frame2, "R-", 1860, 960);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    forms::set_twips_geometry(*Command1, 3780, 180, 975, 315);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    forms::set_twips_geometry(*Command2, 3780, 600, 975, 315);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    Label4 = label(this, "Current Row", 3780, 1740, 1035, 315, Qt::AlignHCenter);
    Label5 = label(this, "", 3840, 1980, 915, 195, Qt::AlignHCenter);
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    QPalette p = Label5->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    Label5->setPalette(p);

    setTabOrder(Option8[0], Option8[1]);
    setTabOrder(Option8[1], Option8[2]);
    setTabOrder(Option8[2], Text9);
    setTabOrder(Text9, Text10);
    setTabOrder(Text10, Text11);
    setTabOrder(Text11, Text12);
    setTabOrder(Text12, Command1);
    setTabOrder(Command1, Command2);
    forms::on(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    forms::on(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    forms::set_twips_size(*this, 4905, 3030);
    forms::centre_in_view(*this);
    Label5->setText(RENUM::instance().Label7->text());
}

void renumfil::Command1_Click() {
    RENUM& w = RENUM::instance();
    for (int i = 0; i < 3; ++i)
        if (Option8[i]->isChecked()) {
            w.Label8->setText(QString::number(i));
            break;
        }
    w.Label9->setText(Text9->text());
    w.Label10->setText(Text10->text());
    w.Label11->setText(Text11->text());
    w.Label12->setText(Text12->text());
    forms::set_mouse_pointer(forms::MousePointer::Hourglass);
    accept();
}

void renumfil::Command2_Click() { reject(); }

void renumfil::reject() {
    RENUM& w = RENUM::instance();
    for (QLabel* l : {w.Label8, w.Label9, w.Label10, w.Label11, w.Label12}) l->setText(QString());
    QDialog::reject();
}

}  // namespace pz::renumber
