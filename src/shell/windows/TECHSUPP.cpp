#include "shell/windows/TECHSUPP.h"

#include "platform/forms/event_entry.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/printer/printer.h"
#include "platform/vb/text.h"
#include "shell/windows/info_texts.h"
#include "shell/windows/page_frame.h"
#include "shell/windows/print_result.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace pz {

TECHSUPP::TECHSUPP() {
    forms::apply_layout_font(*this);
    setObjectName("TECHSUPP");
    setWindowTitle(QStringLiteral("Technical Support"));
    forms::set_twips_size(*this, 8400, 6600);
    SSIndexTab1 = new QTabWidget(this);
    forms::set_twips_geometry(*SSIndexTab1, 120, 120, 8160, 5700);

    auto* contact = new QWidget;
    Panel3D1 = new QFrame(contact);
    Panel3D1->setFrameShape(QFrame::Panel);
    Panel3D1->setFrameShadow(QFrame::Sunken);
    forms::set_twips_geometry(*Panel3D1, 120, 120, 7800, 3600);
    const auto& rows = support_contact_rows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        auto* caption = new QLabel(Panel3D1);
        auto* value = new QLabel(Panel3D1);
        forms::set_twips_geometry(*caption, 240, 180 + 420 * i, 1200, 315);
        forms::set_twips_geometry(*value, 1560, 180 + 420 * i, 6000, 315);
        Label0.add(i, caption);
        Label1.add(i, value);
    }
    Command3D1.add(0, new QPushButton(QStringLiteral("Print"), contact));
    forms::set_twips_geometry(*Command3D1[0], 6720, 4680, 1200, 405);
    SSIndexTab1->addTab(contact, QStringLiteral("How to Contact Us"));

    auto* fees = new QWidget;
    List1 = new QListWidget(fees);
    forms::set_twips_geometry(*List1, 120, 120, 7800, 4440);
    Command3D1.add(1, new QPushButton(QStringLiteral("Print"), fees));
    forms::set_twips_geometry(*Command3D1[1], 6720, 4680, 1200, 405);
    SSIndexTab1->addTab(fees, QStringLiteral("Support/Revision Fees"));

    Command3D2 = new QPushButton(QStringLiteral("Close"), this);
    forms::set_twips_geometry(*Command3D2, 7080, 6000, 1200, 405);
    forms::connect_clicks(Command3D1, this, [this](int i) { forms::run_event([this, i] { Command3D1_Click(i); }); });
    forms::on(Command3D2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
    Form_Load();
}

void TECHSUPP::Form_Load() {
    forms::centre_in_view(*this);
    const auto& rows = support_contact_rows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        Label0[i]->setText(QString::fromStdString(rows[static_cast<std::size_t>(i)].caption));
        Label1[i]->setText(QString::fromStdString(rows[static_cast<std::size_t>(i)].value));
    }
    List1->clear();
    for (const auto& line : support_fees_lines()) List1->addItem(QString::fromStdString(line));
}

void TECHSUPP::Command3D1_Click(int Index) {
    prn::Printer& p = prn::printer();
    PRINT_PAGE_HEADER(p, Index == 0 ? "How to Contact Pymo Technical Support" : "Pymo Technical Support Fees", 1);
    p.set_font_name("ARIAL");
    p.set_font_size(9);
    p.print_line(" ");
    if (Index == 0) {
        for (int i = Label0.lbound(); i <= Label0.ubound(); ++i) {
            p.set_current_x(p.column_x(10));
            p.print_text(vb::Trim(Label0[i]->text().toStdString()));
            p.set_current_x(p.column_x(22));
            p.print_line(vb::Trim(Label1[i]->text().toStdString()));
            if (i == 3) p.print_line(" ");
        }
    } else {
        for (int i = 0; i < List1->count(); ++i) {
            List1->setCurrentRow(i);
            p.print_line(List1->item(i)->text().toStdString());
        }
    }
    end_print_job(p);
}

void TECHSUPP::Command3D2_Click() { reject(); }

}  // namespace pz
