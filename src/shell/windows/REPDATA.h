// The Report Data window ("Report Data"): the template path, the two data files and the selection
// formula a report command is about to use. Only the template path can be edited; "Continue..."
// stores it, trimmed, in REPORT_FILE_OVERRIDE and closes the window. Closing it any other way
// leaves REPORT_FILE_OVERRIDE as it was. Modal, 7815 x 2835 twips, centred across and a third of
// the way down the screen.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace pz {

// The template path as it stood in the Report Data window when "Continue..." was last pressed,
// trimmed; empty until then. Written only by REPDATA. The report commands of the hydraulics
// window and the user storm table window take their template from it; a path there is only ever
// read as a report template.
extern std::string REPORT_FILE_OVERRIDE;

class REPDATA : public QDialog, public forms::SingleInstance<REPDATA> {
public:
    REPDATA();

    forms::ControlArray<QLabel> Label1;            // "Report File", "DB Filename 1", "DB Filename 2", "Selection Formula"
    forms::ControlArray<forms::TextBox> Text1;     // 0 template path (editable), 1..3 shown only
    QPushButton* Command3D1 = nullptr;             // "Continue..."

    void Form_Load();
    void Command3D1_Click();

    // Shows the window (created on first use, so a caller fills Text1 first) modally through the
    // dialog runner and unloads it. True when it was closed by "Continue...".
    static bool show_and_wait();

    bool continued() const { return continued_; }

private:
    bool continued_ = false;
};

}  // namespace pz
