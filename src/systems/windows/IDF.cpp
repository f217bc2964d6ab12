#include "systems/windows/IDF.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/grid/bound_grid.h"
#include "platform/vb/text.h"
#include "systems/windows/window_support.h"

#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace pz {

IDF::IDF() {
    setObjectName("IDF");
    setWindowTitle("IDF COEFFICIENT EDIT");
    setModal(true);
    forms::apply_layout_font(*this);
    TDBGrid1 = new grid::BoundGrid(this);
    // A coefficient is a Single: up to seven digits, a sign, a point and an exponent.
    const std::string widest = "-8.888888E-08";
    TDBGrid1->set_columns({{"Location", "Zone"},
                           {"Frequency", "Freq"},
                           {"A", "A", false, {}, 0, widest},
                           {"B", "B", false, {}, 0, widest},
                           {"C", "C", false, {}, 0, widest},
                           {"D", "D", false, {}, 0, widest}});
    TDBGrid1->set_AllowUpdate(true);
    TDBGrid1->set_AllowAddNew(false);
    TDBGrid1->set_AllowDelete(false);
    TDBGrid1->set_RecordSelectors(true);
    TDBGrid1->set_AllowColMove(false);
    forms::set_twips_geometry(*TDBGrid1, 0, 0, 7035, 3795);
    Command3D7 = new QPushButton("Close", this);
    forms::set_twips_geometry(*Command3D7, 5813, 3985, 975, 315);
    forms::on(Command3D7, &QPushButton::clicked, this, [this] { Command3D7_Click(); });
    forms::run_event([this] { Form_Load(); });
}

IDF::~IDF() { TDBGrid1->set_data_source(nullptr); }

void IDF::Form_Load() {
    set_outer_twips_size(*this, 7148, 4785);
    const std::string path = vb::RTrim(CURRENT_DATABASE);
    if (!path.empty()) {
        db_ = project_database(path);
        Data2.set_database(db_);
        Data2.set_record_source(jet::Source::table("T2"));
        Data2.refresh();
        TDBGrid1->set_data_source(&Data2);
    }
    forms::centre_in_view(*this);
    forms::set_mouse_pointer(forms::MousePointer::Default);
    Form_Resize();
}

void IDF::Form_Resize() {
    const QSize outer = outer_twips_size(*this);
    const int w = std::clamp(outer.width(), 1000, 7365);
    const int h = std::max(outer.height(), 2000);
    if (w != outer.width() || h != outer.height()) {
        set_outer_twips_size(*this, w, h);
        return;   // the resize this raises lays the controls out
    }
    forms::set_twips_geometry(*Command3D7, w - 1335, h - 800, 975, 315);
    forms::set_twips_geometry(*TDBGrid1, 0, 0, std::max(0, w - 300), std::max(0, h - 1000));
}

void IDF::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    forms::run_event([this] { Form_Resize(); });
}

void IDF::Command3D7_Click() { accept(); }

void IDF::done(int result) {
    // A cell still being edited is written (or refused with its message) before the window goes.
    forms::run_event([this] { TDBGrid1->commit(); });
    QDialog::done(result);
}

}  // namespace pz
