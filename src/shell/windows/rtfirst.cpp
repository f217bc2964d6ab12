#include "shell/windows/rtfirst.h"

#include "hydraulics/engine/intensity.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/text.h"
#include "shell/windows/LICAGREE.h"
#include "shell/windows/shell_globals.h"
#include "shell/windows/title_label.h"
#include "shell/windows/tool_icons.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace pz {

namespace {

bool quit = false;

}  // namespace

bool rtfirst::quit_chosen() { return quit; }

rtfirst::rtfirst() {
    forms::apply_layout_font(*this);
    setObjectName("rtfirst");
    setWindowTitle(QStringLiteral("Pymo"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    quit = false;

    const QColor grey(192, 192, 192);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, grey);
    setPalette(pal);
    setAutoFillBackground(true);

    Panel3D1 = new QFrame(this);
    Panel3D1->setFrameShape(QFrame::Panel);
    Panel3D1->setFrameShadow(QFrame::Raised);
    Panel3D1->setLineWidth(2);
    forms::set_twips_geometry(*Panel3D1, 0, 0, 7640, 5850);

    auto* frame = new QFrame(Panel3D1);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    forms::set_twips_geometry(*frame, 180, 1380, 7280, 3600);
    auto* title = title_label(frame, QStringLiteral("Pymo Zq v3 - Storm Sewer Design and Analysis"), QStringLiteral("Arial"), 12, true, Qt::black);
    forms::set_twips_geometry(*title, 120, 120, 7040, 405);
    Label3 = title_label(frame, QString(), QStringLiteral("Arial"), 10, false, Qt::black);
    forms::set_twips_geometry(*Label3, 120, 600, 7040, 315);
    auto* credits = title_label(frame,
                          QStringLiteral("Pipe sizing, flow line elevations, storm sewer tabulation by the rational method,\n"
                                         "hydraulic grade line with junction and exit losses, and cost of the system.\n\n"
                                         "Written for drainage engineers. See the README of the program for support."),
                          QStringLiteral("Arial"), 9, false, Qt::black);
    forms::set_twips_geometry(*credits, 120, 1080, 7040, 1380);
    auto* changes1 = title_label(frame, QStringLiteral("Latest changes listed at:"), QStringLiteral("Arial"), 9, true, QColor(192, 0, 0));
    forms::set_twips_geometry(*changes1, 120, 2760, 7040, 285);
    auto* changes2 = title_label(frame, QStringLiteral("Help->Version Changes and Updates"), QStringLiteral("Arial"), 9, true, QColor(192, 0, 0));
    forms::set_twips_geometry(*changes2, 120, 3060, 7040, 285);

    logo_panel = new QFrame(Panel3D1);
    logo_panel->setAutoFillBackground(true);
    forms::set_twips_geometry(*logo_panel, 3960, 120, 3540, 1140);
    Picture1 = new QLabel(logo_panel);
    Picture1->setPixmap(program_icon(40));
    forms::set_twips_geometry(*Picture1, 120, 180, 660, 660);
    product_word = title_label(logo_panel, QStringLiteral("Pymo"), QStringLiteral("Times New Roman"), 26, true, Qt::black);
    edition_mark = title_label(logo_panel, QStringLiteral("ZQ"), QStringLiteral("Times New Roman"), 18, true, QColor(0, 0, 192));
    edition_mark->hide();
    figure_three = title_label(logo_panel, QStringLiteral("3"), QStringLiteral("Brush Script MT"), 30, true, QColor(192, 0, 0));
    forms::set_twips_geometry(*product_word, 0, 60, 1425, 900);
    forms::set_twips_geometry(*edition_mark, 0, 300, 600, 600);
    forms::set_twips_geometry(*figure_three, 0, 0, 700, 1080);

    Command3D1 = new QPushButton(QStringLiteral("Continue"), Panel3D1);
    Command3D2 = new QPushButton(QStringLiteral("License Agreement"), Panel3D1);
    Command3D3 = new QPushButton(QStringLiteral("Quit Pymo"), Panel3D1);
    forms::set_twips_geometry(*Command3D1, 180, 5160, 2160, 465);
    forms::set_twips_geometry(*Command3D2, 2740, 5160, 2160, 465);
    forms::set_twips_geometry(*Command3D3, 5300, 5160, 2160, 465);
    Command3D1->setDefault(true);
    forms::on(Command3D1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    forms::on(Command3D2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
    forms::on(Command3D3, &QPushButton::clicked, this, [this] { Command3D3_Click(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(8000);
    Timer1->setSingleShot(false);
    forms::on(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();

    Form_Load();
}

void rtfirst::Form_Load() {
    forms::set_twips_size(*this, 7640, 5850);
    CURRENT_INTENSITY_METHOD = 0;
    forms::centre_in_view(*this);
    PROGRAM_VERSION = vb::Trim(std::to_string(program_version_major())) + "." +
                      vb::Trim(std::to_string(program_version_minor())) + "." +
                      vb::Trim(std::to_string(program_version_revision()));
    product_word->move(forms::to_pixels(885), product_word->y());
    edition_mark->move(forms::to_pixels(2310), edition_mark->y());
    edition_mark->show();
    figure_three->move(forms::to_pixels(2775), figure_three->y());
    Label3->setText(QString::fromStdString("(Vesk) Version: " + PROGRAM_VERSION));
    Label3->repaint();
    QPalette p = logo_panel->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    logo_panel->setPalette(p);
    logo_panel->repaint();
}

void rtfirst::Command3D1_Click() {
    hide();
    accept();
}

void rtfirst::Command3D2_Click() {
    agreement_open_ = true;
    forms::show_modal<LICAGREE>();
    agreement_open_ = false;
    if (continue_pending_) Command3D1_Click();
}

void rtfirst::Command3D3_Click() {
    quit = true;
    reject();
}

void rtfirst::Timer1_Timer() {
    if (agreement_open_) {
        continue_pending_ = true;
        return;
    }
    Command3D1_Click();
}

}  // namespace pz
