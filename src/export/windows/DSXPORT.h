// The exporter window "Drainage Structure Data Exporter": a modal, sizable window in which the user
// picks "<ALL>" or one system, types or browses for the export file, runs Export (the structure data
// export run, export_engine.h) and reads the listing of what was written. Its four hidden data
// controls are bound to the open project when it opens. Sizes and positions are in twips.
#pragma once

#include "export/engine/export_engine.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace pz::exchange {

class DSXPORT : public QDialog, public forms::SingleInstance<DSXPORT> {
public:
    DSXPORT();

    // Controls.
    forms::ControlArray<QLabel> Label1;   // 0 "System to be Exported", 1 "Export filename and path "
    forms::ComboBox* Combo1 = nullptr;    // "<ALL>" or a system name, editable
    forms::TextBox* Text5 = nullptr;      // export file name and path
    QPushButton* Command3 = nullptr;      // "Browse"
    QPushButton* Command1 = nullptr;      // "Export"
    QPushButton* Command2 = nullptr;      // "Close"
    QListWidget* List1 = nullptr;         // listing of the last run
    forms::CommonDialog CommonDialog1;    // the Browse dialog
    ExportCursors cursors;                // Data16, Data51, Data51A, Data52

    // Event handlers.
    void Form_Load();
    void Form_Resize();
    void Command1_Click();   // Export
    void Command2_Click();   // Close
    void Command3_Click();   // Browse

    // The result of the last Export.
    const ExportResult& last_result() const { return last_result_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ExportResult last_result_;
};

// Puts the window into the main window's "Export Drainage Structure Data" command.
void register_DSXPORT();

}  // namespace pz::exchange
