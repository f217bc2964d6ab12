// The version history window ("Version Descriptions"): the current version line Label1 and the
// history in List1, newest release first; Close. Modal.
#pragma once

#include "platform/forms/single_instance.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace pz {

class versions : public QDialog, public forms::SingleInstance<versions> {
    Q_OBJECT
public:
    versions();

    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command3D1 = nullptr;   // "Close"

    void Form_Load();
    void Command3D1_Click();
};

}  // namespace pz
