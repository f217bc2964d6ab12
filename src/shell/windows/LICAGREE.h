// The agreement text window ("License Agreement"): the agreement in a list, one item per line,
// with Print (one page under the shared page header, no footer) and Close. Modal.
#pragma once

#include "platform/forms/single_instance.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace pz {

class LICAGREE : public QDialog, public forms::SingleInstance<LICAGREE> {
    Q_OBJECT
public:
    LICAGREE();

    QListWidget* List1 = nullptr;
    QPushButton* Command3D1 = nullptr;   // "Print"
    QPushButton* Command3D2 = nullptr;   // "Close"

    void Form_Load();
    void Command3D1_Click();
    void Command3D2_Click();
};

}  // namespace pz
