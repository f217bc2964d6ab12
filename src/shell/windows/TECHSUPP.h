// The support window ("Technical Support"): a tab control with the contact rows (Label0 captions,
// Label1 values, print button Command3D1(0)) and the support and fees text (List1, print button
// Command3D1(1)); Close. Modal.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QFrame;

namespace pz {

class TECHSUPP : public QDialog, public forms::SingleInstance<TECHSUPP> {
    Q_OBJECT
public:
    TECHSUPP();

    QTabWidget* SSIndexTab1 = nullptr;
    QFrame* Panel3D1 = nullptr;
    forms::ControlArray<QLabel> Label0;      // row captions, 0..7
    forms::ControlArray<QLabel> Label1;      // row values, 0..7
    QListWidget* List1 = nullptr;
    forms::ControlArray<QPushButton> Command3D1;   // "Print" on each tab
    QPushButton* Command3D2 = nullptr;       // "Close"

    void Form_Load();
    void Command3D1_Click(int Index);
    void Command3D2_Click();
};

}  // namespace pz
