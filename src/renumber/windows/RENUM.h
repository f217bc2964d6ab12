// The Renumber window "System Node/Reach Renumber": the renumber table of every outfall and node of
// the project with four steps (sort, fill, duplicate check, renumber), and the flow-order panel,
// which lies right of the window's visible area and is reached through the tab order only. Opened
// modally by the main window's "Renumber Nodes && Reaches"; it closes the diagram window and the
// editor (their pending edits written first) while it is open. Sizes are in twips.
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"
#include "renumber/engine/table_engine.h"

#include <QDialog>

#include <stdexcept>
#include <string>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace forms {
class ListBox;
}
namespace grid {
class PlainGrid;
}

namespace pz::renumber {

// Raised by show_RENUM when the window closed itself while loading (no system, or an error): the
// main window then skips the re-selection of its system.
struct RenumClosedWhileLoading : std::runtime_error {
    RenumClosedWhileLoading() : std::runtime_error("Renumber window closed while loading") {}
};

class RENUM : public QDialog, public forms::SingleInstance<RENUM> {
    Q_OBJECT
public:
    RENUM();

    // Loads the window, runs it modally and unloads it; RenumClosedWhileLoading when it closed
    // itself while loading.
    static void show_window();

    // Form_Load: unloads the diagram and the editor, points the node, reach and system cursors at the
    // whole tables and lists the table. False (after its message) when the window closes itself.
    bool Form_Load();

    // "All Nodes" page.
    QTabWidget* SSIndexTab1 = nullptr;
    QPushButton* Command2 = nullptr;   // "Step 1: Sort Nodes"
    QPushButton* Command1 = nullptr;   // "Step 2: Fill Columns with New Node && Reach #'s"
    QPushButton* Command7 = nullptr;   // "Step 3: Check for Duplicates Node #'s"
    QPushButton* Command5 = nullptr;   // "Step 4: Renumber"
    QPushButton* Command6 = nullptr;   // "Cancel"
    QFrame* SSPanel1 = nullptr;
    grid::PlainGrid* Grid1 = nullptr;  // the renumber table
    forms::ControlArray<QLabel> Label6;   // "Total Rows:", "Current Row:"
    QLabel* Label3 = nullptr;          // the row count, behind a blank
    QLabel* Label7 = nullptr;          // the current row
    QListWidget* List7 = nullptr;      // "Results" page: the duplicate check's report

    // Hand-over labels of the Sort and Fill dialogs, in Frame1 "Do Not Delete" below the client area,
    // hidden.
    QGroupBox* Frame1 = nullptr;
    forms::ControlArray<QLabel> SORT_COL;   // 1..3: the key's column number, "" when cancelled
    forms::ControlArray<QLabel> ASCC;       // 1..3: "TRUE" ascending, "FALSE" descending
    QLabel* Label8 = nullptr;    // fill mode, "" when cancelled
    QLabel* Label9 = nullptr;    // "Plus Next" count
    QLabel* Label10 = nullptr;   // starting number
    QLabel* Label11 = nullptr;   // node prefix
    QLabel* Label12 = nullptr;   // reach prefix

    // Flow-order panel (right of the client area).
    forms::ControlArray<QLabel> Label1;
    QFrame* Panel3D5 = nullptr;
    QListWidget* List4 = nullptr;     // ByPass
    QListWidget* List2 = nullptr;     // New Order ("Nodes")
    QListWidget* List3 = nullptr;     // Reaches
    forms::ListBox* List1 = nullptr;  // Current Order, sorted
    forms::ControlArray<QPushButton> Command3D1;   // 0 Add, 1 Up, 2 Down, 3 Add All, 4 Clear
    QGroupBox* Panel3D6 = nullptr;    // "New Prefixes"
    QLineEdit* Text2 = nullptr;       // node prefix "S-"
    QLineEdit* Text3 = nullptr;       // reach prefix "R-"
    QLineEdit* Text4 = nullptr;       // start number "1"
    QLineEdit* Text5 = nullptr;       // bypass prefix "B-" (not used by the renaming)
    QGroupBox* Panel3D4 = nullptr;    // "Current Prefix"
    QLineEdit* Text1 = nullptr;
    QPushButton* Command3D2 = nullptr;   // "Apply"
    QPushButton* Command3D3 = nullptr;   // "Cancel"

    // The renumber arrays: row i of the table at index i - 1.
    RenumberTable rows;
    bool DUPLICATE_CHECK_PASSED = false;

    void renumbering_routine();
    void LOAD_RENUM_TABLE_INTO_ARRAY();
    void LOAD_RENUM_ARRAY_INTO_TABLE();

    void Grid1_KeyPress(int KeyAscii);
    void Grid1_RowColChange();
    void Command2_Click();
    void Command1_Click();
    void Command7_Click();
    void Command5_Click();
    void Command6_Click();
    void Command3D1_Click(int Index);
    void Command3D2_Click();
    void Command3D3_Click();

    // The row count N as Label3 shows it.
    long row_count() const;

private:
    void add_row(const RenumberRow& row);
    void build_flow_order_panel();
    bool link_lookup(const std::string& system, const std::string& node);
};

void register_RENUM();

// Lines for a message box: the first ten, then how many more there are.
std::string listed_lines(const std::vector<std::string>& lines);

}  // namespace pz::renumber
