#include "diagram/windows/CLASSDEF.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace pz {

namespace {

constexpr int CLASS_FIELD_SIZE = 50;   // T6 DIAGRAM_CLASS_NAME
constexpr int PIPE_FIELD_SIZE = 30;    // T0 PIPE_CLASS_n
constexpr int PIPE_CLASSES = 12;

const char* const PIPE_CLASSES_NAMES[PIPE_CLASSES] = {"12 Inch Pipe", "15 Inch Pipe", "18 Inch Pipe", "24 Inch Pipe",
                                                      "30 Inch Pipe", "36 Inch Pipe", "42 Inch Pipe", "48 Inch Pipe",
                                                      "54 Inch Pipe", "60 Inch Pipe", "66 Inch Pipe", "72 Inch Pipe"};
const int DIAMETERS[PIPE_CLASSES] = {12, 15, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72};
const char* const ENTITY_CLASSES[7] = {"Manhole",     "Endwall - Straight", "Endwall - Sloped", "Ditch Inlet",
                                       "Gutter Inlet", "Curb Inlet",         "Outfall"};

std::string fixed(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text.substr(0, width);
    return text + std::string(width - text.size(), ' ');
}

// 24 x 24 pixels: the nominal diameter above a drawn pipe.
QPixmap pipe_picture(int diameter) {
    QPixmap p(24, 24);
    p.fill(Qt::white);
    QPainter painter(&p);
    QFont f(forms::installed_family(QStringLiteral("Arial")));
    f.setPixelSize(10);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(QRect(0, 0, 24, 12), Qt::AlignCenter, QString::number(diameter));
    painter.setPen(QPen(QColor(0, 0, 128), 1));
    painter.setBrush(QColor(160, 176, 224));
    painter.drawRect(2, 14, 19, 7);
    painter.drawEllipse(18, 14, 5, 7);
    return p;
}

std::string field_name(int n) { return "PIPE_CLASS_" + std::to_string(n); }

}  // namespace

const char* pipe_relation_class(int n) { return PIPE_CLASSES_NAMES[n]; }
const char* entity_class_choice(int i) { return ENTITY_CLASSES[i]; }

CLASSDEF::CLASSDEF() {
    setObjectName("CLASSDEF");
    setWindowTitle(QStringLiteral("Diagram Objects Classes"));
    forms::apply_layout_font(*this);
    forms::set_twips_size(*this, 7560, 6300);

    SSIndexTab1 = new QTabWidget(this);
    SSIndexTab1->setObjectName("SSIndexTab1");
    forms::set_twips_geometry(*SSIndexTab1, 120, 120, 7320, 5400);
    auto* structures = new QWidget;
    auto* pipes = new QWidget;
    SSIndexTab1->addTab(structures, QStringLiteral("Structures"));
    SSIndexTab1->addTab(pipes, QStringLiteral("Pipes"));

    Label1 = new QLabel(QStringLiteral("Structure            Current Object Class"), structures);
    Label1->setFont(forms::fixed_font());
    forms::set_twips_geometry(*Label1, 120, 120, 5400, 255);
    List1 = new QListWidget(structures);
    List1->setObjectName("List1");
    List1->setFont(forms::fixed_font());
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    forms::set_twips_geometry(*List1, 120, 390, 5400, 4500);
    Label2 = new QLabel(QStringLiteral("New Object"), structures);
    forms::set_twips_geometry(*Label2, 5640, 390, 1440, 255);
    Combo2 = new QComboBox(structures);
    Combo2->setObjectName("Combo2");
    Combo2->setEditable(true);
    forms::set_twips_geometry(*Combo2, 5640, 660, 1500, 315);
    Command1 = new QPushButton(QStringLiteral("Assign"), structures);
    forms::set_twips_geometry(*Command1, 5640, 1080, 1500, 375);

    SSPanel1 = new QFrame(pipes);
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    forms::set_twips_geometry(*SSPanel1, 120, 120, 6960, 315);
    const char* heads[4] = {"Class", "Pipe", "Class", "Pipe"};
    const double head_left[4] = {60, 780, 3540, 4260};
    for (int i = 0; i < 4; ++i) {
        Label3.add(i, new QLabel(QString::fromUtf8(heads[i]), SSPanel1));
        forms::set_twips_geometry(*Label3[i], head_left[i], 30, 660, 255);
    }
    for (int n = 0; n < PIPE_CLASSES; ++n) {
        const double left = n < 6 ? 120 : 3600;
        const double top = 540 + (n % 6) * 720;
        auto* row = new QFrame(pipes);
        row->setFrameShape(QFrame::StyledPanel);
        forms::set_twips_geometry(*row, left, top, 3360, 600);
        SSPanel3.add(n, row);
        auto* picture = new QLabel(row);
        picture->setPixmap(pipe_picture(DIAMETERS[n]));
        picture->setToolTip(QString::fromUtf8(PIPE_CLASSES_NAMES[n]));
        forms::set_twips_geometry(*picture, 60, 120, 360, 360);
        Picture1.add(n, picture);
        auto* combo = new QComboBox(row);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(n));
        combo->setEditable(true);
        forms::set_twips_geometry(*combo, 600, 135, 2640, 315);
        Combo1.add(n, combo);
    }

    Command2 = new QPushButton(QStringLiteral("Close"), this);
    forms::set_twips_geometry(*Command2, 6000, 5640, 1440, 375);

    forms::on(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    forms::on(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    Form_Load();
}

void CLASSDEF::Form_Load() {
    forms::centre_in_view(*this);
    MDIForm1& main = MDIForm1::instance();
    const int units = METRIC_UNITS ? 1 : 0;
    main.Data7.set_record_source(jet::Source::table("T7").where("ENG_MET", units).order_by({"GROUPP", "AREA"}));
    main.Data7.refresh();
    jet::Recordset& t7 = main.Data7.recordset();
    for (; !t7.eof(); t7.move_next()) {
        const QString name = QString::fromStdString(vb::Trim(t7.field("NAME").to_string()));
        for (int n = 0; n < PIPE_CLASSES; ++n) Combo1[n]->addItem(name);
    }
    for (int n = 0; n < PIPE_CLASSES; ++n)
        if (Combo1[n]->count() > 0) Combo1[n]->setCurrentIndex(0);

    for (const char* c : ENTITY_CLASSES) Combo2->addItem(QString::fromUtf8(c));
    Combo2->setCurrentIndex(0);
    fill_structure_list();

    jet::Recordset& t0 = main.Data0.recordset();
    for (int n = 0; n < PIPE_CLASSES; ++n) {
        const jet::Value stored = t0.field(field_name(n));
        QComboBox& box = *Combo1[n];
        if (stored.is_null()) {
            if (box.count() > 0) box.setCurrentIndex(0);
            continue;
        }
        const QString wanted = QString::fromStdString(vb::Trim(stored.as_string()));
        int found = -1;
        for (int i = 0; i < box.count() && found < 0; ++i)
            if (box.itemText(i).trimmed() == wanted) found = i;
        // A stored name the list does not hold is shown as it is, so Close keeps it.
        if (found >= 0) box.setCurrentIndex(found);
        else box.setEditText(wanted);
    }
}

void CLASSDEF::fill_structure_list() {
    MDIForm1& main = MDIForm1::instance();
    main.Data6.set_record_source(jet::Source::table("T6").where("ENG_MET", METRIC_UNITS ? 1 : 0));
    main.Data6.refresh();
    List1->clear();
    jet::Recordset& t6 = main.Data6.recordset();
    if (t6.eof()) return;
    for (; !t6.eof(); t6.move_next())
        List1->addItem(QString::fromStdString(fixed(t6.field("NAME").to_string(), 10) +
                                              fixed(t6.field("DIAGRAM_CLASS_NAME").to_string(), 30)));
    List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void CLASSDEF::Command1_Click() {
    const std::string class_name = vb::Trim(Combo2->currentText().toStdString());
    if (static_cast<int>(class_name.size()) > CLASS_FIELD_SIZE) {
        forms::Beep();
        forms::MsgBox("The class name may have at most " + std::to_string(CLASS_FIELD_SIZE) + " characters.");
        return;
    }
    MDIForm1& main = MDIForm1::instance();
    jet::Recordset& t6 = main.Data6.recordset();
    {
        jet::Transaction transaction(*main.cursors().db);
        for (int i = 0; i < List1->count(); ++i) {
            if (!List1->item(i)->isSelected()) continue;
            const std::string name = vb::Trim(List1->item(i)->text().toStdString().substr(0, 8));
            if (!t6.find_first(jet::eq("NAME", name))) continue;
            t6.edit();
            t6.set("DIAGRAM_CLASS_NAME", class_name);
            t6.update();
        }
        transaction.commit();
    }
    fill_structure_list();
}

void CLASSDEF::Command2_Click() {
    // An empty pipe catalogue offers nothing to choose: the stored assignments stay.
    if (Combo1[0]->count() == 0) {
        accept();
        return;
    }
    for (int n = 0; n < PIPE_CLASSES; ++n) {
        if (Combo1[n]->currentText().trimmed().toStdString().size() > static_cast<std::size_t>(PIPE_FIELD_SIZE)) {
            forms::Beep();
            forms::MsgBox("The pipe name for '" + std::string(PIPE_CLASSES_NAMES[n]) + "' may have at most " +
                          std::to_string(PIPE_FIELD_SIZE) + " characters.");
            return;
        }
    }
    MDIForm1& main = MDIForm1::instance();
    jet::Recordset& t0 = main.Data0.recordset();
    t0.edit();
    for (int n = 0; n < PIPE_CLASSES; ++n) t0.set(field_name(n), vb::Trim(Combo1[n]->currentText().toStdString()));
    t0.update();
    accept();
}

}  // namespace pz
