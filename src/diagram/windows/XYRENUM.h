// The node coordinate verification window "Node Coordinate Verification": shown by the drawing when
// a position of the current system lies outside 0..5000. It lists the system's nodes and its outfall
// with their positions, valid and invalid apart, shows the extremes of the invalid ones, and offers
// whole-number positions for them shifted on each axis so that the smallest becomes 250. "Save to
// Database" writes those positions (in one transaction), sets COORDINATES_VALID and closes; "Cancel"
// writes nothing. The lists hold 48-character rows in fixed columns, and the window works from the
// row texts. Sizes are in twips.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"

#include <QDialog>

#include <string>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pz {

class XYRENUM : public QDialog, public forms::SingleInstance<XYRENUM> {
    Q_OBJECT
public:
    XYRENUM();

    QGroupBox* SSFrame1 = nullptr;
    QGroupBox* SSPanel1 = nullptr;     // "Valid Coordinates (Zero < Coordinates < 5000)"
    QGroupBox* SSPanel2 = nullptr;     // "Invalid Coordinates && Minimum/Maximums"
    QGroupBox* Frame1 = nullptr;       // "Adjusted Northing && Easting Coordinates"
    forms::ControlArray<QLabel> Label1;   // the column headers over the three lists
    forms::ControlArray<QLabel> Label2;   // the captions of the six values
    forms::ControlArray<QLabel> Label3;   // the six values
    forms::ControlArray<QLabel> Label5;   // the explanation texts
    QListWidget* List1 = nullptr;      // valid entries
    QListWidget* List2 = nullptr;      // invalid entries
    QListWidget* List3 = nullptr;      // adjusted entries
    QPushButton* Command2 = nullptr;   // "Save to Database"
    QPushButton* Command1 = nullptr;   // "Cancel"

    // Fills the three lists and the six values.
    void xy_load_list();
    void Command2_Click();
    void Command1_Click();
};

// A row of the lists: the name in 10 columns, northing and easting right-aligned in 15 columns each
// (a longer text keeps its first 15 characters), then the 8-character type mark.
std::string coordinate_row(const std::string& name, const std::string& northing, const std::string& easting,
                           const std::string& type_mark);

}  // namespace pz
