#include "hydraulics/windows/V_RESULT.h"

#include "hydraulics/engine/verify.h"
#include "shell/windows/listing_print.h"
#include "hydraulics/windows/results_colours.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mdi.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/picture/picture_box.h"
#include "platform/printer/printer.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>

namespace pz {

namespace {

QWidget& outer_of(QWidget& w) {
    QMdiSubWindow* f = forms::mdi_frame(w);
    return f != nullptr ? static_cast<QWidget&>(*f) : w;
}

class VResultList : public VerificationList {
public:
    void show() override { V_RESULT::show_window(); }
    void show_for_system(const std::string& system) override {
        V_RESULT::show_window();
        V_RESULT::instance().Label3->setText(QString::fromStdString(system));
    }
    void add_line(const std::string& line) override {
        V_RESULT::instance().List2->addItem(QString::fromStdString(line));
    }
};

}  // namespace

V_RESULT::V_RESULT() {
    forms::apply_layout_font(*this);
    setObjectName("V_RESULT");
    setWindowTitle("VERIFY NODES AND REACHES");
    setAttribute(Qt::WA_DeleteOnClose);
    const QFont sans = forms::layout_font(*this, 8.25);
    Label2 = new QLabel("Current System:", this);
    Label3 = new QLabel(this);
    Command3D9 = new QPushButton("Print", this);
    Command3D11 = new QPushButton("Close", this);
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Command3D9),
                       static_cast<QWidget*>(Command3D11)})
        w->setFont(sans);
    Label3->setStyleSheet("color: rgb(0, 0, 128);");
    List2 = new QListWidget(this);
    List2->setFont(forms::fixed_font());
    forms::set_twips_geometry(*Label2, 120, 180, 1605, 195);
    forms::set_twips_geometry(*Label3, 1500, 180, 1170, 195);
    forms::set_twips_geometry(*Command3D9, 4800, 120, 975, 315);
    forms::set_twips_geometry(*Command3D11, 5880, 120, 975, 315);
    forms::set_twips_geometry(*List2, 120, 540, 6735, 2595);
    forms::set_twips_size(*this, 6975, 3255);
    forms::on(Command3D9, &QPushButton::clicked, this, [this] { Command3D9_Click(); });
    forms::on(Command3D11, &QPushButton::clicked, this, [this] { Command3D11_Click(); });
    forms::run_event([this] { Form_Load(); });
}

void V_RESULT::Form_Load() {
    Label3->setText(QString::fromStdString(MDIForm1::instance().current_system()));
    const ResultsColours c = results_colours(MDIForm1::instance().cursors());
    QPalette p = List2->palette();
    p.setColor(QPalette::Base, picture::qt_colour(c.back));
    p.setColor(QPalette::Text, picture::qt_colour(c.fore));
    List2->setPalette(p);
}

void V_RESULT::Form_Resize(double W, double H) {
    if (H > 2000) List2->resize(List2->width(), forms::to_pixels(H - 1065));
    if (W > 2000) List2->resize(forms::to_pixels(W - 360), List2->height());
}

void V_RESULT::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QWidget& outer = outer_of(*this);
    Form_Resize(forms::to_twips(outer.width()), forms::to_twips(outer.height()));
}

void V_RESULT::show_window() {
    const bool first = !loaded();
    V_RESULT& w = instance();
    forms::show_mdi_child(w);
    if (!first) return;
    QWidget& outer = outer_of(w);
    forms::set_twips_size(outer, 7095, 3660);
    forms::centre_in_view(outer);
}

void V_RESULT::Command3D11_Click() {
    QWidget& outer = outer_of(*this);
    slot().clear();
    outer.hide();
    outer.deleteLater();
}

void V_RESULT::Command3D9_Click() {
    const std::string title = "VERIFY NODES AND REACHES - " + vb::Trim(Label3->text().toStdString());
    std::vector<std::string> lines;
    for (int i = 0; i < List2->count(); ++i) lines.push_back(List2->item(i)->text().toStdString());
    print_listing(prn::printer(), title, lines, 67, " ", [this](int i) { List2->setCurrentRow(i); });
}

VerificationList& V_RESULT_list() {
    static VResultList list;
    return list;
}

}  // namespace pz
