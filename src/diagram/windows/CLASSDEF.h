// The diagram class assignment window "Diagram Objects Classes". On "Structures" the engineer gives
// the structure definitions of the project's units a diagram entity class (T6 DIAGRAM_CLASS_NAME),
// written at once by "Assign"; on "Pipes" each of the twelve pipe relation classes gets a pipe
// definition name (T0 PIPE_CLASS_0 .. PIPE_CLASS_11), written by "Close". It works through the main
// window's cursors Data6, Data7 and Data0. Sizes are in twips.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"

#include <QDialog>

#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace pz {

class CLASSDEF : public QDialog, public forms::SingleInstance<CLASSDEF> {
    Q_OBJECT
public:
    CLASSDEF();

    QTabWidget* SSIndexTab1 = nullptr;         // "Structures", "Pipes"
    QLabel* Label1 = nullptr;                  // header over List1
    QListWidget* List1 = nullptr;              // structure lines: NAME in 10 columns, class in 30
    QLabel* Label2 = nullptr;                  // "New Object"
    QComboBox* Combo2 = nullptr;               // the class to assign
    QPushButton* Command1 = nullptr;           // "Assign"
    QFrame* SSPanel1 = nullptr;                // header panel of the "Pipes" page
    forms::ControlArray<QLabel> Label3;        // "Class", "Pipe", "Class", "Pipe"
    forms::ControlArray<QFrame> SSPanel3;      // row n of the relation classes
    forms::ControlArray<QLabel> Picture1;      // picture of relation class n
    forms::ControlArray<QComboBox> Combo1;     // pipe for relation class n
    QPushButton* Command2 = nullptr;           // "Close"

    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    // Fills List1 from the structure definitions of the project's units.
    void fill_structure_list();
};

// The twelve pipe relation classes, "12 Inch Pipe" .. "72 Inch Pipe", in the order of their fields.
const char* pipe_relation_class(int n);
// The seven entity classes in the order the class box offers them.
const char* entity_class_choice(int i);

}  // namespace pz
