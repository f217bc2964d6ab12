#include "shell/windows/REPDATA.h"

#include "platform/forms/event_entry.h"
#include "platform/forms/twips.h"
#include "platform/vb/text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace pz {

std::string REPORT_FILE_OVERRIDE;

namespace {
constexpr double WIDTH = 7815, HEIGHT = 2835;
constexpr double ROW_TOP = 240, ROW_STEP = 420;
constexpr double LABEL_LEFT = 120, LABEL_WIDTH = 1575;
constexpr double BOX_LEFT = 1755, BOX_WIDTH = 5865, BOX_HEIGHT = 285;
}  // namespace

REPDATA::REPDATA() {
    forms::apply_layout_font(*this);
    setObjectName(QStringLiteral("REPDATA"));
    setWindowTitle(QStringLiteral("Report Data"));
    setModal(true);
    forms::set_twips_size(*this, WIDTH, HEIGHT);
    const char* captions[] = {"Report File", "DB Filename 1", "DB Filename 2", "Selection Formula"};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), this);
        forms::set_twips_geometry(*label, LABEL_LEFT, ROW_TOP + i * ROW_STEP, LABEL_WIDTH, BOX_HEIGHT);
        Label1.add(i, label);
        auto* box = new forms::TextBox(this);
        forms::set_twips_geometry(*box, BOX_LEFT, ROW_TOP + i * ROW_STEP, BOX_WIDTH, BOX_HEIGHT);
        box->setEnabled(i == 0);
        Text1.add(i, box);
    }
    Command3D1 = new QPushButton(QStringLiteral("Continue..."), this);
    forms::set_twips_geometry(*Command3D1, BOX_LEFT + BOX_WIDTH - 1455, ROW_TOP + 4 * ROW_STEP + 60, 1455, 375);
    Command3D1->setDefault(true);
    connect(Command3D1, &QPushButton::clicked, this, [this] { forms::run_event([this] { Command3D1_Click(); }); });
    Form_Load();
}

void REPDATA::Form_Load() {
    // Centred across, and a third of the way down the screen.
    QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->geometry();
    const QSize size = frameGeometry().size();
    move(area.left() + area.width() / 2 - size.width() / 2, area.top() + area.height() / 3 - size.height() / 2);
}

void REPDATA::Command3D1_Click() {
    REPORT_FILE_OVERRIDE = vb::Trim(Text1[0]->text());
    continued_ = true;
    accept();
}

bool REPDATA::show_and_wait() {
    REPDATA& window = instance();
    forms::services().dialogs().run(window);
    const bool continued = window.continued_;
    unload();
    return continued;
}

}  // namespace pz
