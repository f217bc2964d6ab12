#include "shell/windows/ABOUT.h"

#include "platform/forms/event_entry.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/text.h"
#include "shell/windows/shell_globals.h"
#include "shell/windows/title_label.h"
#include "shell/windows/tool_icons.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace pz {

ABOUT::ABOUT() {
    forms::apply_layout_font(*this);
    setObjectName("ABOUT");
    setWindowTitle(QStringLiteral("About Pymo"));
    forms::set_twips_size(*this, 6600, 5100);
    Panel3D1 = new QFrame(this);
    Panel3D1->setFrameShape(QFrame::Panel);
    Panel3D1->setFrameShadow(QFrame::Raised);
    forms::set_twips_geometry(*Panel3D1, 120, 120, 6360, 4260);

    Picture1 = new QLabel(Panel3D1);
    Picture1->setPixmap(program_icon(48));
    forms::set_twips_geometry(*Picture1, 240, 240, 720, 720);
    product_word = title_label(Panel3D1, QStringLiteral("Pymo"), QStringLiteral("Times New Roman"), 30, true, Qt::black);
    forms::set_twips_geometry(*product_word, 1080, 120, 2100, 900);
    edition_mark = title_label(Panel3D1, QStringLiteral("ZQ"), QStringLiteral("Times New Roman"), 20, true, QColor(0, 0, 192));
    forms::set_twips_geometry(*edition_mark, 3180, 300, 900, 660);
    edition_mark->hide();
    figure_three = title_label(Panel3D1, QStringLiteral("3"), QStringLiteral("Brush Script MT"), 34, true, QColor(192, 0, 0));
    forms::set_twips_geometry(*figure_three, 4080, 60, 700, 960);

    auto* version = title_label(Panel3D1, QString(), QStringLiteral("Arial"), 10, false, Qt::black);
    forms::set_twips_geometry(*version, 240, 1140, 5880, 315);
    Label3.add(1, version);

    auto* full_name = title_label(Panel3D1, QStringLiteral("Storm Sewer Design and Analysis"), QStringLiteral("Arial"), 11, true, Qt::black);
    forms::set_twips_geometry(*full_name, 240, 1620, 5880, 345);
    auto* maker = title_label(Panel3D1, QStringLiteral("Written for drainage engineers"), QStringLiteral("Arial"), 9, false, Qt::black);
    forms::set_twips_geometry(*maker, 240, 2040, 5880, 285);
    auto* credits = title_label(Panel3D1,
                          QStringLiteral("Rational method runoff, pipe sizing, flow lines,\nhydraulic grade line and cost of storm sewer systems"),
                          QStringLiteral("Arial"), 9, false, Qt::black);
    forms::set_twips_geometry(*credits, 240, 2400, 5880, 600);
    auto* address = title_label(Panel3D1, QStringLiteral("See the README of the program for support"), QStringLiteral("Arial"), 9, false, Qt::black);
    forms::set_twips_geometry(*address, 240, 3120, 5880, 285);
    auto* rights = title_label(Panel3D1, QStringLiteral("Use of the program is subject to its license agreement."), QStringLiteral("Arial"), 8, false, Qt::black);
    forms::set_twips_geometry(*rights, 240, 3720, 5880, 285);

    Command3D1 = new QPushButton(QStringLiteral("Close"), this);
    forms::set_twips_geometry(*Command3D1, 5280, 4560, 1200, 405);
    forms::on(Command3D1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    Form_Load();
}

void ABOUT::Form_Load() {
    Label3[1]->setText(QString::fromStdString("Version: " + vb::Trim(PROGRAM_VERSION)));
    Label3[1]->repaint();
    forms::centre_in_view(*this);
    edition_mark->show();
}

void ABOUT::Command3D1_Click() { reject(); }

}  // namespace pz
