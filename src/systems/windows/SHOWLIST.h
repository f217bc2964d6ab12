// The pipe group list SHOWLIST (no caption, resizable, modal above the pipe definitions window):
// one line per pipe, "group    name", in a sorted list, and "Close".
#pragma once

#include "platform/forms/list_box.h"
#include "platform/forms/single_instance.h"

#include <QDialog>

class QPushButton;

namespace pz {

class SHOWLIST : public QDialog, public forms::SingleInstance<SHOWLIST> {
public:
    SHOWLIST();   // runs Form_Load

    forms::ListBox* List1 = nullptr;        // sorted without regard to case, numbers as text
    QPushButton* Command3D1 = nullptr;      // "Close"

    void Form_Load();
    void Form_Resize();
    void Command3D1_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace pz
