// The about box ("About Pymo"): the program's icon, name, edition mark and version, and labels
// naming the product; Close. Modal.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace pz {

class ABOUT : public QDialog, public forms::SingleInstance<ABOUT> {
    Q_OBJECT
public:
    ABOUT();

    QFrame* Panel3D1 = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* product_word = nullptr;       // "Pymo"
    QLabel* figure_three = nullptr;       // "3"
    QLabel* edition_mark = nullptr;       // "ZQ"
    forms::ControlArray<QLabel> Label3;   // Label3(1): the version line
    QPushButton* Command3D1 = nullptr;    // "Close"

    void Form_Load();
    void Command3D1_Click();
};

}  // namespace pz
