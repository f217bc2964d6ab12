// The fill dialog "Fill New Node # Column" of the Renumber window: how far down to fill from the
// current row, the starting number and the node and reach prefixes. OK hands the texts as typed to
// the window's Label8 .. Label12; Cancel and the close box write empty texts.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pz::renumber {

class renumfil : public QDialog, public forms::SingleInstance<renumfil> {
    Q_OBJECT
public:
    renumfil();

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;                      // "Fill Down: The Current Row to:"
    forms::ControlArray<QRadioButton> Option8;     // 0 "Bottom of Table", 1 "... Blank Cells", 2 "Plus Next"
    QLineEdit* Text9 = nullptr;                    // cell count
    QLabel* Label2 = nullptr;                      // "Cells"
    QGroupBox* Frame2 = nullptr;
    forms::ControlArray<QLabel> Label3;            // "Starting Number", "Node Prefix", "Reach Prefix"
    QLineEdit* Text10 = nullptr;                   // starting number
    QLineEdit* Text11 = nullptr;                   // node prefix
    QLineEdit* Text12 = nullptr;                   // reach prefix
    QPushButton* Command1 = nullptr;               // "OK"
    QPushButton* Command2 = nullptr;               // "Cancel"
    QLabel* Label4 = nullptr;                      // "Current Row"
    QLabel* Label5 = nullptr;                      // the current row

    void Command1_Click();
    void Command2_Click();
    void reject() override;   // the close box: as Cancel
};

}  // namespace pz::renumber
