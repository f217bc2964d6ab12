// The time-intensity tables window TIMEINT ("TIME-INTENSITY EDIT", modal): the user storm tables of
// T85 by location and frequency, one table at a time in a grid whose rows can be added, changed and
// deleted; every row the grid writes joins the table chosen in the two lists. Add creates a table
// (TIMEADD), Delete removes the chosen one, Print runs TIME_INT.RPT through the Report Data window
// (cancelled when that window closes without "Continue..."). A project without tables opens with
// empty, disabled lists and no grid; a row typed while no table is chosen is refused.
#pragma once

#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "platform/jet/jet.h"
#include "platform/report/report_control.h"

#include <QDialog>

#include <memory>
#include <string>

class QFrame;
class QLabel;
class QPushButton;

namespace grid {
class BoundGrid;
}

namespace pz {

class TIMEINT : public QDialog, public forms::SingleInstance<TIMEINT> {
public:
    TIMEINT();   // runs Form_Load
    ~TIMEINT() override;

    QFrame* Panel3D3 = nullptr;
    QPushButton* Command3D7 = nullptr;      // "Add"
    QPushButton* Command3D10 = nullptr;     // "Delete"
    QPushButton* SSCommand1 = nullptr;      // "Print"
    QPushButton* Command3D9 = nullptr;      // "Close"
    forms::ControlArray<QLabel> Label1;     // "Location", "Frequency"
    forms::ComboBox* Combo1 = nullptr;      // locations
    forms::ComboBox* Combo2 = nullptr;      // frequencies of the chosen location
    grid::BoundGrid* TDBGrid1 = nullptr;    // "Time - Intensity Table"
    QLabel* TDBGrid1_Caption = nullptr;
    QPushButton* Command1 = nullptr;        // "Refresh"
    jet::DataControl Data85;
    report::ReportControl CrystalReport1;

    void Form_Load();
    void show_data(const std::string& location, const std::string& frequency);
    void ADD_DATA();
    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();      // Refresh
    void Command3D7_Click();    // Add
    void Command3D10_Click();   // Delete
    void Command3D9_Click();    // Close
    void SSCommand1_Click();    // Print
    void TDBGrid1_BeforeUpdate(bool& cancel);

    bool tables_present() const { return tables_present_; }
    void done(int result) override;

private:
    void present(bool tables);
    void show_source(jet::Source source);

    std::shared_ptr<jet::Database> db_;
    bool tables_present_ = false;
};

}  // namespace pz
