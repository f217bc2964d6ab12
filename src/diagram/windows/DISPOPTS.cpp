#include "diagram/windows/DISPOPTS.h"

#include "database/engine/globals.h"
#include "diagram/engine/display_sets.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "shell/windows/MDIForm1.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>

namespace pz {

namespace {

constexpr double FRAME_WIDTH = 3480;
constexpr double FRAME_TOP = 660;
constexpr double FRAME_HEIGHT = 7020;
constexpr double BOX_STEP = 255;
constexpr int DESCRIPTION_LENGTH = 50;

// Which check-box array (0-based: SSCheck1 = 0) holds a group's boxes, and in which frame it stands.
int array_of(SwitchGroup g) {
    switch (g) {
        case SwitchGroup::NodeEntered: return 0;
        case SwitchGroup::ReachEntered: return 1;
        case SwitchGroup::OutfallEntered: return 2;
        case SwitchGroup::ReachComputed: return 3;
        case SwitchGroup::NodeComputed: return 4;
        case SwitchGroup::OutfallComputed: return 5;
    }
    return 0;
}

bool computed(SwitchGroup g) {
    return g == SwitchGroup::NodeComputed || g == SwitchGroup::ReachComputed || g == SwitchGroup::OutfallComputed;
}

int frame_of(SwitchGroup g) {
    if (g == SwitchGroup::NodeEntered || g == SwitchGroup::NodeComputed) return 0;
    if (g == SwitchGroup::ReachEntered || g == SwitchGroup::ReachComputed) return 1;
    return 2;
}

}  // namespace

DISPOPTS::DISPOPTS() {
    setObjectName("DISPOPTS");
    setWindowTitle(QStringLiteral("Display Options"));
    forms::apply_layout_font(*this);
    forms::set_twips_size(*this, 10920, 8280);

    Label2.add(0, new QLabel(QStringLiteral("Setup"), this));
    forms::set_twips_geometry(*Label2[0], 120, 180, 600, 255);
    Combo1 = new forms::ComboBox(this);
    Combo1->setObjectName("Combo1");
    forms::set_twips_geometry(*Combo1, 780, 120, 900, 315);
    Label2.add(1, new QLabel(QStringLiteral("Description"), this));
    forms::set_twips_geometry(*Label2[1], 1920, 180, 1020, 255);
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setMaxLength(DESCRIPTION_LENGTH);
    forms::set_twips_geometry(*Text1, 2940, 120, 7800, 315);

    QGroupBox* frames[3];
    const char* titles[3] = {"Nodes", "Reaches", "Outfall"};
    for (int f = 0; f < 3; ++f) {
        frames[f] = new QGroupBox(QString::fromUtf8(titles[f]), this);
        forms::set_twips_geometry(*frames[f], 120 + f * (FRAME_WIDTH + 120), FRAME_TOP, FRAME_WIDTH, FRAME_HEIGHT);
    }
    Frame1 = frames[0];
    Frame2 = frames[1];
    Frame3 = frames[2];

    // Boxes in each frame: the entered group, its buttons, "Computed" between two lines, the computed
    // group and its buttons.
    std::map<int, double> next_top{{0, 300}, {1, 300}, {2, 300}};
    auto button_pair = [this](int array, QWidget* frame, double top) {
        Command[static_cast<std::size_t>(array)].add(0, new QPushButton(QStringLiteral("All On"), frame));
        Command[static_cast<std::size_t>(array)].add(1, new QPushButton(QStringLiteral("All Off"), frame));
        forms::set_twips_geometry(*Command[static_cast<std::size_t>(array)][0], 240, top, 1320, 315);
        forms::set_twips_geometry(*Command[static_cast<std::size_t>(array)][1], 1800, top, 1320, 315);
    };
    SwitchGroup previous = display_switches().front().group;
    auto close_group = [&](SwitchGroup g) {
        const int f = frame_of(g);
        QWidget* frame = frames[f];
        button_pair(array_of(g), frame, next_top[f] + 60);
        next_top[f] += 60 + 315 + 120;
        if (!computed(g)) {
            auto* line1 = new QFrame(frame);
            line1->setFrameShape(QFrame::HLine);
            forms::set_twips_geometry(*line1, 120, next_top[f] + 120, 900, 30);
            auto* caption = new QLabel(QStringLiteral("Computed"), frame);
            caption->setObjectName("Label1");
            caption->setAlignment(Qt::AlignCenter);
            forms::set_twips_geometry(*caption, 1080, next_top[f], 1320, 255);
            auto* line2 = new QFrame(frame);
            line2->setFrameShape(QFrame::HLine);
            forms::set_twips_geometry(*line2, 2460, next_top[f] + 120, 900, 30);
            next_top[f] += 330;
        }
    };
    for (const DisplaySwitch& s : display_switches()) {
        if (s.group != previous) {
            close_group(previous);
            previous = s.group;
        }
        const int f = frame_of(s.group);
        auto* box = new QCheckBox(QString::fromUtf8(s.caption), frames[f]);
        box->setObjectName(QString::fromUtf8(s.field));
        forms::set_twips_geometry(*box, 180, next_top[f], 3180, 240);
        next_top[f] += BOX_STEP;
        SSCheck[static_cast<std::size_t>(array_of(s.group))].add(s.box, box);
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!loading_) dirty_ = true;
        });
    }
    close_group(previous);

    Command11 = new QPushButton(QStringLiteral("Done"), this);
    forms::set_twips_geometry(*Command11, 9360, 7800, 1440, 375);

    connect(Text1, &QLineEdit::textChanged, this, [this] {
        if (!loading_) dirty_ = true;
    });
    forms::on(Combo1, &forms::ComboBox::Click, this, [this] { Combo1_Click(); });
    for (int n = 1; n <= 6; ++n)
        forms::connect_clicks(Command[static_cast<std::size_t>(n - 1)], this,
                              [this, n](int i) { forms::run_event([this, n, i] { Command_Click(n, i); }); });
    forms::on(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });

    Form_Load();
}

DISPOPTS::~DISPOPTS() {
    // Closed without Done: the pending edits are stored all the same.
    try {
        save_pending();
    } catch (const std::exception& e) {
        forms::report_unhandled(e);
    }
}

void DISPOPTS::Form_Load() {
    Data27.set_database(MDIForm1::instance().cursors().db);
    Data27.set_record_source(jet::Source::table("T27"));
    Data27.refresh();
    forms::centre_in_view(*this);
    for (int i = 1; i <= 10; ++i) Combo1->addItem(QString::number(i));
    Combo1->set_list_index(0);
}

void DISPOPTS::save_pending() {
    if (record_ == 0 || !dirty_) return;
    jet::Recordset& rs = Data27.recordset();
    if (!rs.find_first(jet::eq("RECNUM", record_))) return;
    jet::Transaction transaction(*Data27.database());
    rs.edit();
    rs.set("LVSSTRC1", Text1->text().toStdString());
    for (const DisplaySwitch& s : display_switches()) {
        const bool on = SSCheck[static_cast<std::size_t>(array_of(s.group))][s.box]->isChecked();
        if (std::string(s.field) == "LVSSTRD10") rs.set(s.field, on ? "-1" : "0");
        else rs.set(s.field, on ? -1 : 0);
    }
    rs.update();
    transaction.commit();
    dirty_ = false;
}

void DISPOPTS::show_record() {
    jet::Recordset& rs = Data27.recordset();
    loading_ = true;
    Text1->setText(QString::fromStdString(rs.field("LVSSTRC1").to_string()));
    const DisplaySet set = DisplaySet::read(rs);
    for (const DisplaySwitch& s : display_switches())
        SSCheck[static_cast<std::size_t>(array_of(s.group))][s.box]->setChecked(set.on(s.field));
    loading_ = false;
    dirty_ = false;
}

void DISPOPTS::Combo1_Click() {
    save_pending();
    const int r = display_set_record(Combo1->list_index());
    jet::Recordset& rs = Data27.recordset();
    if (!rs.find_first(jet::eq("RECNUM", r))) {
        rs.add_new();
        rs.set("RECNUM", r);
        rs.update();
        rs.find_first(jet::eq("RECNUM", r));
    }
    record_ = r;
    show_record();
}

void DISPOPTS::Command_Click(int n, int Index) {
    auto& boxes = SSCheck[static_cast<std::size_t>(n - 1)];
    for (int i = 0; i < boxes.count(); ++i)
        if (boxes.contains(i)) boxes[i]->setChecked(Index == 0);
}

void DISPOPTS::Command11_Click() { accept(); }

void DISPOPTS::done(int result) {
    forms::run_event([this] { save_pending(); });
    QDialog::done(result);
}

}  // namespace pz
