#include "import/windows/IPORTGP2.h"

#include "database/engine/globals.h"
#include "import/windows/IPORTGPK.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/twips.h"
#include "platform/grid/plain_grid.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace pz {

namespace {

using namespace exchange;

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

IPORTGP2::IPORTGP2() {
    setObjectName(QStringLiteral("IPORTGP2"));
    setWindowTitle(QStringLiteral("Link Import Structures to Pymo Structures"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    forms::apply_layout_font(*this);
    setFixedSize(forms::twips_size(5805, 3900));
    Grid1 = new grid::PlainGrid(this);
    forms::set_twips_geometry(*Grid1, 0, 0, 5800, 3375);
    Grid1->set_Cols(2);
    Grid1->set_Rows(1);
    Label5 = new QLabel(QStringLiteral("Double click on a cell to select an Pymo structure to link to."), this);
    forms::set_twips_geometry(*Label5, 120, 3540, 4455, 255);
    Command1 = new QPushButton(QStringLiteral("Done"), this);
    forms::set_twips_geometry(*Command1, 4740, 3480, 975, 315);
    Combo1 = new forms::ComboBox(this);
    forms::set_twips_geometry(*Combo1, -3000, -3000, 1575, 315);
    Combo1->hide();
    Combo1->installEventFilter(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    for (QLabel* l : {Label2, Label3, Label4}) l->hide();

    forms::on(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    forms::on(Grid1, &grid::PlainGrid::RowColChange, this, [this] { Grid1_RowColChange(); });
    forms::on(Grid1, &grid::PlainGrid::DblClick, this, [this] { Grid1_DblClick(); });
    connect(Grid1, &grid::PlainGrid::MouseMove, this,
            [this](int, int, float x, float y) { forms::run_event([this, x, y] { Grid1_MouseMove(x, y); }); });
    forms::on(Combo1, &forms::ComboBox::Click, this, [this] { Combo1_Click(); });

    Form_Load();
}

void IPORTGP2::Form_Load() {
    IPORTGPK& wizard = IPORTGPK::instance();
    MDIForm1& main = MDIForm1::instance();
    const int n = static_cast<int>(vb::Val(wizard.Label8->text().toStdString()));
    kind_ = link_kind(wizard.Combo1[n]->text());
    const bool structures = kind_ == LinkKind::Structure;

    Combo1->clear_list();
    for (const std::string& name : catalogue_names((structures ? main.Data6 : main.Data7).recordset(), METRIC_UNITS))
        Combo1->add_item(name);

    // The window names what it links.
    setWindowTitle(structures ? QStringLiteral("Link Import Structures to Pymo Structures")
                              : QStringLiteral("Link Import Pipes to Pymo Pipes"));
    Label5->setText(structures ? QStringLiteral("Double click on a cell to select an Pymo structure to link to.")
                               : QStringLiteral("Double click on a cell to select an Pymo pipe to link to."));
    Grid1->set_ColWidth(0, 3500);
    Grid1->set_ColWidth(1, 2000);
    Grid1->set_text(0, 0, structures ? "Import Structure Name/Desc" : "Import Pipe Name/Desc");
    Grid1->set_text(0, 1, structures ? "Pymo Structure Name" : "Pymo Pipe Name");

    std::vector<std::string> cells;
    for (int r = 1; r < wizard.Grid1->Rows(); ++r) cells.push_back(wizard.Grid1->text(r, n));
    const std::vector<std::string> descriptions = distinct_descriptions(cells);
    Grid1->set_Rows(static_cast<int>(descriptions.size()) + 1);
    const std::vector<std::string> links =
        stored_links(*main.cursors().db, wizard.Combo2->text(), kind_, descriptions);
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        Grid1->set_text(row, 0, descriptions[i]);
        Grid1->set_text(row, 1, links[i].empty() ? std::string(LINK_PLACEHOLDER) : links[i]);
    }
    Label2->setText(q(std::to_string(Grid1->Row())));
}

void IPORTGP2::Grid1_RowColChange() { Label2->setText(q(std::to_string(Grid1->Row()))); }

void IPORTGP2::Grid1_MouseMove(float x, float y) {
    Label3->setText(q(vb::number_text(x)));
    Label4->setText(q(vb::number_text(y)));
}

void IPORTGP2::Grid1_DblClick() {
    Combo1->show();
    const double x = vb::Val(Label3->text().toStdString());
    const double y = vb::Val(Label4->text().toStdString());
    forms::set_twips_geometry(*Combo1, x - 1475 > 0 ? x - 1475 : x, y - 150 > 0 ? y - 150 : y, 1575, 315);
    Combo1->raise();
}

void IPORTGP2::Combo1_Click() {
    Grid1->set_Col(1);
    const int row = static_cast<int>(vb::Val(Label2->text().toStdString()));
    // With the heading row alone there is no description to link: the choice is ignored.
    if (row < 1) return;
    Grid1->set_text(row, 1, vb::Trim(Combo1->text()));
}

void IPORTGP2::Combo1_LostFocus() { Combo1->hide(); }

bool IPORTGP2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combo1 && event->type() == QEvent::FocusOut && !Combo1->view()->isVisible())
        forms::run_event([this] { Combo1_LostFocus(); });
    return QDialog::eventFilter(watched, event);
}

void IPORTGP2::Command1_Click() {
    IPORTGPK& wizard = IPORTGPK::instance();
    const std::string setup_text = wizard.Combo2->text();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int r = 1; r <= Grid1->Rows() - 1; ++r) {
        if (Grid1->text(r, 1) == LINK_PLACEHOLDER) continue;
        pairs.emplace_back(Grid1->text(r, 0), Grid1->text(r, 1));
    }
    std::vector<std::string> skipped;
    const int saved = save_links(*MDIForm1::instance().cursors().db, setup_text, kind_, pairs, skipped);
    if (saved > 0) {
        wizard.Label16->setText(q("Setup '" + setup_text + "' updated"));
        wizard.Timer1->start();
    }
    if (!skipped.empty()) {
        std::string list;
        for (const std::string& d : skipped) list += "\r'" + d + "'";
        forms::Beep();
        forms::MsgBox("These descriptions are longer than 50 characters and cannot be linked:" + list);
    }
    done(QDialog::Accepted);
}

}  // namespace pz
