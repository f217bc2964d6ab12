// The project setup window ("PROJECT SETUP"): the project's identification texts, its units, the
// automatic node-naming settings and the fourteen junction-loss coefficients JC1..JC14, all in the
// one T0 record through the main window's cursor Data0. Null fields get their defaults written
// when the window opens; the units and the coefficients are stored the moment they change; the
// rest is stored by "OK" in one update.
//
// A next node number that the 16-bit field cannot hold is refused with a message and nothing is
// stored; a fraction is rounded to the nearest whole number (halves to even). A coefficient
// beyond the single-precision range is refused the same way.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace jet {
class Recordset;
}

namespace pz {

class SETUP : public QDialog, public forms::SingleInstance<SETUP> {
public:
    SETUP();

    // The junction-loss case on show (0 none yet, 1..14); kept for the program's run.
    static int JUNCTION_CASE_NUMBER;
    // The description of case n (1..14): two lines, with an empty line between them for 1 to 12.
    static std::string junction_case_text(int n);

    QTabWidget* SSIndexTab2 = nullptr;
    forms::ControlArray<forms::TextBox> Text2;   // 0 project ID, 1 description, 2 county, 3 state road
    QRadioButton* Option3D1 = nullptr;           // "English Units"
    QRadioButton* Option3D2 = nullptr;           // "Metric Units"
    QCheckBox* SSCheck1 = nullptr;               // "Node Name - Prefix"
    forms::TextBox* Text3 = nullptr;             // prefix
    QLabel* Label6 = nullptr;                    // "Node Name - Next Number"
    forms::TextBox* Text4 = nullptr;             // next number
    QPushButton* Command3D21 = nullptr;          // "OK"
    QFrame* Tab1 = nullptr;                      // junction-loss page, below the visible area
    QLabel* Label3 = nullptr;                    // "Current: n of 14"
    forms::TextBox* Text1 = nullptr;             // coefficient of the case on show
    QLabel* Label2 = nullptr;                    // description of the case
    QPushButton* Command3D1 = nullptr;           // "Previous"
    QPushButton* Command3D2 = nullptr;           // "Next"

    void Form_Load();
    void Option3D1_Click();
    void Option3D2_Click();
    void SSCheck1_Click();
    void Command3D21_Click();
    void Command3D1_Click();
    void Command3D2_Click();
    void Text1_KeyUp();
    void SHOW_JUNCTION_LOSS_CASE();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    jet::Recordset& record();
    void write_units(bool metric);
};

// Puts the window into the main window's project setup hooks (menu and tool button).
void register_SETUP();

}  // namespace pz
