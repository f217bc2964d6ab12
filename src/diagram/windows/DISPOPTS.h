// The label display options window "Display Options": the engineer picks one of the ten label
// display sets by number, gives it a description and ticks the label items of nodes, reaches and
// the outfall (entered and computed values apart, each group with "All On" and "All Off"). The
// window edits the set's T27 record through its own cursor: the record is written when another set
// is chosen and when the window closes (there is no cancel). It opens on set 1. Sizes are in twips.
#pragma once

#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "platform/jet/jet.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pz {

class DISPOPTS : public QDialog, public forms::SingleInstance<DISPOPTS> {
    Q_OBJECT
public:
    DISPOPTS();
    ~DISPOPTS() override;

    jet::DataControl Data27;                         // the window's own cursor on T27
    forms::ControlArray<QLabel> Label2;              // "Setup", "Description"
    forms::ComboBox* Combo1 = nullptr;               // the set selector "1" .. "10"
    QLineEdit* Text1 = nullptr;                      // the description, at most 50 characters
    QGroupBox* Frame1 = nullptr;                     // "Nodes"
    QGroupBox* Frame2 = nullptr;                     // "Reaches"
    QGroupBox* Frame3 = nullptr;                     // "Outfall"
    // SSCheck1 node entered, SSCheck2 reach entered, SSCheck3 outfall entered, SSCheck4 reach
    // computed, SSCheck5 node computed, SSCheck6 outfall computed.
    std::array<forms::ControlArray<QCheckBox>, 6> SSCheck;
    // Command1 .. Command6: element 0 "All On", element 1 "All Off", for SSCheck1 .. SSCheck6.
    std::array<forms::ControlArray<QPushButton>, 6> Command;
    QPushButton* Command11 = nullptr;                // "Done"

    void Form_Load();
    void Combo1_Click();
    // n: 1 to 6 (the button pair), Index 0 "All On", 1 "All Off".
    void Command_Click(int n, int Index);
    void Command11_Click();

    // The T27 record the window shows (0 before the first choice).
    int shown_record() const { return record_; }

protected:
    void done(int result) override;

private:
    void save_pending();
    void show_record();

    int record_ = 0;
    bool dirty_ = false;
    bool loading_ = false;
};

}  // namespace pz
