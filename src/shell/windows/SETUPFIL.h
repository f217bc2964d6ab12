// The Setup Files window ("Setup Files"): the diagram palette file and the report folder, each
// with a Browse button; Done saves both through WRITE_INI_FILE(REPORT_FILE_PATH, 4), Cancel changes
// nothing. Modal, client area 8100 x 3225 twips.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"

#include <QDialog>

#include <string>

class QGroupBox;
class QLabel;
class QPushButton;

namespace pz {

// The report folder that Done takes from the text of the report field: an empty field becomes
// current_folder; a text ending in "/" stays; a text with a "." among its last four characters
// (a file chosen with Browse) is cut back to its folder, up to and including the last "/" before
// that "." (left as it is when there is no such "/" or the text has four characters or fewer);
// any other text gets a "/" appended. Blanks at both ends are then removed.
std::string report_folder_from_field(const std::string& field, const std::string& current_folder);

class SETUPFIL : public QDialog, public forms::SingleInstance<SETUPFIL> {
    Q_OBJECT
public:
    SETUPFIL();

    forms::ControlArray<QGroupBox> Frame1;
    forms::ControlArray<forms::TextBox> Text1;     // 0 palette file, 1 report folder
    forms::ControlArray<QLabel> Label1;            // examples
    forms::ControlArray<QPushButton> Command2;     // "Browse"
    forms::ControlArray<QPushButton> Command1;     // 0 "Done", 1 "Cancel"
    forms::CommonDialog CMDialog1;

    void Form_Load();
    void Command2_Click(int Index);
    void Command1_Click(int Index);
};

}  // namespace pz
