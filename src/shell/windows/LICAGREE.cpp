#include "shell/windows/LICAGREE.h"

#include "platform/forms/event_entry.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/printer/printer.h"
#include "shell/windows/info_texts.h"
#include "shell/windows/page_frame.h"
#include "shell/windows/print_result.h"

#include <QFont>
#include <QListWidget>
#include <QPushButton>

namespace pz {

LICAGREE::LICAGREE() {
    forms::apply_layout_font(*this);
    setObjectName("LICAGREE");
    setWindowTitle(QStringLiteral("License Agreement"));
    forms::set_twips_size(*this, 9600, 7800);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setFont(forms::fixed_font(9.0));
    forms::set_twips_geometry(*List1, 120, 120, 9360, 6840);
    Command3D1 = new QPushButton(QStringLiteral("Print"), this);
    forms::set_twips_geometry(*Command3D1, 6720, 7140, 1200, 405);
    Command3D2 = new QPushButton(QStringLiteral("Close"), this);
    forms::set_twips_geometry(*Command3D2, 8040, 7140, 1200, 405);
    forms::on(Command3D1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    forms::on(Command3D2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
    Form_Load();
}

void LICAGREE::Form_Load() {
    forms::centre_in_view(*this);
    List1->clear();
    for (const auto& line : license_agreement_lines()) List1->addItem(QString::fromStdString(line));
}

void LICAGREE::Command3D1_Click() {
    prn::Printer& p = prn::printer();
    PRINT_PAGE_HEADER(p, "PYMO LICENSE AGREEMENT", 1);
    p.set_font_name("ARIAL");
    p.set_font_size(9);
    p.print_line(" ");
    for (int i = 0; i < List1->count(); ++i) {
        List1->setCurrentRow(i);
        p.print_at_column(5, List1->item(i)->text().toStdString());
    }
    end_print_job(p);
}

void LICAGREE::Command3D2_Click() { reject(); }

}  // namespace pz
