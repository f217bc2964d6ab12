#include "diagram/windows/XYRENUM.h"

#include "diagram/engine/diagram_state.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/message_box.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/format.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

namespace pz {

namespace {

constexpr const char* HEADER = "Node             Northing        Easting Type";
constexpr double START_MIN = 999999999;
constexpr double START_MAX = -999999999;
constexpr double ADJUSTED_MIN = 250;
constexpr double RANGE_MAX = 5000;

const char* const EXPLANATIONS[5] = {
    "   The system you are trying to draw contains nodes with invalid Northing & Easting coordinates. These "
    "coordinates are either negative (less than zero) or greater than 5000. The diagram window limits coordinates "
    "to a range of 0 to 5000 in both the X (east) and Y (north) directions.",
    "   This typically occurs when the nodes have been created with coordinates taken from a CAD drawing or "
    "imported from road design software.",
    "   This list (right) displays adjusted Y (north) and X (east) coordinates. The relationship (distance and "
    "direction) remains intact but the coordinates have been changed to fit within the diagram window limts.",
    "   To view and edit nodes and reaches in the diagram window, you must save these changes to the database. To "
    "do this click on 'Save to Database'.",
    "   Use the 'Cancel' button to NOT save changes to the database. However, by not saving to the database, you "
    "will NOT BE ABLE TO VIEW OR EDIT nodes and reaches in the diagram window.",
};

QLabel* label(QWidget* parent, const QString& text, double left, double top, double width, double height) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(height > 300);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    forms::set_twips_geometry(*l, left, top, width, height);
    return l;
}

QListWidget* list(QWidget* parent, const char* name, double left, double top, double width, double height) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setFont(forms::fixed_font());
    forms::set_twips_geometry(*l, left, top, width, height);
    return l;
}

QLabel* header(QWidget* parent, double left, double top, double width) {
    QLabel* l = label(parent, QString::fromUtf8(HEADER), left, top, width, 240);
    l->setFont(forms::fixed_font());
    return l;
}

std::string right_aligned(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text.substr(0, width);
    return std::string(width - text.size(), ' ') + text;
}

std::string left_aligned(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text.substr(0, width);
    return text + std::string(width - text.size(), ' ');
}

struct Row {
    std::string name;   // its first 8 characters
    double northing = 0;
    double easting = 0;
    std::string type_mark;
};

Row read_row(const std::string& text) {
    const std::string padded = left_aligned(text, 48);
    return Row{padded.substr(0, 8), vb::Val(padded.substr(10, 15)), vb::Val(padded.substr(25, 15)), padded.substr(40, 8)};
}

bool valid(double easting, double northing) {
    return easting >= 0 && easting <= RANGE_MAX && northing >= 0 && northing <= RANGE_MAX;
}

}  // namespace

std::string coordinate_row(const std::string& name, const std::string& northing, const std::string& easting,
                           const std::string& type_mark) {
    return left_aligned(name, 10) + right_aligned(northing, 15) + right_aligned(easting, 15) + left_aligned(type_mark, 8);
}

XYRENUM::XYRENUM() {
    setObjectName("XYRENUM");
    setWindowTitle(QStringLiteral("Node Coordinate Verification"));
    forms::apply_layout_font(*this);
    forms::set_twips_size(*this, 11400, 8400);

    SSFrame1 = new QGroupBox(QStringLiteral("Current Northing && Easting Coordinates "), this);
    forms::set_twips_geometry(*SSFrame1, 120, 60, 11160, 4680);
    Label5.add(0, label(SSFrame1, QString::fromUtf8(EXPLANATIONS[0]), 180, 300, 4200, 1260));
    Label5.add(1, label(SSFrame1, QString::fromUtf8(EXPLANATIONS[1]), 180, 1620, 4200, 720));
    SSPanel1 = new QGroupBox(QStringLiteral("Valid Coordinates (Zero < Coordinates < 5000)"), SSFrame1);
    forms::set_twips_geometry(*SSPanel1, 4500, 240, 6480, 2100);
    Label1.add(0, header(SSPanel1, 120, 300, 6240));
    List1 = list(SSPanel1, "List1", 120, 540, 6240, 1440);
    SSPanel2 = new QGroupBox(QStringLiteral("Invalid Coordinates && Minimum/Maximums"), SSFrame1);
    forms::set_twips_geometry(*SSPanel2, 180, 2400, 10800, 2160);
    const char* captions[6] = {"East (min)", "East (max)", "North (min)", "North (max)", "dNorth", "dEast"};
    for (int i = 0; i < 6; ++i) {
        Label2.add(i, label(SSPanel2, QString::fromUtf8(captions[i]), 120, 360 + i * 270, 1140, 255));
        Label3.add(i, label(SSPanel2, QString(), 1320, 360 + i * 270, 1980, 255));
        Label3[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Label1.add(1, header(SSPanel2, 3480, 300, 7200));
    List2 = list(SSPanel2, "List2", 3480, 540, 7200, 1500);

    Frame1 = new QGroupBox(QStringLiteral("Adjusted Northing && Easting Coordinates"), this);
    forms::set_twips_geometry(*Frame1, 120, 4860, 11160, 2820);
    Label5.add(2, label(Frame1, QString::fromUtf8(EXPLANATIONS[2]), 180, 300, 4200, 1020));
    Label5.add(3, label(Frame1, QString::fromUtf8(EXPLANATIONS[3]), 180, 1320, 4200, 660));
    Label5.add(4, label(Frame1, QString::fromUtf8(EXPLANATIONS[4]), 180, 1980, 4200, 780));
    Label1.add(2, header(Frame1, 4500, 300, 6480));
    List3 = list(Frame1, "List3", 4500, 540, 6480, 2100);

    Command2 = new QPushButton(QStringLiteral("Save to Database"), this);
    forms::set_twips_geometry(*Command2, 7800, 7800, 1800, 375);
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    forms::set_twips_geometry(*Command1, 9720, 7800, 1440, 375);
    setTabOrder(Command1, Command2);
    Command1->setFocus();

    forms::on(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    forms::on(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    forms::centre_in_view(*this);
    xy_load_list();
}

void XYRENUM::xy_load_list() {
    double east_min = START_MIN, east_max = START_MAX, north_min = START_MIN, north_max = START_MAX;
    List1->clear();
    List2->clear();
    MDIForm1& main = MDIForm1::instance();
    ProjectCursors& cursors = main.cursors();
    const jet::Criteria c = jet::eq("SYSTEM", main.current_system());
    auto enter = [&](const std::string& name, const jet::Recordset& rs, const char* type_mark) {
        const double easting = rs.field("XD").to_double();
        const double northing = rs.field("YD").to_double();
        const QString row = QString::fromStdString(
            coordinate_row(name, vb::Format(northing, "0.0000"), vb::Format(easting, "0.0000"), type_mark));
        if (valid(easting, northing)) {
            List1->addItem(row);
            return;
        }
        List2->addItem(row);
        if (easting < east_min) east_min = easting;
        if (easting > east_max) east_max = easting;
        if (northing < north_min) north_min = northing;
        if (northing > north_max) north_max = northing;
    };
    jet::Recordset& nodes = cursors.Data51.recordset();
    for (bool found = nodes.find_first(c); found; found = nodes.find_next(c))
        enter(nodes.field("NAME").to_string(), nodes, " Regular");
    jet::Recordset& t16 = cursors.Data16.recordset();
    if (t16.find_first(c)) enter(t16.field("OUT_NODE").to_string(), t16, " Outfall");

    const double values[6] = {east_min, east_max, north_min, north_max, north_max - north_min, east_max - east_min};
    for (int i = 0; i < 6; ++i) Label3[i]->setText(QString::fromStdString(vb::Format(values[i], "0.0000")));

    List3->clear();
    for (int i = 0; i < List2->count(); ++i) {
        List2->setCurrentRow(i);
        const Row r = read_row(List2->item(i)->text().toStdString());
        const double north = std::floor(r.northing - north_min + ADJUSTED_MIN);
        const double east = std::floor(r.easting - east_min + ADJUSTED_MIN);
        List3->addItem(QString::fromStdString(
            coordinate_row(r.name, vb::Format(north, "0"), vb::Format(east, "0"), r.type_mark)));
    }
}

void XYRENUM::Command2_Click() {
    MDIForm1& main = MDIForm1::instance();
    ProjectCursors& cursors = main.cursors();
    std::string unsaved;
    try {
        jet::Transaction transaction(*cursors.db);
        for (int i = 0; i < List3->count(); ++i) {
            List3->setCurrentRow(i);
            const Row r = read_row(List3->item(i)->text().toStdString());
            const bool node = vb::UCase(vb::Trim(r.type_mark)) == "REGULAR";
            jet::Recordset& rs = node ? cursors.Data51.recordset() : cursors.Data16.recordset();
            const bool found = node ? rs.find_first(jet::eq("NAME", vb::Trim(r.name)))
                                    : rs.find_first(jet::eq("SYSTEM", vb::Trim(main.current_system())));
            if (!found) {
                unsaved += '\r';
                unsaved += vb::Trim(r.name);
                continue;
            }
            rs.edit();
            rs.set("XD", r.easting);
            rs.set("YD", r.northing);
            rs.update();
        }
        transaction.commit();
    } catch (const jet::JetError& e) {
        forms::MsgBox("The adjusted coordinates could not be saved; nothing was changed.\r" + std::string(e.what()),
                      forms::Buttons::OkOnly, forms::Icon::Exclamation);
        return;
    }
    if (!unsaved.empty())
        forms::MsgBox("These entries were not found and keep their coordinates:" + unsaved, forms::Buttons::OkOnly,
                      forms::Icon::Exclamation);
    COORDINATES_VALID = true;
    accept();
}

void XYRENUM::Command1_Click() { reject(); }

}  // namespace pz
