// The outfall and header window SYSEDIT2 ("SS System Outfall & Header Details", a modeless child of
// the main window): the T16 row of the system that was current when it loaded, on three tabs
// (outfall node, storm event and runoff coefficients, designer and checker). "Update" writes the
// row, "Close" writes it and closes; the title-bar box closes without writing.
//
// The window writes to the system it shows, whichever is current when it saves; without a T16 row
// for the system it shows and saves nothing. A stored value that the window cannot show (OUT_BL,
// INTENSITY_METHOD 2, a ZONE outside 1 to 11, a FREQ, LOCATION or FREQUENCY not in its list, a
// STRUCT_NAME of the other unit system) is written back as stored unless the engineer changed that
// control. A changed outfall name is carried, in the same transaction, to the NODE2 of the
// system's reaches that ended at the old one, so that the system stays connected.
#pragma once

#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"
#include "platform/jet/jet.h"

#include <QWidget>

#include <map>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace pz {

class SYSEDIT2 : public QWidget, public forms::SingleInstance<SYSEDIT2> {
public:
    SYSEDIT2();    // runs Form_Load
    ~SYSEDIT2() override;

    // Shows the window as a child of the main window, loading it when it is not loaded.
    static void show_window();

    QTabWidget* SSIndexTab1 = nullptr;             // "Outfall", "Hydro", "Designer"
    QGroupBox* Frame7 = nullptr;                   // "Node"
    forms::TextBox* Text14 = nullptr;              // OUT_NODE "Number"
    forms::TextBox* Text15 = nullptr;              // OUT_STA "Station"
    forms::TextBox* Text16 = nullptr;              // OUT_OFF "Offset"
    forms::ComboBox* Combo10 = nullptr;            // STRUCT_NAME "Structure Name"
    forms::TextBox* Text13 = nullptr;              // OUT_EL "Inlet/Top El."
    forms::TextBox* Text17 = nullptr;              // OUT_TW "Tailwater/Weir El."
    forms::TextBox* Text18 = nullptr;              // EXIT_LOSS_COEFF "Exit Loss Coeff."
    QGroupBox* Frame4 = nullptr;                   // "Storm Event"
    forms::ControlArray<QRadioButton> Option1;     // 0 IDF coefficients, 1 user time-intensity tables
    forms::ControlArray<QLabel> Label7;            // 1: "Zone" or "Location"
    forms::ControlArray<QLabel> Label8;            // 1: "Frequency"
    forms::ControlArray<forms::ComboBox> Combo1;   // 0 zones "1".."11", 1 locations
    forms::ControlArray<forms::ComboBox> Combo2;   // 0 IDF return periods, 1 user table frequencies
    QGroupBox* Frame5 = nullptr;                   // "Runoff Coefficients"
    forms::TextBox* Text4 = nullptr;               // AREA1
    forms::TextBox* Text5 = nullptr;               // AREA2
    forms::TextBox* Text6 = nullptr;               // AREA3
    QGroupBox* Frame6 = nullptr;
    forms::TextBox* Text2 = nullptr;               // DESIGNED BY (20 characters)
    forms::TextBox* Text3 = nullptr;               // CHECKED BY (20 characters)
    forms::ControlArray<QPushButton> Command3D4;   // 1 "Update"
    forms::ControlArray<QPushButton> Command3D2;   // 2 "Close"
    // Held attributes, never shown (their frames are hidden).
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    forms::ComboBox* Combo3 = nullptr;             // OUT_BL, no entries
    forms::TextBox* Text11 = nullptr;              // ANGLE
    QCheckBox* SSCheck1 = nullptr;                 // AUTO_ROTATE "Auto Rotate"
    QCheckBox* SSCheck2 = nullptr;                 // MIRROR "Mirror"
    forms::ComboBox* Combo7 = nullptr;             // NODE_TYPE
    forms::ComboBox* Combo8 = nullptr;             // TOP_STATUS
    forms::ComboBox* Combo9 = nullptr;             // BOTTOM_STATUS

    void Form_Load();
    void LOAD_SYSEDIT2_RECORD();
    void SAVE_SYSEDIT2_RECORD();
    void Option1_Click(int Index);
    void Combo1_Click(int Index);
    void Command3D4_Click(int Index);   // Update
    void Command3D2_Click(int Index);   // Close

    // The system whose row is on show; empty when no row was found.
    const std::string& shown_system() const { return shown_system_; }

private:
    void set_rotate_colours();
    void keep_unshown_values(const jet::Recordset& row);
    void changed_by_user(const char* field);

    std::string shown_system_;
    std::string shown_outfall_;                 // OUT_NODE as loaded, trimmed
    std::map<std::string, jet::Value> kept_;    // stored values the controls cannot show
    bool loading_ = false;
};

}  // namespace pz
