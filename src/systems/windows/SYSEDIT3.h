// The system add, delete and rename window SYSEDIT3 ("Storm Sewer System Add/Delete", modal):
// tab "Add" adds a system (a name of at most 8 characters, not already in T16 in any letter
// case), tab "Delete" deletes a system with all its nodes and reaches, tab "Rename" gives a system
// a new name in its T16, NODE and REACH rows. After each change the system lists are rebuilt and the
// program moves to a current system (RELOAD_SYSTEM_LISTS). Each change is one transaction.
//
// Divide mode (Label10 "DIVIDE", set by the divide and combine window): Add adds the system
// without touching the main selector, hands the name to DIVSYS.Label3 (emptied after a refusal)
// and closes the window.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/list_box.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;

namespace pz {

class SYSEDIT3 : public QDialog, public forms::SingleInstance<SYSEDIT3> {
public:
    SYSEDIT3();    // runs Form_Load
    ~SYSEDIT3() override;   // Form_Unload

    QTabWidget* SSIndexTab1 = nullptr;           // "Add", "Delete", "Rename"
    forms::ListBox* List2 = nullptr;             // Add: every system, for reference (disabled)
    forms::TextBox* Text1 = nullptr;             // Add: the new system's name
    QLabel* Label3 = nullptr;                    // "New System"
    QPushButton* Command3D4 = nullptr;           // "Add"
    forms::ListBox* List1 = nullptr;             // Delete: every system
    QPushButton* Command3D1 = nullptr;           // "Delete"
    forms::ListBox* List3 = nullptr;             // Rename: every system, as the window opened
    forms::TextBox* Text2 = nullptr;             // Rename: the new name
    QLabel* Label2 = nullptr;                    // "New Name"
    QPushButton* SSCommand1 = nullptr;           // "Rename"
    forms::ControlArray<QLabel> Label1;          // "System" over each tab's list
    QPushButton* Command3D2 = nullptr;           // "Close"
    QLabel* Label10 = nullptr;                   // hidden mode marker: "DIVIDE" is divide mode

    void Form_Load();
    void Command3D4_Click();   // Add
    void Command3D1_Click();   // Delete
    void SSCommand1_Click();   // Rename
    void Command3D2_Click();   // Close

    bool divide_mode() const;

private:
    void end_divide_add(const std::string& name);
};

}  // namespace pz
