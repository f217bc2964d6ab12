// The node and reach editor "Edit Storm Sewer": a narrow, fixed-size child of the main window at the
// top left corner of its client area. Its tab "Node" shows one NODE row with the reach that leaves
// the node (in the panel SSPanel6), its tab "Outfall/System" the current system's T16 row. The
// record procedures (editor/records.h) fill the controls from the main window's cursors and write
// them back at the save points; entering a field marks its record as pending (the flags of
// shell/shell_globals.h) and shows the grey marker of its page. Sizes and positions are in twips.
#pragma once

#include "platform/forms/combo_box.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"
#include "platform/jet/jet.h"
#include "platform/vb/colour.h"

#include <QWidget>

#include <memory>
#include <string>
#include <unordered_map>

class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace pz {

// The window text colour of the system (a system colour value, not an RGB one).
constexpr vb::Colour WINDOW_TEXT_COLOUR = static_cast<vb::Colour>(0x80000008u);
constexpr vb::Colour COMPUTED_BLUE = 0xFF0000;   // 16711680: a value the program computes

// A record the editor shows, by its key: the pending edit of a page is written to this record and
// to no other, wherever the cursors have moved since.
struct ShownRecord {
    std::weak_ptr<jet::Database> db;   // the project the record was read from
    std::string system;                // SYSTEM as stored
    std::string name;                  // NODE NAME or REACH NODE1 as stored (empty for T16)
    bool shown = false;
    // What the control of each field showed when the record was shown (a box's text, a list's
    // position and text, a lock's state): a write-back writes only the fields the engineer changed.
    std::unordered_map<std::string, std::string> controls;
};

// A stored value that its list does not offer: the display shows it as it can, and the write-back
// stores it unchanged unless the engineer changed the control.
struct KeptValue {
    bool active = false;
    jet::Value value;
    void keep(jet::Value v) { active = true; value = std::move(v); }
    void drop() { active = false; value = jet::Value(); }
};

class EDIT_NR : public QWidget, public forms::SingleInstance<EDIT_NR> {
    Q_OBJECT
public:
    EDIT_NR();
    ~EDIT_NR() override;

    // Unloads the window after writing back its pending edits. EDIT_NR_LOADED becomes False.
    static void unload();
    // Shows the window as a child of the main window at the top left corner, or hides it.
    static void set_visible(bool visible);
    // Whether the window is loaded and shown.
    static bool visible_now();

    // Window.
    QTabWidget* SSIndexTab1 = nullptr;   // 0 "Node", 1 "Outfall/System"
    QLabel* Label16 = nullptr;           // magenta "*" at the bottom right of the tabs
    QLabel* Label17 = nullptr;           // hint behind the reach panel

    // Node tab.
    forms::ControlArray<forms::TextBox> Text1;   // 0..14, 16, 17
    forms::ControlArray<QLabel> Label1;          // captions 0..29
    forms::ControlArray<QLabel> Label14;         // red required marks 0..16
    forms::ControlArray<QLabel> Label3;          // pending-edit markers 0 node, 1 reach, 2 outfall
    forms::ControlArray<QLabel> Label10;         // "x", "y" captions
    forms::ControlArray<QLabel> Label11;         // x coordinate, 0 node, 1 outfall
    forms::ControlArray<QLabel> Label12;         // y coordinate, 0 node, 1 outfall
    forms::ControlArray<QLabel> Label2;          // crown elevations, 0 upstream, 1 downstream
    forms::ComboBox* Combo1 = nullptr;           // node structure
    forms::ControlArray<QPushButton> SSCommand1; // lock buttons 0..5
    forms::ControlArray<QFrame> SSPanel1;        // area block: 0 captions, 1 acres, 2 C
    forms::ControlArray<QFrame> SSPanel2;        // coordinate strips
    QLabel* Label15 = nullptr;                   // "- Indicates required data."

    // Reach panel.
    QFrame* SSPanel6 = nullptr;
    forms::ComboBox* Combo2 = nullptr;           // pipe
    forms::ComboBox* Combo3 = nullptr;           // barrels "1".."10"
    forms::ControlArray<QFrame> SSPanel3;        // elevation columns 0 upstream, 1 captions, 2 downstream
    forms::ControlArray<QFrame> SSPanel4;        // 0 heading strip, 1 slope strip

    // Outfall/System tab.
    forms::TextBox* Text14 = nullptr;            // outfall name, locked
    forms::TextBox* Text15 = nullptr;            // station
    forms::TextBox* Text16 = nullptr;            // offset
    forms::ComboBox* Combo10 = nullptr;          // outfall structure
    forms::TextBox* Text13 = nullptr;            // inlet/top elevation
    forms::TextBox* Text17 = nullptr;            // tailwater/weir elevation
    forms::TextBox* Text18 = nullptr;            // exit loss coefficient
    QLabel* Label4 = nullptr;                    // "Exit Loss Coeff."
    QGroupBox* SSPanel7 = nullptr;               // "Storm Event"
    forms::ControlArray<QRadioButton> Option1;   // 0 IDF coefficients, 1 user tables
    forms::ControlArray<QLabel> Label7;          // 0 "Area 1", 1 "Zone"/"Location"
    forms::ControlArray<QLabel> Label8;          // 0 "Area 2", 1 "Frequency"
    QLabel* Label9 = nullptr;                    // "Area 3"
    forms::ControlArray<forms::ComboBox> Combo11;   // 0 zones, 1 locations
    forms::ControlArray<forms::ComboBox> Combo12;   // 0 return periods, 1 frequencies
    QGroupBox* SSPanel8 = nullptr;               // "Default Runoff Coefficients"
    forms::TextBox* Text4 = nullptr;
    forms::TextBox* Text5 = nullptr;
    forms::TextBox* Text6 = nullptr;
    QGroupBox* SSPanel9 = nullptr;
    QLabel* Label5 = nullptr;                    // "Designed By"
    QLabel* Label6 = nullptr;                    // "Checked By"
    forms::TextBox* Text200 = nullptr;
    forms::TextBox* Text300 = nullptr;
    QLabel* Label13 = nullptr;                   // "Diagram Background Picture"
    forms::TextBox* Text3 = nullptr;             // background picture path
    QPushButton* Command1 = nullptr;             // "Browse"
    forms::CommonDialog CommonDialog1;

    // Hidden helpers (panel SSPanel5, never seen).
    QFrame* SSPanel5 = nullptr;
    QListWidget* List100 = nullptr;
    forms::ControlArray<QPushButton> Command3;   // 0 "Disable All Fields", 1 "Enable All Fields"
    forms::ControlArray<QPushButton> SSCommand2; // 0 open padlock, 1 closed padlock
    forms::TextBox* Text2 = nullptr;

    // Load step and window handlers.
    void Form_Load();
    // Index 0 disables, any other index enables the node and reach fields and the lock buttons.
    void Command3_Click(int Index);
    void Form_Click();
    void SSIndexTab1_MouseMove();
    void Text2_Change();

    // Focus and change handlers: entering a field marks its record as pending.
    void Combo1_GotFocus();
    void Combo2_GotFocus();
    void Combo3_GotFocus();
    void Combo10_GotFocus();
    void Combo11_GotFocus(int Index);
    void Combo12_GotFocus(int Index);
    void Option1_GotFocus(int Index);
    void Text1_GotFocus(int Index);
    void SSCommand1_GotFocus(int Index);
    void outfall_GotFocus();   // Text13, Text15..Text18, Text4..Text6, Text200, Text300, Text3
    void Text1_Change(int Index);
    // The marker's caption changed (only Label3(1) changes: set_marker_caption).
    void Label3_Change(int Index);
    void set_marker_caption(int Index, const std::string& caption);

    // Storm event lists.
    void Combo11_Click(int Index);
    void Option1_Click(int Index);
    // "Browse": the background picture.
    void Command1_Click();
    // The lock buttons: toggle a calculate flag and store it at once.
    void SSCommand1_Click(int Index);

    // Lock look: a button shows the open padlock of SSCommand2(0) exactly when its value is computed.
    bool shows_computed(int Index) const;
    void set_lock(int Index, bool computed);
    // ForeColor of a control (COMPUTED_BLUE, WINDOW_TEXT_COLOUR, 0, ...).
    void set_fore_colour(QWidget& control, vb::Colour colour);
    vb::Colour fore_colour(const QWidget& control) const;

    // What the pages show, for their write-backs.
    ShownRecord shown_node;
    ShownRecord shown_reach;
    ShownRecord shown_outfall;
    // Stored values that no list offers (see KeptValue).
    KeptValue kept_structure;        // Combo1
    KeptValue kept_pipe;             // Combo2
    KeptValue kept_barrels;          // Combo3
    KeptValue kept_outfall_structure;   // Combo10
    KeptValue kept_zone;             // Combo11(0)
    KeptValue kept_freq;             // Combo12(0)
    KeptValue kept_location;         // Combo11(1)
    KeptValue kept_frequency;        // Combo12(1)
    KeptValue kept_method;           // Option1
    // Code is filling the controls: their Click and Change do not count as the engineer's changes.
    int filling = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_node_tab(QWidget* page);
    void build_reach_panel(QWidget* page);
    void build_outfall_tab(QWidget* page);
    void build_hidden_panel();
    // The strip of diagram coordinates: Label11(index) and Label12(index) with their captions.
    void coordinate_strip(QWidget* page, double top, int index, int x_caption, int y_caption);
    void connect_handlers();
    void node_pattern();
    void reach_pattern();
    void outfall_pattern();
};

}  // namespace pz
