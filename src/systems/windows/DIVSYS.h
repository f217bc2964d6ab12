// The divide and combine window DIVSYS ("Divide/Combine System(s)", modal). Divide: nodes picked
// from the current system (at least 3) move, each with the reach leaving it, to a system added
// for the purpose through SYSEDIT3 in its divide mode. Combine: every node and reach of one system
// moves to another, whose node names must not collide with them, and the first system's T16 row
// goes. Each runs in one transaction; afterwards the system lists are rebuilt, so the new system
// is in the selector. Opening the window writes back the editor's pending edits and unloads the
// diagram window and the editor; the system change run after it closes brings them back.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/list_box.h"
#include "platform/forms/single_instance.h"

#include <QDialog>

#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace pz {

class DIVSYS : public QDialog, public forms::SingleInstance<DIVSYS> {
public:
    DIVSYS();   // runs Form_Load

    QTabWidget* SSIndexTab1 = nullptr;          // 0 "Divide", 1 "Combine"
    QGroupBox* Frame1 = nullptr;                // "Current System"
    forms::ListBox* List1 = nullptr;            // the current system's nodes
    QLabel* Label2 = nullptr;                   // the current system's name
    QPushButton* Command3D2 = nullptr;          // ">> Move >>"
    QGroupBox* Frame2 = nullptr;                // "New System"
    forms::ListBox* List2 = nullptr;            // the nodes to move
    QPushButton* Command3D1 = nullptr;          // "Add New"
    QLabel* Label3 = nullptr;                   // the new system's name, written by SYSEDIT3
    forms::ControlArray<QGroupBox> Frame3;      // 0 "From System", 1 "Combine to System"
    forms::ControlArray<forms::ListBox> List3;  // 0 the system merged, 1 the one that receives
    QPushButton* Command3D3 = nullptr;          // "Divide" / "Combine"
    QPushButton* Command3D4 = nullptr;          // "Close"

    void Form_Load();
    void Command3D1_Click();            // Add New
    void Command3D2_Click();            // Move
    void List1_DblClick();
    void SSIndexTab1_Click();
    void Command3D3_Click();            // Divide or Combine
    void Command3D4_Click();            // Close

private:
    void MOVE_SELECTED_NODE();
    void divide();
    void combine();
};

}  // namespace pz
