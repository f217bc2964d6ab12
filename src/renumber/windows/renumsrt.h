// The Sort dialog "Sort" of the Renumber window: three keys (a column and ascending or descending).
// OK writes the column numbers and directions into the window's SORT_COL(1..3) and ASCC(1..3);
// Cancel and the close box write empty texts.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace forms {
class ComboBox;
}

namespace pz::renumber {

class renumsrt : public QDialog, public forms::SingleInstance<renumsrt> {
    Q_OBJECT
public:
    renumsrt();

    forms::ControlArray<QGroupBox> Frame1;        // 0 "Sort By", 1 and 2 "Then By"
    forms::ControlArray<forms::ComboBox> Combo1;  // 1..3: the column lists
    forms::ControlArray<QRadioButton> Option1;    // key 1: 0 "Ascending", 1 "Descending"
    forms::ControlArray<QRadioButton> Option2;    // key 2
    forms::ControlArray<QRadioButton> Option3;    // key 3
    QPushButton* Command1 = nullptr;   // "OK"
    QPushButton* Command2 = nullptr;   // "Cancel"

    void Command1_Click();
    void Command2_Click();
    void reject() override;   // the close box: as Cancel
};

}  // namespace pz::renumber
