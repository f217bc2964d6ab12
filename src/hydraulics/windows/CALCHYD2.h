// The hydraulics window CALCHYD2 "Compute Hydraulics": a modeless child of the main window in which
// the engineer runs the storm tabulation of the current system. Three pages: Options (the run
// options, each stored in the settings record T27 RECNUM 7 the moment it changes, and read back
// when the window opens), Messages (List2, the lines of the run and its checks) and Profile (the
// grade line profile of one reach on Picture1). The right-hand column holds Verify Data, Compute,
// the Reports frame (Storm Tabs, Print Order, English / Metric) and Close.
//
// Files: CALCHYD2.cpp (controls, load, layout, unload), CALCHYD2_options.cpp (the settings record
// and the option handlers), CALCHYD2_run.cpp (Compute and FULL, the run's reporter and pass
// display), CALCHYD2_reports.cpp (Storm Tabs, message print), CALCHYD2_profile.cpp (the profile).
// Geometry is in twips.
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "hydraulics/engine/run_result.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"
#include "platform/jet/value.h"
#include "platform/report/report_control.h"

#include <QWidget>

#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace picture {
class PictureBox;
}

namespace pz {

class Gauge;
class ClickLabel;
class RunReporter;

// The settings record's number in T27.
inline constexpr int CALCHYD2_SETUP_RECNUM = 7;

class CALCHYD2 : public QWidget, public forms::SingleInstance<CALCHYD2> {
public:
    CALCHYD2();             // builds the controls and runs Form_Load
    ~CALCHYD2() override;   // Form_Unload

    // Shows the window as a child of the main window (loading it first when needed).
    static void show_window();
    // Unloads the window; from inside one of its own handlers the window goes once the handler
    // has returned, but it counts as unloaded (CALCHYD2_LOADED False) at once.
    static void Unload();

    // Pages and panels.
    QTabWidget* SSIndexTab1 = nullptr;    // "Options" (0), "Messages" (1), "Profile" (2)
    QFrame* Panel3D2 = nullptr;           // the Options page's panel
    QGroupBox* Frame3 = nullptr;          // "Time of Concentration"
    QGroupBox* Frame2 = nullptr;          // "Minor Losses"
    QGroupBox* Frame7 = nullptr;          // "Backwater (HGL) Computation"
    QGroupBox* Frame5 = nullptr;          // "Tolorences"
    QGroupBox* Frame4 = nullptr;          // "Exfiltration" (hidden)
    QGroupBox* Frame1 = nullptr;          // "Pipe Lengths" (hidden)
    QGroupBox* SSFrame1 = nullptr;        // node and reach status (hidden)
    QGroupBox* Frame6 = nullptr;          // "Reports"
    QFrame* SSPanel4 = nullptr;           // holds the two Option3D5 choices
    QFrame* SSPanel3 = nullptr;           // run progress panel (hidden until a run)
    forms::ControlArray<QFrame> SSPanel2; // 0 pass gauge panel, 1 HGL difference gauge panel
    QFrame* Frame3D1 = nullptr;           // sizing options (hidden)
    QFrame* Panel3D3 = nullptr;           // "Node Top to HGL Clearence:"
    QFrame* Panel3D4 = nullptr;           // "Method:"

    // Options.
    forms::ControlArray<QRadioButton> SSOption1;   // 0 computed Tc, 1 fixed Tc
    forms::TextBox* Text5 = nullptr;               // fixed Tc (minutes)
    forms::ControlArray<QLabel> Label5;            // 0 "(minutes)", 1 iterations, 2 tolerance, 3 min. physical velocity
    QCheckBox* Check3D6 = nullptr;                 // minimum velocity for travel times
    forms::TextBox* Text4 = nullptr;               // that velocity (project units)
    QCheckBox* Check3D2 = nullptr;                 // exit loss
    QCheckBox* Check3D1 = nullptr;                 // junction losses
    forms::ControlArray<QRadioButton> Option3D5;   // 0 downstream pipe, 1 upstream pipe of highest energy
    forms::ControlArray<QRadioButton> SSOption2;   // 0 adjust HGL up to the crown, 1 downstream HGL only
    forms::TextBox* Text3 = nullptr;               // pass limit
    forms::ControlArray<QPushButton> Command1;     // pass limit presets
    forms::TextBox* Text6 = nullptr;               // maximum HGL difference
    forms::ControlArray<QPushButton> Command2;     // tolerance presets
    QCheckBox* SSCheck1 = nullptr;                 // deep well
    QCheckBox* SSCheck2 = nullptr;                 // French drain
    QCheckBox* SSCheck3 = nullptr;                 // no negative total flow
    forms::ControlArray<QRadioButton> Option3D7;   // 0 center-to-center lengths, 1 quantity lengths
    forms::TextBox* Text7 = nullptr;               // minimum physical velocity
    forms::ControlArray<QCheckBox> SSCheck4;       // node and reach status (hidden)
    QCheckBox* Check3D3 = nullptr;                 // HGL clearance warning (hidden)
    QCheckBox* Check3D4 = nullptr;                 // inlet capacity warning (hidden)
    QLabel* Label3 = nullptr;                      // "Number of Passes Through System (3 min)"
    forms::ControlArray<QRadioButton> Option3D3;   // "Metric / English", "Metric" (metric projects only)

    // Sizing options (hidden frame).
    QLabel* Label1 = nullptr;                      // "Min. Clearence"
    forms::TextBox* Text1 = nullptr;               // minimum clearance
    QRadioButton* Option3D4 = nullptr;             // "All Pipes Flowing Full"
    QRadioButton* Option3D1 = nullptr;             // "All Pipes Flowing Full (fixed min. velocity)"
    QRadioButton* Option3D2 = nullptr;             // "Full and Parial Flow"
    QLabel* Label2 = nullptr;                      // "Minimum Velocity (ft/s)" / "(m/s)"
    forms::TextBox* Text2 = nullptr;               // fixed minimum velocity of the sizing method
    QCheckBox* Check3D5 = nullptr;                 // "Maintain Max Flow (Q) Downstream"

    // Messages page.
    QListWidget* List2 = nullptr;
    QPushButton* Command3D4 = nullptr;             // "Print"

    // Profile page.
    picture::PictureBox* Picture1 = nullptr;
    forms::ComboBox* Combo1 = nullptr;             // start nodes
    QPushButton* Command3D10 = nullptr;            // "Refresh"
    forms::ControlArray<ClickLabel> Label4;        // 0 downstream node, 1..4 upstream nodes
    forms::ControlArray<QRadioButton> Option1;     // 0 "English Units", 1 "Metric Units"

    // Right-hand column.
    QPushButton* Command3D7 = nullptr;             // "Verify Data"
    forms::ControlArray<QPushButton> Command3D1;   // 0 "FULL", 1 "Compute"
    QPushButton* Command3D3 = nullptr;             // "Storm Tabs"
    QPushButton* SSCommand1 = nullptr;             // "Print Order"
    forms::ControlArray<QRadioButton> Option3D6;   // 0 "English", 1 "Metric"
    QPushButton* Command3D2 = nullptr;             // "Close"

    // Progress panel.
    forms::ControlArray<Gauge> Gauge1;             // 0 passes, 1 HGL difference
    forms::ControlArray<QLabel> Label10;           // "Pass", "HGL dif"
    forms::ControlArray<QLabel> Label6;            // gauge scale labels 0..9
    QLabel* Label7 = nullptr;                      // pass reached
    QLabel* Label8 = nullptr;                      // last HGL difference

    // Load, layout, settings (CALCHYD2.cpp, CALCHYD2_options.cpp).
    void Form_Load();
    void Form_Resize();
    // The layout rules for an outer size of W x H twips.
    void apply_layout(double W, double H);
    void LOAD_CALCHYD2_SETUP();
    void OPEN_CALCHYD2_SETUP_RECORD();

    // Option handlers (CALCHYD2_options.cpp). Value: -1 true, 0 false.
    void Check3D1_Click(int Value);
    void Check3D2_Click(int Value);
    void Check3D6_Click(int Value);
    void Option3D5_Click(int Index, int Value);
    void SSOption1_Click(int Index, int Value);
    void SSOption2_Click(int Index, int Value);
    void Option3D7_Click(int Index, int Value);
    void SSCheck1_Click(int Value);
    void SSCheck2_Click(int Value);
    void SSCheck3_Click(int Value);
    void Text3_Change();
    void Text4_Change();
    void Text5_Change();
    void Text6_Change();
    void Text1_LostFocus();
    void Command1_Click(int Index);
    void Command2_Click(int Index);
    void Command3D7_Click();   // Verify Data
    void Command3D2_Click();   // Close
    void SSCommand1_Click();   // Print Order

    // Runs (CALCHYD2_run.cpp).
    void Command3D1_Click(int Index);
    // How the last run ended (completed, a data stop, failed); completed before any run.
    RunResult last_run_result() const { return last_run_; }

    // Reports (CALCHYD2_reports.cpp).
    void Command3D3_Click();   // Storm Tabs
    void Command3D4_Click();   // Print the messages

    // Profile (CALCHYD2_profile.cpp).
    void FILL_PROFILE_NODES();
    void DRAW_HGL_PROFILE(const std::string& START_NODE);
    void Combo1_Click();
    void Command3D10_Click();
    void Label4_Click(int Index);

    // The network of the last run (the profile reads it).
    NodalArray& nodal() { return nodal_; }

    // The window's report control (the storm tabulation report).
    report::ReportControl CrystalReport1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_controls();
    void connect_handlers();
    // Stores one slot of the settings record (edit, set, update on record 7).
    void store_setting(const std::string& slot, const jet::Value& value);
    // Reads one slot of record 7 where the cursor stands.
    jet::Value setting(const std::string& slot);
    void apply_results_colours();
    bool travel_time_velocity(float& fps);
    void draw_profile_of(const NODAL_RECORD* record);
    void place_units_choice();
    // Draws the profile shown again for the picture's new size (nothing when none is shown).
    void redraw_profile();
public:
    // Another system became the current one: the messages, the profile list and the picture of the
    // previous system's run are cleared, and the caption names no system.
    void clear_results();
    // The system whose results the window shows ("" when none).
    const std::string& results_system() const { return results_system_; }
private:

    NodalArray nodal_;
    std::unique_ptr<RunReporter> reporter_;
    RunResult last_run_ = RunResult::completed;
    bool storing_units_default_ = false;   // the load's unit default for Text4 is not stored
    bool running_ = false;                 // a run is in progress
    std::string profile_node_;             // the start node of the profile drawn; "" when none is
    std::string results_system_;           // the system of the messages and profile shown
    double outer_width_ = 8235;            // the size the load gives the window (twips)
    double outer_height_ = 6000;
};

// The window's reporter of a run (status, progress, Messages lines, message boxes, pointer) and
// pass display (gauges, scale labels, the pass limit notice).
std::unique_ptr<RunReporter> make_CALCHYD2_reporter(CALCHYD2& window);

// Puts the hydraulics window, the print-order window and the verification list into the main
// window's hooks (their menu commands and tool button are enabled from then on).
void register_hydraulics_window();

}  // namespace pz
