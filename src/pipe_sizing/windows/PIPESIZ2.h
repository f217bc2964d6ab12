// The pipe sizing window "Calculate Pipe Sizes": a modeless child of the main window from which
// the engineer sizes the pipes of the current system. It offers the pipe group, the travel-time
// method with its minimum velocity, the sizing constraint (maximum velocity or maximum slope of the
// grade line) and the verification; Compute runs CALC_PIPE_SIZES (caller 2) and shows the listing,
// which Print prints between the page header and footer. Nothing chosen here is saved: every
// opening starts from the defaults. Sizes and positions are in twips.
#pragma once

#include "hydraulics/engine/nodal_record.h"
#include "pipe_sizing/engine/candidates.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace pz {

class VerificationList;

class PIPESIZ2 : public QWidget, public forms::SingleInstance<PIPESIZ2> {
    Q_OBJECT
public:
    PIPESIZ2();
    ~PIPESIZ2() override;   // Form_Unload

    // Where the verification asked for by Check3D1 lists its findings (the verification result
    // window registers itself here); without one the findings are not shown.
    static std::function<VerificationList*()>& verification_list();

    // Controls.
    QFrame* Panel3D5 = nullptr;          // "Method:"
    QRadioButton* Option3D4 = nullptr;   // "All Pipes Flowing Full"
    QRadioButton* Option3D5 = nullptr;   // "All Pipes Flowing Full (fixed min. velocity)"
    QLabel* Label1 = nullptr;            // "Min. Velocity (ft/s)" / "(m/s)"
    forms::TextBox* Text2 = nullptr;     // minimum velocity, project units
    QFrame* Panel3D2 = nullptr;
    QLabel* Label6 = nullptr;            // "Use Pipes from Group"
    forms::ComboBox* Combo1 = nullptr;   // pipe groups
    QFrame* Panel3D1 = nullptr;          // "Constraints:"
    QRadioButton* Option3D1 = nullptr;   // "Max. Velocity (ft/s)" / "(m/s)"
    forms::TextBox* Text1 = nullptr;     // maximum velocity, project units
    QRadioButton* Option3D2 = nullptr;   // "Maximum HGL Slope %:"
    forms::TextBox* Text3 = nullptr;     // maximum slope of the grade line (%)
    QRadioButton* Option3D3 = nullptr;   // "Variable HGL Slope %" (never enabled)
    QCheckBox* Check3D1 = nullptr;       // "Verify Node && Reach Data"
    QWidget* Spin1 = nullptr;            // spin button: up toggles the panels, down the list
    QToolButton* Spin1_up = nullptr;
    QToolButton* Spin1_down = nullptr;
    QPushButton* Command3D12 = nullptr;  // "Compute"
    QPushButton* Command3D9 = nullptr;   // "Print"
    QPushButton* Command3D11 = nullptr;  // "Close"
    QListWidget* List2 = nullptr;        // the run's listing

    // Window state.
    bool INPUT_PANELS_SHOWN = true;
    bool RESULTS_LIST_SHOWN = false;
    double Width = 0;    // the window's size (twips)
    double Height = 0;

    // Event handlers.
    void Form_Load();
    void Option3D4_Click();
    void Option3D5_Click();
    void Option3D1_Click();
    void Option3D2_Click();
    void Text1_LostFocus();
    void Text2_LostFocus();
    void Text3_LostFocus();
    void Spin1_SpinUp();
    void Spin1_SpinDown();
    void Command3D12_Click();   // Compute
    void Command3D9_Click();    // Print
    void Command3D11_Click();   // Close

    // Shows the window as a child of the main window, centred in it.
    static void show_window();

private:
    void SHOW_PIPESIZ2_RESULTS();
    void set_window_size(double width, double height);

    NodalArray nodal_;
    pipe_sizing::PipeCandidates candidates_;
};

// Fills the main window's pipe sizing command (its hook), which is enabled from then on.
void register_PIPESIZ2();

}  // namespace pz
