// The cost window "COMPUTE SYSTEM COST": a modeless child of the main window where the engineer
// prices the current system. Three check boxes choose the blocks of the listing (details,
// sub-totals, grand totals); Compute runs compute_system_cost and fills List2; Print prints the list
// page by page between the shared page header and footer. The list takes the result colours of the
// project record T0 (teal and white when they are Null, which are then stored). Sizes and positions
// are in twips.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"

#include <QWidget>

#include <string>

class QCheckBox;
class QFrame;
class QListWidget;
class QPushButton;

namespace pz::flowline_cost {

class CALCCOST : public QWidget, public forms::SingleInstance<CALCCOST> {
    Q_OBJECT
public:
    CALCCOST();
    ~CALCCOST() override;   // Form_Unload

    // Shows the window as a child of the main window, loading it first when needed.
    static void show_window();

    // Controls.
    QFrame* Panel3D2 = nullptr;                  // holds the check boxes
    forms::ControlArray<QCheckBox> Check3D1;     // 0 details, 1 sub-totals, 2 grand totals
    QPushButton* Command3D12 = nullptr;          // "Compute"
    QPushButton* Command3D11 = nullptr;          // "Close"
    QPushButton* Command3D9 = nullptr;           // "Print"
    QFrame* Panel3D1 = nullptr;                  // holds the listing
    QListWidget* List2 = nullptr;                // the cost listing

    // Event handlers.
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void Command3D11_Click();
    void Command3D12_Click();
    void Command3D9_Click();

    // The system the list was computed for; empty before the first Compute.
    const std::string& listed_system() const { return listed_system_; }
    // Another system became the current one: the listing of the previous one is cleared.
    void clear_listing();
    // The title Print gives the pages.
    std::string print_title() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The window's width (twips) that shows lines of `characters` whole in the list beside its
    // vertical scroll bar (the detail lines end in the Total column), never less than its design
    // width; fit_list_width widens the window to it when it is narrower.
    double window_width_for(int characters) const;
    void fit_list_width(int characters);

    std::string listed_system_;
};

}  // namespace pz::flowline_cost
