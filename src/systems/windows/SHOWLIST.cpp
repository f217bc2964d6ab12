#include "systems/windows/SHOWLIST.h"

#include "platform/forms/event_entry.h"
#include "platform/forms/twips.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

namespace pz {

SHOWLIST::SHOWLIST() {
    setObjectName("SHOWLIST");
    setWindowTitle(QString());
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    forms::apply_layout_font(*this);
    List1 = new forms::ListBox(this, true);
    List1->setObjectName("List1");
    Command3D1 = new QPushButton("Close", this);
    forms::set_twips_geometry(*Command3D1, 1680, 4140, 1095, 375);
    forms::on(Command3D1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    forms::set_twips_size(*this, 2970, 4590);
    forms::run_event([this] { Form_Load(); });
}

void SHOWLIST::Form_Load() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    move(origin + QPoint(forms::to_pixels(1000), forms::to_pixels(2000)));
    Form_Resize();
}

// The list at 120 twips from the left and the top, 360 twips narrower and 1100 twips lower than the
// window's outer size (the frame taken as 120 twips wide and 480 high); "Close" stays where it is.
void SHOWLIST::Form_Resize() {
    const int w = forms::to_twips(width()) + 120;
    const int h = forms::to_twips(height()) + 480;
    forms::set_twips_geometry(*List1, 120, 120, std::max(0, w - 360), std::max(0, h - 1100));
}

void SHOWLIST::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    forms::run_event([this] { Form_Resize(); });
}

void SHOWLIST::Command3D1_Click() { accept(); }

}  // namespace pz
