// The import wizard "Import Storm Sewer System": five pages stacked in one modal window. Page 0
// loads the file and previews its lines, page 1 chooses the delimiter, page 2 the rows, page 3
// each import column's destination (with the stored column set-ups of T177), page 4 the
// destination system and the import run. "Next >" does the work of the page it leaves.
//
// The engines do the work: import/engine/import_file_engine.h (file, split, listing),
// import/engine/import_setup_engine.h (T177), import/engine/import_run_engine.h (the run, one transaction).
// show_window() makes T177 when the project lacks it and opens the wizard modally.
#pragma once

#include "import/engine/import_file_engine.h"
#include "import/engine/log_lines.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/control_array.h"
#include "platform/forms/line_list_view.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"
#include "platform/jet/jet.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace forms {
class SpinButton;
}
namespace grid {
class PlainGrid;
}

namespace pz {

class IPORTGPK : public QDialog, public forms::SingleInstance<IPORTGPK> {
public:
    IPORTGPK();
    ~IPORTGPK() override;

    // The menu command: T177 made when missing ("Import Setup Table created."), then the wizard,
    // modally. A failure binding T177 is reported and the wizard does not open.
    static void show_window();

    std::int16_t current_page = 0;
    std::int16_t page_count = 5;
    int column_count = 0;                       // C

    std::array<QFrame*, 5> SSPanel1{};
    forms::ControlArray<QPushButton> Command6;  // 0 Cancel, 1 Finish
    QPushButton* Command4 = nullptr;            // < Back
    QPushButton* Command3 = nullptr;            // Next >
    QFrame* SSPanel5 = nullptr;
    QLabel* Label16 = nullptr;                  // the set-up note
    QTimer* Timer1 = nullptr;
    forms::CommonDialog CommonDialog1;
    jet::DataControl Data177;

    // Page 0.
    QGroupBox* SSFrame2 = nullptr;
    forms::TextBox* Text1 = nullptr;
    QPushButton* Command2 = nullptr;            // Browse
    QPushButton* Command1 = nullptr;            // Load
    QGroupBox* SSFrame3 = nullptr;
    forms::LineListView* List1 = nullptr;
    forms::TextBox* Text3 = nullptr;            // start row
    forms::SpinButton* SpinButton1 = nullptr;
    // Page 1.
    QGroupBox* Frame1 = nullptr;
    forms::ControlArray<QRadioButton> Option2;  // tab, space, semicolon, comma, other
    forms::ControlArray<QRadioButton> Option1;  // character, ASCII value
    forms::TextBox* Text4 = nullptr;
    forms::LineListView* List2 = nullptr;
    // Page 2.
    forms::TextBox* Text6 = nullptr;            // rows to import
    forms::TextBox* Text7 = nullptr;            // row to exclude
    QPushButton* Command7 = nullptr;
    grid::PlainGrid* Grid1 = nullptr;
    // Page 3.
    forms::ComboBox* Combo2 = nullptr;          // set-up selector
    QPushButton* Command11 = nullptr;           // Add
    QPushButton* Command10 = nullptr;           // Delete
    QPushButton* Command13 = nullptr;           // Save setup in '...'
    forms::ControlArray<QLabel> Label10;        // block headings
    forms::ControlArray<QLabel> Label7;         // 1..32 column headings
    forms::ControlArray<forms::ComboBox> Combo1;   // 1..32 destinations
    forms::ControlArray<QPushButton> Command5;  // 1..32 Link
    QLabel* Label8 = nullptr;                   // hidden: the column of the last Link
    // Page 4.
    QGroupBox* SSFrame1 = nullptr;
    forms::ComboBox* Combo3 = nullptr;          // destination system
    QGroupBox* Frame3 = nullptr;
    forms::ControlArray<QRadioButton> Option4;  // nodes, reaches
    forms::ControlArray<QCheckBox> SSCheck1;    // overwrite nodes, reaches
    QGroupBox* Frame2 = nullptr;
    forms::ComboBox* Combo4 = nullptr;          // default structure
    forms::ComboBox* Combo5 = nullptr;          // default pipe
    QPushButton* Command8 = nullptr;            // Import
    QPushButton* Command9 = nullptr;            // Print
    forms::LineListView* List3 = nullptr;       // results: the lines of every import of this wizard

    void Form_Load();
    void show_page();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click(int Index);
    void Command6_Click(int Index);
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command13_Click();
    void Combo1_Click(int Index);
    void Combo2_Click();
    void SpinButton1_SpinDown();
    void SpinButton1_SpinUp();
    void Timer1_Timer();

    // The import grid as the split made it (what Grid1 shows).
    const exchange::ImportGrid& import_grid() const { return *grid_; }

private:
    jet::Database& db();
    bool leave_file_page();
    bool leave_delimiter_page();
    void leave_rows_page();
    void leave_columns_page();
    void fill_grid();
    void show_note(const std::string& setup);
    std::vector<std::string> headings() const;
    std::vector<std::string> destinations() const;
    // False (after the message) when a destination's text is not one of the list's entries.
    bool destinations_known();
    // False (after the message) when the selector's text names no stored set-up.
    bool setup_known();

    std::shared_ptr<const exchange::LoadedFile> loaded_ = std::make_shared<const exchange::LoadedFile>();
    exchange::LineList line_list_;
    std::shared_ptr<const exchange::ImportGrid> grid_ = std::make_shared<const exchange::ImportGrid>();
    std::shared_ptr<exchange::LogLines> results_ = std::make_shared<exchange::LogLines>();   // List3's lines
};

// Gives the main window its "Import Storm Sewer" command.
void register_IPORTGPK();

}  // namespace pz
