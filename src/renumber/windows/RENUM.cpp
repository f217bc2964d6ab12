#include "renumber/windows/RENUM.h"

#include "diagram/windows/Diagi.h"
#include "editor/windows/EDIT_NR.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/list_box.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/services.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/grid/plain_grid.h"
#include "platform/jet/errors.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "renumber/windows/renumfil.h"
#include "renumber/windows/renumsrt.h"
#include "renumber/engine/run.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/hooks.h"
#include "shell/windows/shell_globals.h"
#include "shell/windows/window_reporter.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

namespace pz::renumber {

namespace {

// The pages' controls sit below the tab strip: page coordinates are the window's less this.
constexpr double PAGE_TOP = 420;

const char* const HEADERS[9] = {"Line", "System", "Type", "Node", "Baseline", "Station", "Offset", "New Node #", "New Reach #"};
const int WIDTHS[9] = {750, 1000, 1000, 1000, 1000, 1000, 1000, 1500, 1500};

QPushButton* button(QWidget* parent, const char* name, const char* text, double l, double t, double w, double h) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    forms::set_twips_geometry(*b, l, t, w, h);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* text, double l, double t, double w, double h) {
    auto* lbl = new QLabel(QString::fromUtf8(text), parent);
    forms::set_twips_geometry(*lbl, l, t, w, h);
    return lbl;
}

void selected_colour(QLabel& l) {
    QPalette p = l.palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    l.setPalette(p);
}

std::string caption(const QLabel* l) { return l->text().toStdString(); }

// The longest lines a message box lists before it says how many more there are.
constexpr std::size_t MESSAGE_LINES = 10;

}  // namespace

std::string listed_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < MESSAGE_LINES; ++i) text += "\n" + lines[i];
    if (lines.size() > MESSAGE_LINES) text += "\n... and " + std::to_string(lines.size() - MESSAGE_LINES) + " more.";
    return text;
}

RENUM::RENUM() {
    setObjectName("RENUM");
    setWindowTitle(QStringLiteral("System Node/Reach Renumber"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    forms::apply_layout_font(*this);
    setFixedSize(forms::twips_size(10650, 5715));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);

    SSIndexTab1 = new QTabWidget(this);
    forms::set_twips_geometry(*SSIndexTab1, 0, 0, 10635, 5715);
    auto* all_nodes = new QWidget;
    auto* results = new QWidget;
    SSIndexTab1->addTab(all_nodes, QStringLiteral("All Nodes"));
    SSIndexTab1->addTab(results, QStringLiteral("Results"));

    Command2 = button(all_nodes, "Command2", "Step 1: Sort Nodes", 180, 720 - PAGE_TOP, 1635, 315);
    Command1 = button(all_nodes, "Command1", "Step 2: Fill Columns with New Node && Reach #'s", 1920, 720 - PAGE_TOP, 3735, 315);
    Command7 = button(all_nodes, "Command7", "Step 3: Check for Duplicates Node #'s", 5760, 720 - PAGE_TOP, 3015, 315);
    Command5 = button(all_nodes, "Command5", "Step 4: Renumber", 8880, 720 - PAGE_TOP, 1575, 315);
    SSPanel1 = new QFrame(all_nodes);
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Sunken);
    forms::set_twips_geometry(*SSPanel1, 180, 1140 - PAGE_TOP, 10275, 3975);
    Grid1 = new grid::PlainGrid(SSPanel1);
    Grid1->setObjectName("Grid1");
    forms::set_twips_geometry(*Grid1, 15, 15, 10245, 3945);
    Grid1->set_Cols(9);
    Grid1->set_Rows(2);
    Grid1->set_fixed(1, 0);
    Label6.add(0, label(all_nodes, "Total Rows:", 240, 5280 - PAGE_TOP, 1035, 195));
    Label3 = label(all_nodes, "", 1200, 5280 - PAGE_TOP, 1035, 195);
    selected_colour(*Label3);
    Label6.add(1, label(all_nodes, "Current Row:", 2040, 5280 - PAGE_TOP, 1035, 195));
    Label7 = label(all_nodes, "0", 3060, 5280 - PAGE_TOP, 1215, 195);
    selected_colour(*Label7);
    Command6 = button(all_nodes, "Command6", "Cancel", 9480, 5220 - PAGE_TOP, 975, 315);

    List7 = new QListWidget(results);
    List7->setObjectName("List7");
    List7->setFont(forms::fixed_font());
    QPalette teal = List7->palette();
    teal.setColor(QPalette::Base, QColor(0, 128, 128));
    teal.setColor(QPalette::Text, QColor(255, 255, 255));
    List7->setPalette(teal);
    forms::set_twips_geometry(*List7, 420, 840 - PAGE_TOP, 8475, 4350);

    Frame1 = new QGroupBox(QStringLiteral("Do Not Delete"), this);
    forms::set_twips_geometry(*Frame1, 240, 5760, 7035, 1335);
    for (int k = 1; k <= 3; ++k) {
        SORT_COL.add(k, label(Frame1, "SORT_COL", 120 + (k - 1) * 1100, 240, 1000, 195));
        ASCC.add(k, label(Frame1, "ASC", 120 + (k - 1) * 1100, 480, 1000, 195));
    }
    Label8 = label(Frame1, "Label8", 3500, 240, 900, 195);
    Label9 = label(Frame1, "Label9", 3500, 480, 900, 195);
    Label10 = label(Frame1, "Label10", 4500, 240, 900, 195);
    Label11 = label(Frame1, "Label11", 4500, 480, 900, 195);
    Label12 = label(Frame1, "Label12", 4500, 720, 900, 195);
    // The hand-over labels keep their texts for the dialogs and the steps; the user never sees them,
    // also when the window is made larger than its fixed size.
    Frame1->hide();

    build_flow_order_panel();

    forms::on(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    forms::on(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    forms::on(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    forms::on(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    forms::on(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    QObject::connect(Grid1, &grid::PlainGrid::KeyPress, this,
                     [this](int key) { forms::run_event([this, key] { Grid1_KeyPress(key); }); });
    forms::on(Grid1, &grid::PlainGrid::RowColChange, this, [this] { Grid1_RowColChange(); });

    setTabOrder(Command2, Command1);
    setTabOrder(Command1, Command7);
    setTabOrder(Command7, Command5);
    setTabOrder(Command5, Command6);
    Command2->setFocus();
}

void RENUM::show_window() {
    RENUM& window = instance();
    if (!window.Form_Load()) {
        unload();
        throw RenumClosedWhileLoading();
    }
    forms::services().dialogs().run(window);
    unload();
}

bool RENUM::Form_Load() {
    forms::set_mouse_pointer(forms::MousePointer::Hourglass);
    forms::centre_in_view(*this);
    MDIForm1& main = MDIForm1::instance();
    try {
        // The editor's pending edits are written first: writing one may redraw the diagram.
        if (EDIT_NR_LOADED) EDIT_NR_UPDATE_PENDING_RECORDS();
        if (DIAGRAM_WINDOW_LOADED) {
            Diagi::unload();
            DIAGRAM_WINDOW_LOADED = false;
        }
        if (EDIT_NR_LOADED) {
            EDIT_NR::unload();
            EDIT_NR_LOADED = false;
        }
        ProjectCursors& c = main.cursors();
        c.Data51.set_record_source(jet::Source::table("NODE"));
        c.Data51.refresh();
        c.Data52.set_record_source(jet::Source::table("REACH"));
        c.Data52.refresh();
        c.Data16.set_record_source(jet::Source::table("T16"));
        c.Data16.refresh();

        for (int col = 0; col < 9; ++col) {
            Grid1->set_text(0, col, HEADERS[col]);
            Grid1->set_ColWidth(col, WIDTHS[col]);
        }
        rows = list_renumber_table(c);
        Grid1->set_Rows(static_cast<int>(std::max<std::size_t>(rows.size(), 1) + 1));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const RenumberRow& r = rows[i];
            const int row = static_cast<int>(i) + 1;
            const std::string cells[7] = {std::to_string(r.RENUM_LINE), r.RENUM_SYSTEM, r.RENUM_TYPE, r.RENUM_NODE,
                                          r.RENUM_BASELINE, r.RENUM_STATION, r.RENUM_OFFSET};
            for (int col = 0; col < 7; ++col) Grid1->set_text(row, col, cells[col]);
        }
        if (!rows.empty()) {
            Grid1->set_Row(static_cast<int>(rows.size()));
            Grid1->set_Col(6);
        }
    } catch (const jet::JetError& e) {
        forms::Beep();
        if (e.number() == 3021)
            forms::MsgBox("No records found. Renumber window will be closed.");
        else
            forms::MsgBox("Error: " + vb::Str(e.number()) + " " + e.what() + "\nRenumber window will be closed.");
        return false;
    } catch (const std::exception& e) {
        forms::Beep();
        forms::MsgBox(std::string("Error: ") + e.what() + "\nRenumber window will be closed.");
        return false;
    }
    forms::set_mouse_pointer(forms::MousePointer::Default);
    Label3->setText(QString::fromStdString(vb::Str(static_cast<long long>(rows.size()))));
    return true;
}

long RENUM::row_count() const {
    const double n = vb::Val(caption(Label3));
    return n < 0 ? 0 : static_cast<long>(n);
}

void RENUM::LOAD_RENUM_TABLE_INTO_ARRAY() {
    const long n = std::min<long>(row_count(), Grid1->Rows() - 1);
    rows.assign(static_cast<std::size_t>(std::max<long>(n, 0)), RenumberRow{});
    for (long i = 1; i <= n; ++i) {
        RenumberRow& r = rows[static_cast<std::size_t>(i) - 1];
        const int row = static_cast<int>(i);
        r.RENUM_LINE = static_cast<long long>(std::floor(vb::Val(Grid1->text(row, 0))));
        r.RENUM_SYSTEM = Grid1->text(row, 1);
        r.RENUM_TYPE = Grid1->text(row, 2);
        r.RENUM_NODE = Grid1->text(row, 3);
        r.RENUM_BASELINE = Grid1->text(row, 4);
        r.RENUM_STATION = Grid1->text(row, 5);
        r.RENUM_OFFSET = Grid1->text(row, 6);
        r.RENUM_NEW_NODE = Grid1->text(row, 7);
        r.RENUM_NEW_REACH = Grid1->text(row, 8);
    }
}

void RENUM::LOAD_RENUM_ARRAY_INTO_TABLE() {
    for (std::size_t i = 0; i < rows.size() && static_cast<int>(i) + 1 < Grid1->Rows(); ++i) {
        const RenumberRow& r = rows[i];
        const int row = static_cast<int>(i) + 1;
        const std::string cells[9] = {vb::Str(r.RENUM_LINE), r.RENUM_SYSTEM, r.RENUM_TYPE, r.RENUM_NODE, r.RENUM_BASELINE,
                                      r.RENUM_STATION, r.RENUM_OFFSET, r.RENUM_NEW_NODE, r.RENUM_NEW_REACH};
        for (int col = 0; col < 9; ++col) Grid1->set_text(row, col, cells[col]);
    }
    if (!rows.empty()) {
        Grid1->set_Row(static_cast<int>(rows.size()));
        Grid1->set_Col(8);
    }
}

void RENUM::Grid1_KeyPress(int KeyAscii) {
    const int col = Grid1->Col();
    if (col >= 1 && col <= 6) return;
    std::string text = Grid1->Text();
    if (KeyAscii >= 0 && KeyAscii <= 12) {
        if (!text.empty()) Grid1->set_Text(vb::Left(text, vb::Len(text) - 1));
    } else if (KeyAscii == 13) {
        if (Grid1->Row() < Grid1->Rows() - 1) Grid1->set_Row(Grid1->Row() + 1);
    } else if (KeyAscii >= 32 && KeyAscii <= 125) {
        Grid1->set_Text(text + static_cast<char>(KeyAscii));
    }
}

void RENUM::Grid1_RowColChange() { Label7->setText(QString::number(Grid1->Row())); }

void RENUM::Command2_Click() {
    forms::show_modal<renumsrt>();
    forms::set_mouse_pointer(forms::MousePointer::Default);
    if (caption(SORT_COL[1]).empty()) return;
    LOAD_RENUM_TABLE_INTO_ARRAY();
    SortKey keys[3];
    for (int k = 1; k <= 3; ++k)
        keys[k - 1] = SortKey{static_cast<long>(vb::Val(caption(SORT_COL[k]))), caption(ASCC[k]) == "TRUE"};
    SORT_RENUM_ARRAY(rows, keys[0], keys[1], keys[2]);
    LOAD_RENUM_ARRAY_INTO_TABLE();
}

void RENUM::Command1_Click() {
    forms::show_modal<renumfil>();
    forms::set_mouse_pointer(forms::MousePointer::Default);
    const double current = vb::Val(caption(Label7));
    if (caption(Label8).empty()) return;
    LOAD_RENUM_TABLE_INTO_ARRAY();
    fill_renumber_table(rows, {caption(Label8), caption(Label9), caption(Label10), caption(Label11), caption(Label12)},
                        current);
    LOAD_RENUM_ARRAY_INTO_TABLE();
}

void RENUM::Command7_Click() {
    DUPLICATE_CHECK_PASSED = false;
    LOAD_RENUM_TABLE_INTO_ARRAY();
    const DuplicateReport report = duplicate_check(rows);
    List7->clear();
    for (const std::string& line : report.lines) List7->addItem(QString::fromStdString(line));
    DUPLICATE_CHECK_PASSED = report.passed;
    SSIndexTab1->setCurrentIndex(1);
}

void RENUM::Command5_Click() {
    // After a flow-order name conflict the node and reach cursors hold one system only.
    ProjectCursors& c = MDIForm1::instance().cursors();
    c.Data51.set_record_source(jet::Source::table("NODE"));
    c.Data51.refresh();
    c.Data52.set_record_source(jet::Source::table("REACH"));
    c.Data52.refresh();
    Command7_Click();
    if (DUPLICATE_CHECK_PASSED) {
        renumbering_routine();
        return;
    }
    forms::Beep();
    forms::MsgBox("Duplicate Node numbers not allowed. Renumbering will not be performed.", forms::Buttons::OkOnly,
                  forms::Icon::Exclamation, "DUPLICATE NODES");
}

void RENUM::renumbering_routine() {
    const forms::Answer answer =
        forms::MsgBox("This will changes Node names and Reach names.\nProceed with node and reach renumbering.",
                      forms::Buttons::YesNo, forms::Icon::Question, "NODE AND REACH RENUMBERING", 2);
    if (answer != forms::Answer::Yes) return;
    forms::set_mouse_pointer(forms::MousePointer::Hourglass);
    WindowReporter reporter;
    const RenameOutcome outcome = renumbering_run(MDIForm1::instance().cursors().db, rows, reporter);
    forms::set_mouse_pointer(forms::MousePointer::Default);
    switch (outcome.result) {
        case RenumberResult::completed:
            if (outcome.skipped.empty()) {
                forms::MsgBox("Renumbering complete.", forms::Buttons::OkOnly, forms::Icon::Exclamation, "RENUMBER");
            } else {
                forms::MsgBox("Renumbering done. These new names found nothing to rename and were not applied:" +
                                  listed_lines(outcome.skipped),
                              forms::Buttons::OkOnly, forms::Icon::Exclamation, "RENUMBER");
            }
            done(QDialog::Accepted);
            break;
        case RenumberResult::refused:
            List7->clear();
            for (const std::string& line : outcome.refusals) List7->addItem(QString::fromStdString(line));
            SSIndexTab1->setCurrentIndex(1);
            forms::Beep();
            forms::MsgBox("Renumbering will not be performed; no name was changed:" + listed_lines(outcome.refusals),
                          forms::Buttons::OkOnly, forms::Icon::Exclamation, "RENUMBER");
            break;
        case RenumberResult::failed:
            forms::Beep();
            forms::MsgBox("Renumbering failed; the project is as it was before.\n" + outcome.error, forms::Buttons::OkOnly,
                          forms::Icon::Critical, "RENUMBER");
            break;
    }
}

void RENUM::Command6_Click() { reject(); }

void register_RENUM() {
    shell_hooks().show_RENUM = [] { RENUM::show_window(); };
}

}  // namespace pz::renumber
