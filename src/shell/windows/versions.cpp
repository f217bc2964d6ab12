#include "shell/windows/versions.h"

#include "platform/forms/event_entry.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "shell/windows/info_texts.h"
#include "shell/windows/shell_globals.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace pz {

versions::versions() {
    forms::apply_layout_font(*this);
    setObjectName("versions");
    setWindowTitle(QStringLiteral("Version Descriptions"));
    forms::set_twips_size(*this, 7200, 6900);
    Label1 = new QLabel(this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    forms::set_twips_geometry(*Label1, 120, 120, 6960, 315);
    List1 = new QListWidget(this);
    forms::set_twips_geometry(*List1, 120, 540, 6960, 5640);
    Command3D1 = new QPushButton(QStringLiteral("Close"), this);
    forms::set_twips_geometry(*Command3D1, 5880, 6300, 1200, 405);
    forms::on(Command3D1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    Form_Load();
}

void versions::Form_Load() {
    forms::centre_in_view(*this);
    Label1->setText(QString::fromStdString("Current Version: " + PROGRAM_VERSION));
    List1->clear();
    for (const auto& line : version_history_lines()) List1->addItem(QString::fromStdString(line));
}

void versions::Command3D1_Click() { reject(); }

}  // namespace pz
