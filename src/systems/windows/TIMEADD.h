// The new time-intensity table dialog TIMEADD ("Create New Time-Intensity Table", modal): a
// location and a frequency of at most 20 characters each; "Create" refuses an empty or blank one
// and a pair that exists (in any letter case), otherwise writes the table's first T85 row with
// both names and no time or intensity, and closes.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"
#include "platform/jet/jet.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace pz {

class TIMEADD : public QDialog, public forms::SingleInstance<TIMEADD> {
public:
    TIMEADD();   // runs Form_Load

    forms::ControlArray<QLabel> Label1;            // "Location", "(20 char)", "Frequency", "(20 char)"
    forms::ControlArray<forms::TextBox> Text1;     // 0 location, 1 frequency
    QPushButton* Command3D3 = nullptr;             // "Create"
    QPushButton* Command3D4 = nullptr;             // "Cancel"
    jet::DataControl Data85;

    void Form_Load();
    void Command3D3_Click();
    void Command3D4_Click();
};

}  // namespace pz
