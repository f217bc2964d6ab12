// The new-node dialog "Add New Node": names a node or outfall dropped on the diagram. It proposes the
// next automatic node name, lists the structures of the dropped shape's diagram class
// (NEW_NODE_CLASS_NAME; every structure when the class has none), shows the diagram coordinates
// of the drop, refuses a name that any node or outfall of the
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

    // Shows the dialog modally for a shape dropped at the diagram position x, y (the coordinates it
    // shows); afterwards NEW_NODE_NAME is the accepted name or empty.
    static void show_dialog(int x, int y);

    QLabel* Label1 = nullptr;                   // "Node Name"
    forms::TextBox* Text1 = nullptr;            // the name, at most 8 characters
    QLabel* Label4 = nullptr;                   // "Structure Name"
    forms::ComboBox* Combo1 = nullptr;          // the structures of the class; at most 8 characters
    static constexpr int STRUCTURE_NAME_LENGTH = 8;   // NODE.STRUCT_NAME and T6.NAME hold 8
    QGroupBox* SSPanel1 = nullptr;              // "Diagram Coordinates"
    forms::ControlArray<QLabel> Label2;         // "x", "y"
    forms::ControlArray<QLabel> Label3;         // the x and y of the drop
    forms::ControlArray<QPushButton> Command1;  // 0 "Add", 1 "Cancel"

    void Form_Load();
    // Index 0 "Add": checks the name and closes when it is free; 1 "Cancel".
    void Command1_Click(int Index);

    // The close box and Escape cancel.
    void reject() override;
};

}  // namespace pz
