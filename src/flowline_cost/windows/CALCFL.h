// The flow line window "Set Flow Lines": a modeless child of the main window where the engineer sets
// the options of the flow-line run for the current system (minimum slope from a velocity or fixed,
// matching of flow lines or crown lines, small pipes excepted from matching, decimal places),
// computes, and prints the report. Compute converts the options to feet and feet per second and
// runs the ditch ends and the flow-line run (set_flow_lines) in one transaction; the report, or the
// notice of a stop, fills List2. Nothing is stored: every opening starts from the defaults of the
// project's units. Sizes and positions are in twips.
#pragma once

#include "flowline_cost/engine/flowline.h"
#include "hydraulics/engine/nodal_record.h"
#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"

#include <QWidget>

#include <string>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace forms {
class SpinButton;
}

namespace pz::flowline_cost {

class CALCFL : public QWidget, public forms::SingleInstance<CALCFL> {
    Q_OBJECT
public:
    CALCFL();
    ~CALCFL() override;   // Form_Unload

    // Shows the window as a child of the main window, loading it first when needed.
    static void show_window();

    // Controls.
    QGroupBox* SSPanel1 = nullptr;                     // "Pipe Slope"
    forms::ControlArray<QRadioButton> SSOption1;       // 0 slope from velocity, 1 fixed slope
    forms::TextBox* Text3 = nullptr;                   // minimum velocity (ft/s or m/s)
    QLabel* Label2 = nullptr;                          // its unit
    forms::TextBox* Text1 = nullptr;                   // fixed minimum slope (%)
    QLabel* Label3 = nullptr;                          // "%"
    QGroupBox* SSPanel2 = nullptr;                     // "Match"
    forms::ControlArray<QRadioButton> Option3D1;       // 0 "Flow Lines", 1 "Crown Lines"
    QCheckBox* SSCheck1 = nullptr;                     // small pipes excepted from matching
    forms::TextBox* Text4 = nullptr;                   // diameter threshold (in or mm)
    QLabel* Label4 = nullptr;                          // its unit
    forms::ControlArray<QLabel> Label5;                // "Round flow line elevations to", "decimal places"
    forms::TextBox* Text5 = nullptr;                   // decimal places, 0 to 6
    forms::SpinButton* SpinButton1 = nullptr;
    QPushButton* Command3D12 = nullptr;                // "Compute"
    QPushButton* Command3D9 = nullptr;                 // "Print"
    QPushButton* Command3D11 = nullptr;                // "Close"
    QFrame* Panel3D3 = nullptr;                        // holds the report list
    QListWidget* List2 = nullptr;                      // the run's report

    // Event handlers.
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void Command3D11_Click();
    void SSOption1_Click(int Index);
    void SSCheck1_Click();
    void SpinButton1_SpinDown();
    void SpinButton1_SpinUp();
    void Text1_LostFocus();
    void Command3D12_Click();
    void Command3D9_Click();

    // The run's arguments as the controls give them, converted to feet and feet per second, for
    // `system`. The decimal places are limited to 0..6, and a limited value is written back to Text5.
    FlowlineArguments read_arguments(const std::string& system);
    // The system the list was computed for; empty before the first Compute.
    const std::string& listed_system() const { return listed_system_; }
    // Another system became the current one: the listing of the previous one is cleared.
    void clear_listing();
    // The title Print gives the pages.
    std::string print_title() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NodalArray nodal_;
    std::string listed_system_;
};

}  // namespace pz::flowline_cost
