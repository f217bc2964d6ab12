// The new-node dialog "Add New Node": names a node or outfall dropped on the diagram. It proposes the
// next automatic node name, lists the structures of the dropped shape's diagram class
// (NEW_NODE_CLASS_NAME; every structure when the class has none), shows the pointer's diagram
// coordinates from the main window's status text, refuses a name that any node or outfall of the
// project bears and a structure the catalogue (T6) does not hold, and answers through NEW_NODE_NAME
// and NEW_NODE_STRUCT_NAME (diagram/diagram_state.h): both empty when it was cancelled, also by its
// close box. Sizes and positions are in twips.
#pragma once

#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace pz {

class ADDNODE : public QDialog, public forms::SingleInstance<ADDNODE> {
    Q_OBJECT
public:
    ADDNODE();

    // Shows the dialog modally; afterwards NEW_NODE_NAME is the accepted name or empty.
    static void show_dialog();

    QLabel* Label1 = nullptr;                   // "Node Name"
    forms::TextBox* Text1 = nullptr;            // the name, at most 8 characters
    QLabel* Label4 = nullptr;                   // "Structure Name"
    forms::ComboBox* Combo1 = nullptr;          // the structures of the class; at most 8 characters
    static constexpr int STRUCTURE_NAME_LENGTH = 8;   // NODE.STRUCT_NAME and T6.NAME hold 8
    QGroupBox* SSPanel1 = nullptr;              // "Diagram Coordinates"
    forms::ControlArray<QLabel> Label2;         // "x", "y"
    forms::ControlArray<QLabel> Label3;         // the x and y read from the status text
    forms::ControlArray<QPushButton> Command1;  // 0 "Add", 1 "Cancel"

    void Form_Load();
    // Index 0 "Add": checks the name and closes when it is free; 1 "Cancel".
    void Command1_Click(int Index);

    // The coordinates of a status text "xy: <x>,<y>" as the dialog shows them.
    static std::pair<std::string, std::string> coordinates_of(const std::string& status);

    // The close box and Escape cancel.
    void reject() override;
};

}  // namespace pz
