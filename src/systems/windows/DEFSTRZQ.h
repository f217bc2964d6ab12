// The structure definitions window DEFSTRZQ ("Edit Structure Definitions", modal): the T6 rows of
// the project's units in a list, one definition on show (two costs, three design limits, the
// diagram class), Add, Delete, Print and Close. The definition on show is written back when another
// is chosen, one is added or the window closes, and then only the fields whose control was changed:
// opening and closing the window writes nothing, a Null value stays Null until a value is typed, and
// a stored class that the list does not offer is kept until a class is chosen. A name identifies a
// definition across both unit systems: Add refuses a name any row has, Delete removes every row of
// that name. Closing gives the main window's structure cursor back its record source and reloads the
// catalogue name lists and the outfall and header window.
#pragma once

#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/list_box.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"
#include "platform/report/report_control.h"
#include "systems/windows/catalogue_window.h"

#include <QDialog>

#include <string>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace pz {

class DEFSTRZQ : public QDialog, public forms::SingleInstance<DEFSTRZQ> {
public:
    DEFSTRZQ();   // runs Form_Load
    ~DEFSTRZQ() override;

    // The seven diagram classes, index 0 to 6.
    static const char* const CLASSES[7];

    QFrame* Panel3D3 = nullptr;
    QPushButton* Command3D1 = nullptr;             // "Add"
    QPushButton* Command3D2 = nullptr;             // "Delete"
    QPushButton* Command3D4 = nullptr;             // "Print"
    QPushButton* Command3D3 = nullptr;             // "Close"
    forms::ListBox* List1 = nullptr;               // names of the project's units
    forms::ControlArray<QLabel> Label1;            // captions
    forms::ComboBox* Combo1 = nullptr;             // diagram class
    QGroupBox* Frame3D1 = nullptr;                 // "Cost"
    QGroupBox* Frame3D2 = nullptr;                 // "Design Parameters"
    forms::ControlArray<forms::TextBox> Text1;     // 0 COST_LT, 1 COST_GT, 4 MIN_PIPE_COVER, 8 HGL_CLEAR, 9 MAX_INLET_HYD_CAPACITY
    forms::ControlArray<QLabel> Label14;           // red "*"
    forms::ControlArray<QLabel> Label15;           // legend
    QLabel* Label2 = nullptr;                      // the name on show (outside the visible area)
    report::ReportControl CrystalReport1;

    bool STRUCTURE_EDIT_PENDING = false;

    void Form_Load();
    void Form_Unload();
    void List1_Click();
    void Command3D1_Click();   // Add
    void Command3D2_Click();   // Delete
    void Command3D3_Click();   // Close
    void Command3D4_Click();   // Print
    void SAVE_STRUCTURE_RECORD(const std::string& name);

    void done(int result) override;

private:
    void show_values(const jet::Value& class_name, const jet::Value values[5]);
    void mark_pending();

    ShownTexts shown_;
    int shown_class_ = -1;
    jet::Source structures_before_;   // the main window's structure cursor as the window found it
    bool showing_ = false;
    bool unloaded_ = false;
};

}  // namespace pz
