// The main window: construction of its menus, tool bar and selectors, the command states, the
// status text, hints, start-up and resizing. The commands are in MDIForm1_commands.cpp, the
// project opening and the system change in MDIForm1_project.cpp.
#include "shell/windows/MDIForm1.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/mdi.h"
#include "platform/forms/message_box.h"
#include "platform/forms/services.h"
#include "platform/forms/twips.h"
#include "shell/windows/hooks.h"
#include "shell/windows/rtfirst.h"
#include "shell/windows/shell_globals.h"
#include "shell/windows/tool_icons.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace pz {

namespace {

// Tool bar geometry (twips): buttons 420 x 405 at the top of the bar, selectors and texts 315 high.
constexpr double BAR_HEIGHT = 495;
constexpr double BUTTON_TOP = 45;
constexpr double BUTTON_WIDTH = 420;
constexpr double BUTTON_HEIGHT = 405;
constexpr double TEXT_TOP = 90;
constexpr double TEXT_HEIGHT = 315;

// A stored caption shows a doubled ampersand as one ampersand.
QString screen_caption(const std::string& stored) {
    QString s = QString::fromStdString(stored);
    s.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return s;
}

// Menu texts treat a single ampersand as a mnemonic; a path shown in a menu keeps its ampersands.
QString menu_text_for_path(const std::string& caption) {
    QString s = QString::fromStdString(caption);
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return s;
}

class MainStatusLine : public forms::StatusLine {
public:
    explicit MainStatusLine(MDIForm1& w) : window_(w) {}
    void set_status_text(const std::string& text) override { window_.set_status_text(text); }
    void set_progress(int percent) override { window_.set_progress(percent); }

private:
    MDIForm1& window_;
};

}  // namespace

MDIForm1::MDIForm1()
    : Data0(cursors_.Data0), Data1(cursors_.Data1), Data2(cursors_.Data2), Data6(cursors_.Data6),
      Data7(cursors_.Data7), Data16(cursors_.Data16), Data27(cursors_.Data27), Data30(cursors_.Data30),
      Data51(cursors_.Data51), Data52(cursors_.Data52), DATA60(cursors_.DATA60), Data85(cursors_.Data85) {
    setObjectName("MDIForm1");
    setWindowTitle(QStringLiteral("Pymo Zq v3"));
    setWindowIcon(QIcon(program_icon(32)));

    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    SSPanel1 = new forms::HintPanel(centre);
    SSPanel1->setObjectName("SSPanel1");
    forms::apply_layout_font(*SSPanel1);
    SSPanel1->setFixedHeight(forms::to_pixels(BAR_HEIGHT));
    layout->addWidget(SSPanel1);
    mdi_area = new QMdiArea(centre);
    mdi_area->setObjectName("mdi_area");
    mdi_area->setBackground(QColor(128, 128, 128));
    mdi_area->viewport()->setMouseTracking(true);
    mdi_area->viewport()->installEventFilter(this);
    layout->addWidget(mdi_area, 1);
    setCentralWidget(centre);
    forms::set_mdi_area(mdi_area);

    build_menus();
    build_tool_bar();
    resize(forms::to_pixels(15360), forms::to_pixels(10800));

    status_line_ = std::make_shared<MainStatusLine>(*this);
    forms::services().set_status_line(status_line_);
    refresh_commands();
}

MDIForm1::~MDIForm1() {
    forms::services().set_status_line(nullptr);
    if (forms::mdi_area() == mdi_area) forms::set_mdi_area(nullptr);
    cursors_.close();
}

void MDIForm1::connect_action(QAction* action, std::function<void()> handler) {
    forms::on(action, &QAction::triggered, this, std::move(handler));
}

void MDIForm1::connect_project_action(QAction* action, std::function<void()> handler) {
    connect_action(action, [this, handler = std::move(handler)] {
        if (require_project()) handler();
    });
}

bool MDIForm1::require_project() {
    if (project_open_) return true;
    forms::Beep();
    forms::MsgBox("No project is open: open a project first.", forms::Buttons::OkOnly, forms::Icon::Exclamation,
                  "INVALID DATA");
    return false;
}

void MDIForm1::add_command(QAction* action, bool needs_project, std::function<bool()> available) {
    Command c;
    c.action = action;
    c.needs_project = needs_project;
    c.available = std::move(available);
    commands_.push_back(std::move(c));
}

void MDIForm1::add_command(QWidget* widget, bool needs_project, std::function<bool()> available) {
    Command c;
    c.widget = widget;
    c.needs_project = needs_project;
    c.available = std::move(available);
    commands_.push_back(std::move(c));
}

void MDIForm1::build_menus() {
    auto hook = [](std::function<void()> ShellHooks::*member) {
        return [member] { return static_cast<bool>(shell_hooks().*member); };
    };
    QMenuBar* bar = menuBar();

    File_Pulldown = bar->addMenu(QStringLiteral("File"));
    New_Project_Pulldown = File_Pulldown->addAction(QStringLiteral("New Project"));
    FILE_OPEN = File_Pulldown->addAction(QStringLiteral("Open Project"));
    Rebuild_Project_Pulldown = File_Pulldown->addAction(QStringLiteral("Rebuild_Project_Database"));
    SetupFiles = File_Pulldown->addAction(QStringLiteral("Setup Files"));
    File_Pulldown->addSeparator();
    for (int k = 1; k <= 4; ++k) {
        QAction* a = File_Pulldown->addAction(QString::number(k));
        file[static_cast<std::size_t>(k - 1)] = a;
        connect_action(a, [this, k] { file_Click(k); });
    }
    File_Pulldown->addSeparator();
    Util_menu = File_Pulldown->addMenu(QStringLiteral("Utilities"));
    importss = Util_menu->addAction(QStringLiteral("Import Storm Sewer"));
    File_Pulldown->addSeparator();
    Exit_program = File_Pulldown->addAction(QStringLiteral("Exit"));

    Project_Pulldown = bar->addAction(QStringLiteral("Project"));

    Edit_pulldown = bar->addMenu(QStringLiteral("Edit"));
    SS_ADD = Edit_pulldown->addAction(QStringLiteral("Storm Sewer System Add/Delete/Rename"));
    SS_Outfall = Edit_pulldown->addAction(QStringLiteral("SS Outfall && Header Details"));
    SS_Outfall->setVisible(false);
    renum_pd = Edit_pulldown->addAction(QStringLiteral("Renumber Nodes && Reaches"));
    divide_combine = Edit_pulldown->addAction(QStringLiteral("Divide/Combine System(s)"));
    divide_combine->setVisible(false);
    Edit_pulldown->addSeparator();
    Structure_pulldown = Edit_pulldown->addAction(QStringLiteral("Structure Definitions"));
    Pipe_pulldown = Edit_pulldown->addAction(QStringLiteral("Pipe Definitions"));
    pipeclass = Edit_pulldown->addAction(QStringLiteral("Diagram Object Classes"));
    Edit_pulldown->addSeparator();
    IDF_COEFF = Edit_pulldown->addAction(QStringLiteral("IDF Coefficients"));
    TIME_INTENSITY = Edit_pulldown->addAction(QStringLiteral("Storm Time-Intensity Tables (user defined)"));

    compute_pulldown = bar->addMenu(QStringLiteral("Compute/Reports"));
    Compute_reports_1 = compute_pulldown->addAction(QStringLiteral("Step 1: S.S Geometry (Full Pymo only)"));
    Compute_reports_2 = compute_pulldown->addAction(QStringLiteral("Step 2: Compute Pipe Sizes"));
    Compute_reports_3 = compute_pulldown->addAction(QStringLiteral("Step 3: Set Flow Lines"));
    Compute_reports_4 = compute_pulldown->addAction(QStringLiteral("Step 4: Compute/Print Storm Tabs"));
    porder = compute_pulldown->addAction(QStringLiteral("Storm Tab Print Order"));
    Verify_node_and_reach = compute_pulldown->addAction(QStringLiteral("Verify Node && Reach Data"));
    compute_pulldown->addSeparator();
    print_structures = compute_pulldown->addAction(QStringLiteral("Print Structure Details"));
    print_pipes = compute_pulldown->addAction(QStringLiteral("Print Pipe Details"));
    print_nodes = compute_pulldown->addAction(QStringLiteral("Print Node Details"));
    print_reaches = compute_pulldown->addAction(QStringLiteral("Print Reach Details"));
    dr_str_table = compute_pulldown->addAction(QStringLiteral("Export Drainage Structure Data"));
    compute_pulldown->addSeparator();
    IDFDATA = compute_pulldown->addAction(QStringLiteral("IDF Curve - Storm Data"));
    userdefs = compute_pulldown->addAction(QStringLiteral("User Defined - Storm Data"));
    compute_pulldown->addSeparator();
    cost_analysis = compute_pulldown->addAction(QStringLiteral("Storm Sewer Cost Analysis"));

    helpp = bar->addMenu(QStringLiteral("Help"));
    licagreex = helpp->addAction(QStringLiteral("License Agreement"));
    techsuppq = helpp->addAction(QStringLiteral("Obtaining Technical Support"));
    versionss = helpp->addAction(QStringLiteral("Version Changes and Updates"));
    helpp->addSeparator();
    aboutpymo = helpp->addAction(QStringLiteral("About Pymo...."));
    helpp->addSeparator();
    techs = helpp->addMenu(QStringLiteral("Special (For use by Pymo tech support only)"));
    tableedit = techs->addAction(QStringLiteral("Special Table Edit"));
    diagwin = techs->addAction(QStringLiteral("Diagnosis Window - On/Off"));

    // The commands that work on the open project say "No project is open" while none is.
    connect_action(New_Project_Pulldown, [this] { New_Project_Pulldown_Click(); });
    connect_action(FILE_OPEN, [this] { FILE_OPEN_Click(0); });
    connect_action(Rebuild_Project_Pulldown, [this] { Rebuild_Project_Pulldown_Click(); });
    connect_action(SetupFiles, [this] { SetupFiles_Click(); });
    connect_project_action(importss, [this] { importss_Click(); });
    connect_action(Exit_program, [this] { Exit_program_Click(); });
    connect_project_action(Project_Pulldown, [this] { Project_Pulldown_Click(); });
    connect_project_action(SS_ADD, [this] { SS_ADD_Click(); });
    connect_project_action(SS_Outfall, [this] { SS_Outfall_Click(); });
    connect_project_action(renum_pd, [this] { renum_pd_Click(); });
    connect_project_action(divide_combine, [this] { divide_combine_Click(); });
    connect_project_action(Structure_pulldown, [this] { Structure_pulldown_Click(); });
    connect_project_action(Pipe_pulldown, [this] { Pipe_pulldown_Click(); });
    connect_project_action(pipeclass, [this] { pipeclass_Click(); });
    connect_project_action(IDF_COEFF, [this] { IDF_COEFF_Click(); });
    connect_project_action(TIME_INTENSITY, [this] { TIME_INTENSITY_Click(); });
    connect_project_action(Compute_reports_2, [this] { Compute_reports_2_Click(); });
    connect_project_action(Compute_reports_3, [this] { Compute_reports_3_Click(); });
    connect_project_action(Compute_reports_4, [this] { Compute_reports_4_Click(); });
    connect_project_action(porder, [this] { porder_Click(); });
    connect_project_action(Verify_node_and_reach, [this] { Verify_node_and_reach_Click(); });
    connect_project_action(print_structures, [] { call_hook(shell_hooks().print_structures); });
    connect_project_action(print_pipes, [] { call_hook(shell_hooks().print_pipes); });
    connect_project_action(print_nodes, [] { call_hook(shell_hooks().print_nodes); });
    connect_project_action(print_reaches, [] { call_hook(shell_hooks().print_reaches); });
    connect_project_action(dr_str_table, [this] { dr_str_table_Click(); });
    connect_project_action(IDFDATA, [] { call_hook(shell_hooks().IDFDATA); });
    connect_project_action(userdefs, [] { call_hook(shell_hooks().userdefs); });
    connect_project_action(cost_analysis, [this] { cost_analysis_Click(); });
    connect_action(licagreex, [this] { licagreex_Click(); });
    connect_action(techsuppq, [this] { techsuppq_Click(); });
    connect_action(versionss, [this] { versionss_Click(); });
    connect_action(aboutpymo, [this] { aboutpymo_Click(); });
    connect_project_action(tableedit, [this] { tableedit_Click(); });
    connect_action(diagwin, [this] { diagwin_Click(); });

    // Which commands work when: the project menus wait for a project; a command whose window a
    // later subsystem brings waits for its hook.
    add_command(New_Project_Pulldown, false, hook(&ShellHooks::show_ADDNEWF));
    add_command(Rebuild_Project_Pulldown, false, hook(&ShellHooks::show_REBUILD));
    add_command(Util_menu->menuAction(), true);
    add_command(importss, false, hook(&ShellHooks::show_IPORTGPK));
    add_command(Project_Pulldown, true, hook(&ShellHooks::show_SETUP));
    add_command(Edit_pulldown->menuAction(), true);
    add_command(SS_ADD, false, hook(&ShellHooks::show_SYSEDIT3));
    add_command(SS_Outfall, false, hook(&ShellHooks::show_SYSEDIT2));
    add_command(renum_pd, false, hook(&ShellHooks::show_RENUM));
    add_command(divide_combine, false, hook(&ShellHooks::show_DIVSYS));
    add_command(Structure_pulldown, false, hook(&ShellHooks::show_DEFSTRZQ));
    add_command(Pipe_pulldown, false, hook(&ShellHooks::show_defpipe));
    add_command(pipeclass, false, hook(&ShellHooks::show_CLASSDEF));
    add_command(IDF_COEFF, false, hook(&ShellHooks::show_IDF));
    add_command(TIME_INTENSITY, false, hook(&ShellHooks::show_TIMEINT));
    Command never;
    never.action = Compute_reports_1;
    never.never = true;
    commands_.push_back(never);
    add_command(Compute_reports_2, false, hook(&ShellHooks::show_PIPESIZ2));
    add_command(Compute_reports_3, false, hook(&ShellHooks::show_CALCFL));
    add_command(Compute_reports_4, false, hook(&ShellHooks::show_CALCHYD2));
    add_command(porder, false, hook(&ShellHooks::show_HYDTABLE));
    add_command(Verify_node_and_reach, false, hook(&ShellHooks::show_V_RESULT));
    add_command(print_structures, false, hook(&ShellHooks::print_structures));
    add_command(print_pipes, false, hook(&ShellHooks::print_pipes));
    add_command(print_nodes, false, hook(&ShellHooks::print_nodes));
    add_command(print_reaches, false, hook(&ShellHooks::print_reaches));
    add_command(dr_str_table, false, hook(&ShellHooks::show_DSXPORT));
    add_command(IDFDATA, false, hook(&ShellHooks::IDFDATA));
    add_command(userdefs, false, hook(&ShellHooks::userdefs));
    add_command(cost_analysis, false, hook(&ShellHooks::show_CALCCOST));
    add_command(tableedit, true, hook(&ShellHooks::show_tablefrm));
    add_command(diagwin, false, [] { return static_cast<bool>(shell_hooks().TOGGLE_DIAGNOSIS_LOG); });
}

void MDIForm1::build_tool_bar() {
    auto hook = [](std::function<void()> ShellHooks::*member) {
        return [member] { return static_cast<bool>(shell_hooks().*member); };
    };
    auto button = [this](const char* name, double left, const char* hint, ToolIcon icon) {
        auto* b = new forms::HintButton(SSPanel1, hint);
        b->setObjectName(name);
        b->setIcon(tool_icon(icon));
        b->setIconSize(QSize(24, 22));
        forms::set_twips_geometry(*b, left, BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT);
        std::string h = hint;
        forms::on(b, &forms::HintButton::MouseMove, this, [this, h] { show_hint(h); });
        return b;
    };
    forms::on(SSPanel1, &forms::HintPanel::MouseMove, this, [this] { show_hint(""); });

    Combo1 = new forms::ComboBox(SSPanel1, true);
    Combo1->setObjectName("Combo1");
    forms::set_twips_geometry(*Combo1, 120, TEXT_TOP, 1335, TEXT_HEIGHT);
    forms::on(Combo1, &forms::ComboBox::Click, this, [this] { Combo1_Click(); });
    connect(Combo1->lineEdit(), &QLineEdit::editingFinished, this, [this] { settle_selector_text(); });

    Command8 = button("Command8", 1560, "Project Setup", ToolIcon::ProjectSetup);
    Command9 = button("Command9", 2100, "Storm Sewer System Add/Delete/Rename", ToolIcon::Systems);
    Command10 = button("Command10", 2520, "Edit Structure Definitions", ToolIcon::Structures);
    Command11 = button("Command11", 2940, "Edit Pipe Definitions", ToolIcon::Pipes);
    Command12 = button("Command12", 3360, "Assign Structures && Pipe to Diagramming Classes", ToolIcon::DiagramClasses);
    Command3.add(0, button("Command3(0)", 3900, "Compute Pipe Sizes", ToolIcon::PipeSizes));
    Command4 = button("Command4", 4320, "Compute Flow Line (Invert) Elevations", ToolIcon::FlowLines);
    Command3.add(1, button("Command3(1)", 4740, "Compute Hydraulics (Storm Sewer Tabulation)", ToolIcon::Hydraulics));
    Command13 = button("Command13", 5160, "Compute Storm Sewer Cost", ToolIcon::Cost);
    Command5 = button("Command5", 5700, "Change Diagram Labels", ToolIcon::Labels);

    Combo2 = new forms::ComboBox(SSPanel1, false);
    Combo2->setObjectName("Combo2");
    forms::set_twips_geometry(*Combo2, 6180, TEXT_TOP, 675, TEXT_HEIGHT);

    Command1.add(0, button("Command1(0)", 6900, "Refresh Diagram && Labels", ToolIcon::Refresh));
    Command1.add(1, button("Command1(1)", 7320, "Refresh Diagram && Labels - Fit Window", ToolIcon::RefreshFit));
    Command6.add(0, button("Command6(0)", 7740, "Zoom In", ToolIcon::ZoomIn));
    Command6.add(1, button("Command6(1)", 8160, "Zoom Out", ToolIcon::ZoomOut));
    Command7.add(0, button("Command7(0)", 8580, "Print Diagram Dialog Window", ToolIcon::PrintDialog));
    Command7.add(1, button("Command7(1)", 9000, "Send Direct to Printer", ToolIcon::PrintDirect));

    Label1 = new QLabel(SSPanel1);
    Label1->setObjectName("Label1");
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
    // Arial 8 points as the tool bar was laid out for, fitted to the family in use: the longest hint
    // fits the 3915 twips.
    Label1->setFont(forms::design_font(QStringLiteral("Arial"), 8.0));
    Label1->setFont(forms::layout_font(*Label1, 8.0));
    forms::set_twips_geometry(*Label1, 9540, TEXT_TOP, 3915, TEXT_HEIGHT);
    Panel3D3 = new forms::ProgressPanel(SSPanel1);
    Panel3D3->setObjectName("Panel3D3");
    forms::set_twips_geometry(*Panel3D3, 13500, TEXT_TOP, 1400, TEXT_HEIGHT);
    Label2 = new QLabel(QStringLiteral("Label2"), SSPanel1);
    Label2->setObjectName("Label2");
    Label2->hide();

    QObject::connect(Command8, &QToolButton::clicked, this, [this] { forms::run_event([this] { Command8_Click(); }); });
    QObject::connect(Command9, &QToolButton::clicked, this, [this] { forms::run_event([this] { Command9_Click(); }); });
    QObject::connect(Command10, &QToolButton::clicked, this, [this] { forms::run_event([this] { Command10_Click(); }); });
    QObject::connect(Command11, &QToolButton::clicked, this, [this] { forms::run_event([this] { Command11_Click(); }); });
    QObject::connect(Command12, &QToolButton::clicked, this, [this] { forms::run_event([this] { Command12_Click(); }); });
    QObject::connect(Command4, &QToolButton::clicked, this, [this] { forms::run_event([this] { Command4_Click(); }); });
    QObject::connect(Command13, &QToolButton::clicked, this, [this] { forms::run_event([this] { Command13_Click(); }); });
    QObject::connect(Command5, &QToolButton::clicked, this, [this] { forms::run_event([this] { Command5_Click(); }); });
    forms::connect_clicks(Command3, this, [this](int i) { forms::run_event([this, i] { Command3_Click(i); }); });
    forms::connect_clicks(Command1, this, [this](int i) { forms::run_event([this, i] { Command1_Click(i); }); });
    forms::connect_clicks(Command6, this, [this](int i) { forms::run_event([this, i] { Command6_Click(i); }); });
    forms::connect_clicks(Command7, this, [this](int i) { forms::run_event([this, i] { Command7_Click(i); }); });

    auto diagram = [] { return static_cast<bool>(shell_hooks().DRAW_DIAGRAM); };
    add_command(Combo1, true);
    add_command(Combo2, true);
    add_command(Command8, true, hook(&ShellHooks::show_SETUP));
    add_command(Command9, true, hook(&ShellHooks::show_SYSEDIT3));
    add_command(Command10, true, hook(&ShellHooks::show_DEFSTRZQ));
    add_command(Command11, true, hook(&ShellHooks::show_defpipe));
    add_command(Command12, true, hook(&ShellHooks::show_CLASSDEF));
    add_command(Command3[0], true, hook(&ShellHooks::show_PIPESIZ2));
    add_command(Command4, true, hook(&ShellHooks::show_CALCFL));
    add_command(Command3[1], true, hook(&ShellHooks::show_CALCHYD2));
    add_command(Command13, true, hook(&ShellHooks::show_CALCCOST));
    add_command(Command5, true, hook(&ShellHooks::show_DISPOPTS));
    add_command(Command1[0], true, diagram);
    add_command(Command1[1], true, diagram);
    add_command(Command6[0], true, [] { return static_cast<bool>(shell_hooks().ZOOM_DIAGRAM); });
    add_command(Command6[1], true, [] { return static_cast<bool>(shell_hooks().ZOOM_DIAGRAM); });
    add_command(Command7[0], true, [] { return static_cast<bool>(shell_hooks().PRINT_DIAGRAM); });
    add_command(Command7[1], true, [] { return static_cast<bool>(shell_hooks().PRINT_DIAGRAM_EX); });
}

void MDIForm1::refresh_commands() {
    for (auto& c : commands_) {
        bool on = !c.never && (!c.needs_project || project_open_) && (!c.available || c.available());
        if (c.action != nullptr) c.action->setEnabled(on);
        if (c.widget != nullptr) c.widget->setEnabled(on);
    }
}

bool MDIForm1::MDIForm_Load() {
    apply_settings(READ_INI_FILE(0));
    PI = 4.0 * std::atan(1.0);
    GRAVITY = 32.16f;
    forms::show_modal<rtfirst>();
    if (rtfirst::quit_chosen()) return false;
    SET_STARTUP_SWITCH();
    Combo2->clear_list();
    for (int k = 1; k <= 10; ++k) Combo2->add_item(std::to_string(k));
    Combo2->setCurrentIndex(0);
    return true;
}

void MDIForm1::apply_settings(const IniSettings& settings) {
    for (int k = 1; k <= 4; ++k) {
        const auto& value = settings.recent[static_cast<std::size_t>(k - 1)];
        if (!value) continue;
        std::string caption = recent_file_caption(k, *value);
        recent_caption_[static_cast<std::size_t>(k - 1)] = caption;
        QAction* item = file[static_cast<std::size_t>(k - 1)];
        item->setText(menu_text_for_path(caption));
        item->setVisible(true);
    }
}

void MDIForm1::COUNT_COMMAND() {
    if (command_count_ < 32767) ++command_count_;   // a 16-bit count that nothing reads; it stops at its top
}

void MDIForm1::SET_STARTUP_SWITCH() { startup_switch_ = true; }

void MDIForm1::set_status_text(const std::string& text) {
    Label1->setText(QString::fromStdString(text));
    Label1->repaint();
}

void MDIForm1::set_progress(int percent) { Panel3D3->set_flood_percent(percent); }

void MDIForm1::show_hint(const std::string& hint) {
    QString text = screen_caption(hint);
    if (Label1->text() != text) set_status_text(text.toStdString());
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_area->viewport() && event->type() == QEvent::MouseMove) show_hint("");
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    forms::run_event([this] { MDIForm_Resize(); });
}

void MDIForm1::MDIForm_Resize() {
    if (!DIAGRAM_WINDOW_LOADED || !shell_hooks().DIAGRAM_WINDOW) return;
    QWidget* diagram = shell_hooks().DIAGRAM_WINDOW();
    if (diagram == nullptr) return;
    QWidget* frame = forms::mdi_frame(*diagram);
    if (frame == nullptr) frame = diagram;
    const int width = forms::to_twips(this->width());
    const int height = forms::to_twips(this->height());
    QRect g = frame->geometry();
    if (width > 5000) g.setWidth(forms::to_pixels(0.75 * width));
    if (height > 4000) g.setHeight(forms::to_pixels(height - 1200));
    g.moveTo(forms::to_pixels(3025), 0);
    frame->setGeometry(g);
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    if (!ending_ && !write_back_pending_edits()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace pz
