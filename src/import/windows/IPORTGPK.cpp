#include "import/windows/IPORTGPK.h"

#include "database/engine/globals.h"
#include "import/windows/IPORTGP2.h"
#include "import/engine/import_run_engine.h"
#include "import/engine/import_setup_engine.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/input_box.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/spin_button.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/grid/plain_grid.h"
#include "platform/printer/printer.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/hooks.h"
#include "shell/windows/listing_print.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace pz {

namespace {

using namespace exchange;

constexpr const char* CAPTION = "Import Storm Sewer System";
constexpr int RESULT_LINES_PER_PAGE = 61;

QString q(const std::string& s) { return QString::fromStdString(s); }

// A plain message box after a beep: OK only, no icon, the program's title.
void plain(const std::string& text) {
    forms::Beep();
    forms::MsgBox(text);
}

QLabel* label(QWidget* parent, const char* text, double l, double t, double w, double h, bool wrap = false) {
    auto* lb = new QLabel(QString::fromUtf8(text), parent);
    lb->setWordWrap(wrap);
    if (wrap) lb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    forms::set_twips_geometry(*lb, l, t, w, h);
    return lb;
}

QPushButton* button(QWidget* parent, const char* text, double l, double t, double w, double h) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    forms::set_twips_geometry(*b, l, t, w, h);
    return b;
}

QGroupBox* frame(QWidget* parent, const char* text, double l, double t, double w, double h) {
    auto* f = new QGroupBox(QString::fromUtf8(text), parent);
    forms::set_twips_geometry(*f, l, t, w, h);
    return f;
}

template <class Control>
Control* placed(Control* c, double l, double t, double w, double h) {
    forms::set_twips_geometry(*c, l, t, w, h);
    return c;
}

std::string number_without_blanks(double v) { return vb::number_text(v); }

}  // namespace

IPORTGPK::IPORTGPK() {
    setObjectName(QStringLiteral("IPORTGPK"));
    setModal(true);
    forms::apply_layout_font(*this);

    for (int p = 0; p < 5; ++p) {
        SSPanel1[static_cast<std::size_t>(p)] = new QFrame(this);
        SSPanel1[static_cast<std::size_t>(p)]->setFrameShape(QFrame::StyledPanel);
    }
    QWidget* p0 = SSPanel1[0];
    QWidget* p1 = SSPanel1[1];
    QWidget* p2 = SSPanel1[2];
    QWidget* p3 = SSPanel1[3];
    QWidget* p4 = SSPanel1[4];

    // Page 0: the file.
    SSFrame2 = frame(p0, "Name of File to be Imported", 120, 120, 10455, 1095);
    Text1 = placed(new forms::TextBox(SSFrame2), 240, 420, 7455, 315);
    Command2 = button(SSFrame2, "Browse", 7860, 390, 1215, 375);
    Command1 = button(SSFrame2, "Load", 9180, 390, 1095, 375);
    SSFrame3 = frame(p0, "Preview of File", 120, 1335, 10455, 6540);
    List1 = placed(new forms::LineListView(SSFrame3), 240, 360, 9975, 5460);
    label(SSFrame3, "Start import at row", 240, 6030, 1800, 285);
    Text3 = placed(new forms::TextBox(SSFrame3), 2100, 5985, 735, 315);
    Text3->set_text("1");
    SpinButton1 = placed(new forms::SpinButton(SSFrame3), 2850, 5970, 255, 345);

    // Page 1: the delimiter.
    Frame1 = frame(p1, "Delimiters", 120, 120, 4455, 3015);
    const char* options[] = {"Tab  (009)", "Space  (032)", "Semicolon  (059)", "Comma  (044)", "Other"};
    for (int i = 0; i < 5; ++i)
        Option2.add(i, placed(new QRadioButton(QString::fromUtf8(options[i]), Frame1), 240, 330 + i * 390, 2400, 315));
    Option1.add(0, placed(new QRadioButton(QStringLiteral("Character"), Frame1), 480, 2430, 1500, 315));
    Option1.add(1, placed(new QRadioButton(QStringLiteral("ASCII value"), Frame1), 2040, 2430, 1500, 315));
    Text4 = placed(new forms::TextBox(Frame1), 2040, 1875, 735, 315);
    Text4->set_text("015");
    // The two groups of options are separate choices.
    auto* delimiters = new QButtonGroup(this);
    for (auto& [i, o] : Option2) delimiters->addButton(o);
    auto* other_kind = new QButtonGroup(this);
    for (auto& [i, o] : Option1) other_kind->addButton(o);
    Option2[4]->setChecked(true);
    Option1[1]->setChecked(true);
    label(p1, "This screen lets you see the delimiters your data contains. You can see how your text is affected "
              "on the Next screen.", 4800, 240, 5700, 900, true);
    label(p1, "Data preview", 120, 3255, 2000, 285);
    List2 = placed(new forms::LineListView(p1), 120, 3555, 10455, 4320);

    // Page 2: the rows.
    label(p2, "Enter the 'Row' number(s), from the table below, of the Storm Sewer data to be imported. If importing "
              "Inlet and Manhole data, do not import a row that contains the Outfall data. The Outfall data should "
              "be imported seperately. (example: 1-23,25-68)", 120, 120, 10455, 885, true);
    label(p2, "Rows to import", 120, 1125, 1500, 285);
    Text6 = placed(new forms::TextBox(p2), 1680, 1095, 3000, 315);
    label(p2, "Row to exclude (typically an outfall node)", 4860, 1125, 3360, 285);
    Text7 = placed(new forms::TextBox(p2), 8280, 1095, 900, 315);
    Command7 = button(p2, "Select ALL rows except the 'excluded' row", 120, 1530, 4500, 375);
    Grid1 = placed(new grid::PlainGrid(p2), 120, 2040, 10455, 5835);

    // Page 3: the columns.
    auto* heading = label(p3, "Column - Destination Setup", 120, 60, 5000, 285);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    label(p3, "The Column - Destination setup controls where the imported data will be placed in the Pymo database. "
              "Using the pulldown list, you can select an existing setup or 'Add' or 'Delete' setups. Note: You must "
              "'Add' a setup record before assigning the Destination Fields (below).", 120, 330, 7440, 615, true);
    Combo2 = placed(new forms::ComboBox(p3), 120, 990, 3480, 315);
    Command11 = button(p3, "Add", 3720, 975, 900, 345);
    Command10 = button(p3, "Delete", 4740, 975, 900, 345);
    Command13 = button(p3, "Save setup in '<new>'", 5460, 2160, 3900, 345);
    label(p3, "Assign each 'Import Column' to a 'Destination Field' in the Pymo database. Select <none> to not import "
              "a field. The 'Link' button will appear beside destinations 'Node Structure' and 'Reach Pipe'. Use the "
              "'Link' button to select the Structure or Pipe that is most like the 'Imported' structure or pipe "
              "description.", 120, 1335, 10455, 540, true);
    Label10.add(0, label(p3, "Import Columns", 300, 1890, 1860, 255));
    Label10.add(2, label(p3, "Destination Field", 2220, 1890, 2520, 255));
    Label10.add(3, label(p3, "Import Columns", 5400, 1890, 1860, 255));
    Label10.add(1, label(p3, "Destination Field", 7320, 1890, 2520, 255));
    for (auto& [i, l] : Label10) l->setFont(bold);
    for (int k = 1; k <= MAX_IMPORT_COLUMNS; ++k) {
        const bool right = k > 16;
        const int j = right ? k - 16 : k;
        const double top = 2160 + 360 * (j - 1);
        auto* l7 = label(p3, "", right ? 5400 : 300, top + 30, 1860, 285);
        Label7.add(k, l7);
        auto* c1 = placed(new forms::ComboBox(p3), right ? 7320 : 2220, top, 2520, 315);
        Combo1.add(k, c1);
        Command5.add(k, button(p3, "Link", right ? 9885 : 4785, top, 600, 315));
    }
    Label8 = new QLabel(p3);
    Label8->hide();

    // Page 4: the import.
    SSFrame1 = frame(p4, "Destination System", 120, 120, 5100, 1335);
    Combo3 = placed(new forms::ComboBox(SSFrame1), 240, 390, 2280, 315);
    label(SSFrame1, "Select the system where the nodes and/or reaches are to be created and/or updated.", 2640, 300,
          2340, 975, true);
    Frame3 = frame(p4, "Objects to be Imported", 5340, 120, 5235, 1335);
    Option4.add(0, placed(new QRadioButton(QStringLiteral("Nodes: Inlets && Manholes"), Frame3), 240,
                          390, 2400, 315));
    Option4.add(1, placed(new QRadioButton(QStringLiteral("Reaches"), Frame3), 240, 780, 2400, 315));
    SSCheck1.add(0, placed(new QCheckBox(QStringLiteral("Overwrite existing nodes"), Frame3), 2700, 390, 2400, 315));
    SSCheck1.add(1, placed(new QCheckBox(QStringLiteral("Overwrite existing reaches"), Frame3), 2700, 780, 2400, 315));
    Option4[0]->setChecked(true);
    SSCheck1[0]->setChecked(true);
    SSCheck1[1]->setChecked(true);
    Frame2 = frame(p4, "Default Structure && Pipe", 120, 1575, 10455, 1095);
    label(Frame2, "Structure", 240, 450, 900, 285);
    Combo4 = placed(new forms::ComboBox(Frame2), 1140, 420, 1700, 315);
    label(Frame2, "Pipe", 3000, 450, 600, 285);
    Combo5 = placed(new forms::ComboBox(Frame2), 3600, 420, 1700, 315);
    label(Frame2, "Select a default Pymo Structure and Pipe to be used if the Import Structure or Import Pipe "
                  "description has not been linked.", 5460, 300, 4875, 735, true);
    Command8 = button(p4, "Import", 120, 2790, 1215, 375);
    Command9 = button(p4, "Print", 1455, 2790, 1215, 375);
    label(p4, "Results", 120, 3255, 1500, 285);
    List3 = placed(new forms::LineListView(p4), 120, 3555, 10455, 4320);
    List3->setFont(forms::fixed_font(9.0));

    // Below the pages.
    SSPanel5 = new QFrame(this);
    SSPanel5->setFrameShape(QFrame::StyledPanel);
    forms::set_twips_geometry(*SSPanel5, 120, 8235, 5760, 375);
    Label16 = label(SSPanel5, "", 60, 45, 5640, 285);
    Command6.add(0, button(this, "Cancel", 6120, 8235, 1095, 375));
    Command4 = button(this, "< Back", 7320, 8235, 1095, 375);
    Command3 = button(this, "Next >", 8520, 8235, 1095, 375);
    Command6.add(1, button(this, "Finish", 9720, 8235, 1095, 375));
    Command6[1]->setEnabled(false);
    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);

    // Events.
    auto click = [this](QPushButton* b, void (IPORTGPK::*handler)()) {
        forms::on(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    click(Command1, &IPORTGPK::Command1_Click);
    click(Command2, &IPORTGPK::Command2_Click);
    click(Command3, &IPORTGPK::Command3_Click);
    click(Command4, &IPORTGPK::Command4_Click);
    click(Command7, &IPORTGPK::Command7_Click);
    click(Command8, &IPORTGPK::Command8_Click);
    click(Command9, &IPORTGPK::Command9_Click);
    click(Command10, &IPORTGPK::Command10_Click);
    click(Command11, &IPORTGPK::Command11_Click);
    click(Command13, &IPORTGPK::Command13_Click);
    for (int i : {0, 1}) forms::on(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
    for (int k = 1; k <= MAX_IMPORT_COLUMNS; ++k) {
        forms::on(Command5[k], &QPushButton::clicked, this, [this, k] { Command5_Click(k); });
        forms::on(Combo1[k], &forms::ComboBox::Click, this, [this, k] { Combo1_Click(k); });
    }
    forms::on(Combo2, &forms::ComboBox::Click, this, [this] { Combo2_Click(); });
    forms::on(SpinButton1, &forms::SpinButton::SpinUp, this, [this] { SpinButton1_SpinUp(); });
    forms::on(SpinButton1, &forms::SpinButton::SpinDown, this, [this] { SpinButton1_SpinDown(); });
    forms::on(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    Form_Load();
}

IPORTGPK::~IPORTGPK() = default;

jet::Database& IPORTGPK::db() { return *MDIForm1::instance().cursors().db; }

void IPORTGPK::show_window() {
    MDIForm1& main = MDIForm1::instance();
    if (!main.project_open()) return;
    try {
        if (exchange::ensure_setup_table(*main.cursors().db)) forms::MsgBox(exchange::SETUP_TABLE_CREATED);
    } catch (const std::exception& error) {
        forms::Beep();
        forms::MsgBox(std::string("The import set-up table T177 could not be opened: ") + error.what(),
                      forms::Buttons::OkOnly, forms::Icon::Exclamation, "ERROR");
        return;
    }
    forms::show_modal<IPORTGPK>();
}

void IPORTGPK::Form_Load() {
    MDIForm1& main = MDIForm1::instance();
    Combo2->set_text("");
    Data177.set_database(main.cursors().db);
    Data177.set_record_source(jet::Source::table("T177"));
    Data177.refresh();
    setWindowTitle(q(std::string(CAPTION) + " - Page 0"));
    page_count = 5;
    forms::set_twips_size(*this, 11040, 9015);
    forms::centre_in_view(*this);
    current_page = 0;
    show_page();
    for (int i = 1; i <= MAX_IMPORT_COLUMNS; ++i) {
        forms::ComboBox* c = Combo1[i];
        c->clear_list();
        c->set_text("");
        for (const std::string& d : destination_texts()) c->add_item(d);
        c->set_list_index(0);
        c->hide();
        c->setEnabled(false);
        Label7[i]->hide();
    }
    for (QFrame* p : SSPanel1) {
        p->hide();
        forms::set_twips_geometry(*p, 120, 120, 10695, 7995);
    }
    SSPanel1[0]->show();
    Combo2->add_item(NEW_SETUP);
    Combo2->set_list_index(0);

    jet::Recordset& systems = main.Data16.recordset();
    if (!(systems.eof() && systems.bof())) {
        for (systems.move_first(); !systems.eof(); systems.move_next()) {
            const jet::Value drain = systems.field("DRAIN_TYPE");
            if (drain.is_null() || drain.as_double() == 0) Combo3->add_item(vb::Trim(systems.field("SYSTEM").as_string()));
        }
    }
    const std::string& current = main.current_system();
    for (int k = 0; k < Combo3->list_count(); ++k) {
        Combo3->set_list_index(k);
        if (vb::Trim(Combo3->list(k)) == current) break;
    }
    auto catalogue = [](jet::DataControl& data, forms::ComboBox& list) {
        list.clear_list();
        for (const std::string& name : catalogue_names(data.recordset(), METRIC_UNITS)) list.add_item(name);
        if (list.list_count() > 0) list.set_list_index(0);
    };
    catalogue(main.Data7, *Combo5);
    catalogue(main.Data6, *Combo4);
}

void IPORTGPK::show_page() {
    for (int i = 0; i < page_count; ++i) SSPanel1[static_cast<std::size_t>(i)]->setVisible(i == current_page);
    setWindowTitle(q(std::string(CAPTION) + " - Page " + std::to_string(current_page)));
}

void IPORTGPK::Command4_Click() {
    if (current_page > 0) {
        --current_page;
        show_page();
    }
}

void IPORTGPK::Command6_Click(int) { done(QDialog::Accepted); }

void IPORTGPK::Command1_Click() {
    const std::string path = vb::Trim(Text1->text());
    forms::set_mouse_pointer(forms::MousePointer::Hourglass);
    LoadFailure failure = LoadFailure::None;
    auto file = std::make_shared<LoadedFile>(load_import_file(path, failure));
    forms::set_mouse_pointer(forms::MousePointer::Default);
    if (failure != LoadFailure::None) {
        plain(load_failure_message(failure, path));
        return;
    }
    SSFrame3->setTitle(q("Preview of file " + path));
    loaded_ = std::move(file);
    line_list_ = {};
    List1->set_lines(loaded_->size(), [file = loaded_](std::size_t i) { return file->text(i); });
    if (loaded_->had_quotes) plain(quote_warning_text());
}

void IPORTGPK::Command2_Click() {
    CommonDialog1.Filter = "Text Files(*.txt)|*.txt|Comma Delimitted Files (*.csv)|*.csv|All Files (*.*)|*.*|";
    CommonDialog1.FileName = "*.txt";
    CommonDialog1.CancelError = true;
    try {
        CommonDialog1.ShowOpen();
    } catch (const forms::RuntimeError&) {
        return;
    }
    Text1->set_text(CommonDialog1.FileName);
    if (!Text1->text().empty()) Command1_Click();
}

void IPORTGPK::SpinButton1_SpinDown() {
    const double v = vb::Val(Text3->text());
    Text3->set_text(v <= 1 ? std::string("1") : number_without_blanks(v - 1));
}

void IPORTGPK::SpinButton1_SpinUp() {
    const double n = List1->count();
    const double v = vb::Val(Text3->text());
    Text3->set_text(v >= n + 1 ? number_without_blanks(n + 1) : number_without_blanks(v + 1));
}

void IPORTGPK::Timer1_Timer() {
    Label16->setText(QString());
    Timer1->stop();
}

void IPORTGPK::show_note(const std::string& text) {
    Label16->setText(q(text));
    Timer1->start();
}

void IPORTGPK::Combo1_Click(int Index) {
    const std::string t = Combo1[Index]->text();
    Command5[Index]->setVisible(t == "Node: Structure" || t == "Reach: Pipe");
}

void IPORTGPK::Command5_Click(int Index) {
    if (!setup_known()) return;
    Label8->setText(q(vb::Str(Index)));
    forms::show_modal<IPORTGP2>();
}

void IPORTGPK::Command7_Click() {
    if (const auto refusal = excluded_row_refusal(Text7->text())) {
        plain(*refusal);
        return;
    }
    Text6->set_text(build_row_listing(Grid1->Rows(), Text7->text()));
}

// Next >.
void IPORTGPK::Command3_Click() {
    switch (current_page) {
    case 0:
        if (!leave_file_page()) return;
        break;
    case 1:
        if (!leave_delimiter_page()) return;
        break;
    case 2: leave_rows_page(); break;
    case 3: leave_columns_page(); break;
    default: break;
    }
    if (current_page < page_count - 1) {
        ++current_page;
        show_page();
        Command6[1]->setEnabled(true);
    }
}

bool IPORTGPK::leave_file_page() {
    if (const auto refusal = start_row_refusal(Text3->text())) {
        plain(*refusal);
        return false;
    }
    line_list_ = line_list(loaded_, Text3->text());
    List2->set_lines(line_list_.size(), [lines = line_list_](std::size_t i) { return lines.text(i); });
    return true;
}

bool IPORTGPK::leave_delimiter_page() {
    int option = 4;
    for (int i = 0; i < 5; ++i)
        if (Option2[i]->isChecked()) option = i;
    const int delimiter = delimiter_code(option, Option1[0]->isChecked(), Text4->text());
    if (const auto refusal = split_refusal(line_list_, delimiter)) {
        plain(*refusal);
        return false;
    }
    grid_ = std::make_shared<const ImportGrid>(split_lines(line_list_, delimiter));
    if (grid_->delimiters_in_heading > MAX_IMPORT_COLUMNS) plain(too_many_columns_text(grid_->delimiters_in_heading));
    else if (!grid_->heading_ends_with_delimiter) plain(last_column_ignored_text(*grid_));
    column_count = grid_->column_count;
    fill_grid();
    for (int k = 1; k <= MAX_IMPORT_COLUMNS; ++k) {
        Label7[k]->setText(QString());
        Label7[k]->hide();
        Combo1[k]->hide();
        Command5[k]->hide();
    }
    Text7->set_text("");
    Text6->set_text("");
    const int width = static_cast<int>(std::lround(Grid1->Width() / 5.0));
    for (int k = 1; k <= column_count; ++k) {
        Grid1->set_ColWidth(k, width);
        Label7[k]->setText(q(grid_->heading(k)));
        Label7[k]->show();
        Combo1[k]->show();
        Combo1_Click(k);
    }
    const bool right_block = column_count > 16;
    Label10[1]->setVisible(right_block);
    Label10[3]->setVisible(right_block);
    Command13->hide();
    Command13->setText(q("Save setup in '" + vb::Trim(Combo2->text()) + "'"));
    const int c = column_count;
    if (c >= 1 && c <= 16) forms::set_twips_geometry(*Command13, 5460, 2160, 3900, 345);
    else if (c >= 17 && c <= 30) forms::set_twips_geometry(*Command13, 7320, 2160 + 360 * (c - 15), 3165, 345);
    else if (c >= 31) forms::set_twips_geometry(*Command13, 7680, 720, 2805, 345);
    Command13->setVisible(c > 0);
    return true;
}

// The grid shows the split's cells as they are drawn, with "Row" and the row numbers in column 0.
void IPORTGPK::fill_grid() {
    Grid1->show_cells(grid_->rows(), column_count + 1, [grid = grid_](int r, int k) {
        if (k > 0) return std::string(grid->cell(r, k));
        return r == 0 ? std::string("Row") : std::to_string(r);
    });
}

void IPORTGPK::leave_rows_page() {
    Combo2->clear_list();
    Data177.set_record_source(jet::Source::table("T177").order_by({"TYPE", "SETUP_NAME"}));
    Data177.refresh();
    const SetupList setups = list_setups(db());
    if (!setups.any_rows) {
        Command13->hide();
        return;
    }
    for (const std::string& name : setups.names) Combo2->add_item(name);
    if (setups.selected >= 0) Combo2->set_list_index(setups.selected);
    Command13->setText(q("Save setup in '" + Combo2->text() + "'"));
    for (int k = 1; k <= MAX_IMPORT_COLUMNS; ++k) Combo1[k]->setEnabled(true);
}

void IPORTGPK::leave_columns_page() {
    Data177.set_record_source(jet::Source::table("T177"));
    Data177.refresh();
    mark_default(db(), Combo2->text());
    int node_columns = 0;
    for (int k = 1; k <= column_count; ++k)
        if (vb::UCase(vb::Left(Combo1[k]->text(), 4)) == "NODE") ++node_columns;
    const bool nodes = node_columns > column_count - node_columns;
    Option4[nodes ? 0 : 1]->setChecked(true);
}

std::vector<std::string> IPORTGPK::headings() const {
    std::vector<std::string> out;
    for (int k = 1; k <= column_count; ++k) out.push_back(Label7[k]->text().toStdString());
    return out;
}

std::vector<std::string> IPORTGPK::destinations() const {
    std::vector<std::string> out;
    for (int k = 1; k <= column_count; ++k) out.push_back(Combo1[k]->text());
    return out;
}

bool IPORTGPK::destinations_known() {
    for (int k = 1; k <= column_count; ++k)
        if (!is_destination(Combo1[k]->text())) {
            plain("The destination '" + Combo1[k]->text() + "' of column " + std::to_string(k) + " (" +
                  Label7[k]->text().toStdString() + ") is not in the list.\rChoose a destination from the list.");
            return false;
        }
    return true;
}

bool IPORTGPK::setup_known() {
    const std::string name = vb::Trim(Combo2->text());
    if (!name.empty() && name != NEW_SETUP && setup_exists(db(), name)) return true;
    plain("Setup '" + name + "' is not in the list.\rChoose a setup from the list, or Add one.");
    return false;
}

// Restore.
void IPORTGPK::Combo2_Click() {
    if (Combo2->list_index() >= 0) {
        for (int k = 1; k <= MAX_IMPORT_COLUMNS; ++k) Combo1[k]->set_list_index(0);
        const std::vector<std::string> restored = restore_setup(db(), Combo2->text(), headings());
        const auto& texts = destination_texts();
        for (int k = 1; k <= column_count; ++k) {
            const std::string& d = restored[static_cast<std::size_t>(k - 1)];
            for (std::size_t e = 0; e < texts.size(); ++e)
                if (texts[e] == d) {
                    if (e != 0) Combo1[k]->set_list_index(static_cast<int>(e));
                    break;
                }
        }
    }
    Command13->setText(q("Save setup in '" + Combo2->text() + "'"));
}

// Add.
void IPORTGPK::Command11_Click() {
    const std::string name = vb::Trim(forms::InputBox("Enter a new setup name (50 characters max.)"));
    const AddSetup result = add_setup(db(), name);
    if (result == AddSetup::Empty) return;
    if (result != AddSetup::Added) {
        plain(add_setup_message(result));
        return;
    }
    Command13->show();
    Combo2->add_item(name);
    Combo2->set_list_index(Combo2->list_count() - 1);
    for (int k = 1; k <= MAX_IMPORT_COLUMNS; ++k) Combo1[k]->setEnabled(true);
    Data177.refresh();
}

// Delete.
void IPORTGPK::Command10_Click() {
    Data177.set_record_source(jet::Source::table("T177"));
    Data177.refresh();
    const std::string name = vb::Trim(Combo2->text());
    if (name == NEW_SETUP) {
        plain("<new> cannot be deleted");
        return;
    }
    if (!setup_known()) return;
    int count = 0;
    if (forms::MsgBox("Delete Import Setup '" + name + "'?", forms::Buttons::YesNo, forms::Icon::Question, "DELETE", 2) ==
        forms::Answer::Yes) {
        count = delete_setup(db(), name);
        for (int i = 0; i < Combo2->list_count(); ++i)
            if (vb::Trim(Combo2->list(i)) == name) {
                Combo2->removeItem(i);
                break;
            }
        if (Combo2->list_count() > 0) {
            Combo2->set_list_index(0);
        } else {
            Combo2->set_list_index(-1);
            for (int k = 1; k <= MAX_IMPORT_COLUMNS; ++k) Combo1[k]->setEnabled(false);
        }
    }
    forms::MsgBox(" " + std::to_string(count) + " records deleted.");
    Data177.refresh();
}

// Save.
void IPORTGPK::Command13_Click() {
    Data177.set_record_source(jet::Source::table("T177"));
    Data177.refresh();
    const std::string name = vb::Trim(Combo2->text());
    if (name.empty()) return;
    if (!setup_known() || !destinations_known()) return;
    std::vector<std::string> skipped;
    const int saved = save_setup(db(), name, headings(), destinations(), skipped);
    if (saved > 0) show_note("Setup '" + name + "' updated!");
    std::string passed;
    for (const std::string& h : skipped)
        if (!vb::Trim(h).empty()) passed += "\r'" + h + "'";
    if (!passed.empty()) plain("These column headings are longer than 50 characters; their destinations are not saved:" + passed);
}

// Import.
void IPORTGPK::Command8_Click() {
    if (!destinations_known()) return;
    MDIForm1& main = MDIForm1::instance();
    ImportOptions o;
    o.destination = Combo3->text();
    o.nodes = Option4[0]->isChecked();
    o.overwrite_nodes = SSCheck1[0]->isChecked();
    o.overwrite_reaches = SSCheck1[1]->isChecked();
    o.rows = Text6->text();
    o.setup = Combo2->text();
    o.default_structure = Combo4->text();
    o.default_pipe = Combo5->text();
    o.destinations = destinations();
    ImportOutcome outcome = run_import(main.cursors(), *grid_, o);
    switch (outcome.kind) {
    case ImportOutcome::Kind::Refused: plain(outcome.message); return;
    case ImportOutcome::Kind::Failed:
        forms::Beep();
        forms::MsgBox(outcome.message, forms::Buttons::OkOnly, forms::Icon::Exclamation, "ERROR");
        return;
    case ImportOutcome::Kind::Done: break;
    }
    // The list shows the lines where they are kept, all of them at once: a million lines are laid out
    // only as far as they are seen.
    if (results_->empty()) {
        *results_ = std::move(outcome.log);
    } else {
        for (const std::string& line : outcome.log) results_->push_back(line);
    }
    List3->set_lines(results_->size(), [lines = results_](std::size_t i) { return (*lines)[i]; });
    if (!results_->empty()) List3->scrollToBottom();
    // The diagram shows what was imported at once, fitted, when it went into the current system.
    if (vb::Trim(main.current_system()) == outcome.system) call_hook(shell_hooks().DRAW_DIAGRAM, true);
}

// Print.
void IPORTGPK::Command9_Click() {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(List3->count()));
    for (int i = 0; i < List3->count(); ++i) lines.push_back(List3->text(i));
    print_listing(prn::printer(), "IMPORT RESULTS", lines, RESULT_LINES_PER_PAGE, "",
                  [this](int i) { List3->setCurrentIndex(List3->model()->index(i, 0)); });
}

void register_IPORTGPK() {
    shell_hooks().show_IPORTGPK = [] { IPORTGPK::show_window(); };
}

}  // namespace pz
