#include "hydraulics/windows/FIFTY_IT.h"

#include "hydraulics/engine/pass_limit.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/services.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pz {

namespace {

const char* const CAUSE =
    "Pymo accumulates the flows from the top of the system to the bottom (outfall). Then using those flows, it "
    "computes the losses, and subsequently the hydraulic grade line (HGL), from the bottom (Outfall) to top of the "
    "system. During each of these 'cycles', each reach is determined to be full or partial flow. Usually the type of "
    "flow for a reach does not change from cycle to cycle. However, some reaches that are on the full flow/partial "
    "flow threshold, will toggle between full and partial on every other cycle thus causing the message above.";
const char* const SOLUTION =
    "The Storm Tabs show the flows, velocities, losses and HGL of the last pass. Where reaches toggle between full "
    "and partial flow (named above and in the Messages list) those values are not settled and the Storm Tabs "
    "should not be used as they stand. To make the passes settle, here are some suggestions:";
const char* const STEPS[][2] = {
    {"1)", "Look for a reach that has a 'Flow TOTAL' (Q) and a 'Capacity' that is nearly the same. Change an invert, "
           "on either pipe end, to change the slope of the pipe. Flattening the pipe will force it to be 'Full' flow. "
           "Steepening the pipe will force it to be 'Partial' flow."},
    {"2)", "Look for a reach that has an HGL that is close to the crown of the pipe. Follow the procedure in #1."},
    {"3)", "Try changing the slope of the pipe going to the outfall. This can sometimes be the culprit."},
    {"4)", "Other changes may include changing the tail water or storm event."},
};

QLabel* text_label(QWidget* parent, const char* text, bool bold) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace

FIFTY_IT::FIFTY_IT() {
    forms::apply_layout_font(*this);
    setObjectName("FIFTY_IT");
    setWindowTitle(QString());
    setModal(true);
    auto* grid = new QGridLayout;
    int row = 0;
    Label2 = text_label(this, "Attention:", true);
    Label1.add(0, text_label(this, "", true));
    grid->addWidget(Label2, row, 0, Qt::AlignTop);
    grid->addWidget(Label1[0], row++, 1);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    grid->addWidget(rule, row++, 0, 1, 2);
    int k = 1;
    auto pair = [&](const char* heading, const char* text, bool heading_bold) {
        Label1.add(k, text_label(this, heading, heading_bold));
        Label1.add(k + 1, text_label(this, text, false));
        grid->addWidget(Label1[k], row, 0, Qt::AlignTop);
        grid->addWidget(Label1[k + 1], row++, 1);
        k += 2;
    };
    pair("Cause:", CAUSE, true);
    pair("Solution:", SOLUTION, true);
    for (const auto& step : STEPS) pair(step[0], step[1], true);
    grid->setColumnStretch(1, 1);
    SSCheck1 = new QCheckBox("Do not show this message again for this session.", this);
    Command1 = new QPushButton("Close", this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SSCheck1);
    bottom->addStretch();
    bottom->addWidget(Command1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(bottom);
    forms::set_twips_size(*this, 7800, 6300);
    forms::on(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    forms::centre_in_view(*this);
    forms::set_mouse_pointer(forms::MousePointer::Default);
}

void FIFTY_IT::Command1_Click() {
    close_pass_limit_notice(SSCheck1->isChecked());
    accept();
}

void FIFTY_IT::show_notice(const std::string& message) {
    FIFTY_IT& w = instance();
    w.Label1[0]->setText(QString::fromStdString(message));
    forms::services().dialogs().run(w);
    unload();
}

}  // namespace pz
