// The pipe definitions window defpipe ("Edit Pipe Definitions", modal): the pipe names of the
// project's units (PIPE_NAMES) in a list, one pipe on show (units, section, description, Manning's
// n, group, cost), Add, Delete, Print, the group list "?" and Close. The pipe on show is written back
// when another is chosen, one is added or the window closes, and then only the fields whose control
// was changed: opening and closing the window writes nothing. A name identifies a pipe across both
// unit systems: Add refuses a name any row has, Delete removes every row of that name. Closing
// reloads the catalogue name lists and the outfall and header window.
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

class defpipe : public QDialog, public forms::SingleInstance<defpipe> {
public:
    defpipe();   // runs Form_Load
    ~defpipe() override;

    QFrame* Panel3D3 = nullptr;
    QPushButton* Command3D1 = nullptr;             // "Add"
    QPushButton* Command3D2 = nullptr;             // "Delete"
    QPushButton* Command3D4 = nullptr;             // "Print"
    QPushButton* Command3D3 = nullptr;             // "Close"
    forms::ListBox* List1 = nullptr;               // pipe names
    QGroupBox* Frame3D1 = nullptr;                 // "Dimensions"
    QGroupBox* Frame3D2 = nullptr;
    QGroupBox* Frame3D3 = nullptr;                 // hidden: the carried fields
    forms::ComboBox* Combo1 = nullptr;             // "Feet", "Meters"
    // 0 HEIGHT, 1 WIDTH, 2 AREA, 3 THICKNESS, 4 DS_DESC, 5 GROUPP, 6 N, 7 COST,
    // 8 COLUMN_IDENTIFIER, 9 COLUMN_ORDER (8 and 9 hidden)
    forms::ControlArray<forms::TextBox> Text1;
    QPushButton* Command3D5 = nullptr;             // "?"
    forms::ControlArray<QLabel> Label14;           // red "*"
    QLabel* Label15 = nullptr;                     // legend
    report::ReportControl CrystalReport1;

    bool PIPE_RECORD_NEEDS_TO_BE_UPDATED = false;
    const std::string& shown_name() const { return shown_name_; }

    void Form_Load();
    void Form_Unload();
    void List1_Click();
    void Command3D1_Click();   // Add
    void Command3D2_Click();   // Delete
    void Command3D3_Click();   // Close
    void Command3D4_Click();   // Print
    void Command3D5_Click();   // "?"
    void LIST_PIPE_GROUPS();
    void SAVE_PIPE_RECORD(const std::string& name);

    void done(int result) override;

private:
    void remember_shown();
    void mark_pending();

    std::string shown_name_;
    ShownTexts shown_;
    int shown_units_ = -1;
    bool showing_ = false;
    bool unloaded_ = false;
};

}  // namespace pz
