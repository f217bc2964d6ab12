// The main window: the frame of the program. It owns the twelve table cursors of the open project,
// the system selector Combo1 (the current system), the label-set selector Combo2, the status text
// Label1 and the progress panel Panel3D3; its menus and tool bar open every other window.
//
// Start-up is MDIForm_Load (settings file, constants, welcome window, label sets). Opening a project
// is FILE_OPEN_Click; the system change is Combo1_Click. Commands whose window belongs to a later
// subsystem go through shell_hooks() and stay disabled while their hook is empty.
//
// The current system: the system last chosen through Combo1_Click (current_system()). The selector's
// text can be typed without a system change, so the commands that act on the current system refuse
// with a message when the trimmed text differs from it (check_selector()).
#pragma once

#include "database/engine/project_cursors.h"
#include "database/engine/settings_file.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/hint_button.h"
#include "platform/forms/hint_panel.h"
#include "platform/forms/progress_panel.h"
#include "platform/forms/single_instance.h"

#include <QMainWindow>

#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace pz {

class MDIForm1 : public QMainWindow, public forms::SingleInstance<MDIForm1> {
    Q_OBJECT
public:
    MDIForm1();
    ~MDIForm1() override;

    // Start-up, before the window is shown: READ_INI_FILE, PI and GRAVITY, the welcome window
    // (modal), SET_STARTUP_SWITCH, the label sets "1" to "10". False when the user chose
    // "Quit Pymo" in the welcome window: the program then ends without showing this window.
    bool MDIForm_Load();

    // The table cursors (Data0 on T0 ... Data85 on T85).
    ProjectCursors& cursors() { return cursors_; }
    jet::DataControl& Data0;
    jet::DataControl& Data1;
    jet::DataControl& Data2;
    jet::DataControl& Data6;
    jet::DataControl& Data7;
    jet::DataControl& Data16;
    jet::DataControl& Data27;
    jet::DataControl& Data30;
    jet::DataControl& Data51;
    jet::DataControl& Data52;
    jet::DataControl& DATA60;
    jet::DataControl& Data85;

    // Controls.
    forms::ComboBox* Combo1 = nullptr;        // system selector
    forms::ComboBox* Combo2 = nullptr;        // label-set selector "1".."10"
    QLabel* Label1 = nullptr;                 // status and hint text
    forms::ProgressPanel* Panel3D3 = nullptr; // progress panel
    QLabel* Label2 = nullptr;                 // hidden, "Label2"
    forms::HintPanel* SSPanel1 = nullptr;     // the tool bar
    forms::CommonDialog CMDialog1;            // the main window's file dialog
    QMdiArea* mdi_area = nullptr;             // where the child windows open

    // Menus and their items.
    QMenu* File_Pulldown = nullptr;
    QAction* New_Project_Pulldown = nullptr;
    QAction* FILE_OPEN = nullptr;
    QAction* Rebuild_Project_Pulldown = nullptr;
    QAction* SetupFiles = nullptr;
    std::array<QAction*, 4> file{};           // file1 .. file4
    QMenu* Util_menu = nullptr;
    QAction* importss = nullptr;
    QAction* Exit_program = nullptr;
    QAction* Project_Pulldown = nullptr;
    QMenu* Edit_pulldown = nullptr;
    QAction* SS_ADD = nullptr;
    QAction* SS_Outfall = nullptr;            // hidden
    QAction* divide_combine = nullptr;        // hidden
    QAction* renum_pd = nullptr;
    QAction* Structure_pulldown = nullptr;
    QAction* Pipe_pulldown = nullptr;
    QAction* pipeclass = nullptr;
    QAction* IDF_COEFF = nullptr;
    QAction* TIME_INTENSITY = nullptr;
    QMenu* compute_pulldown = nullptr;
    QAction* Compute_reports_1 = nullptr;
    QAction* Compute_reports_2 = nullptr;
    QAction* Compute_reports_3 = nullptr;
    QAction* Compute_reports_4 = nullptr;
    QAction* porder = nullptr;
    QAction* Verify_node_and_reach = nullptr;
    QAction* print_structures = nullptr;
    QAction* print_pipes = nullptr;
    QAction* print_nodes = nullptr;
    QAction* print_reaches = nullptr;
    QAction* dr_str_table = nullptr;
    QAction* IDFDATA = nullptr;
    QAction* userdefs = nullptr;
    QAction* cost_analysis = nullptr;
    QMenu* helpp = nullptr;
    QAction* licagreex = nullptr;
    QAction* techsuppq = nullptr;
    QAction* versionss = nullptr;
    QAction* aboutpymo = nullptr;
    QMenu* techs = nullptr;
    QAction* tableedit = nullptr;
    QAction* diagwin = nullptr;

    // Tool buttons.
    forms::HintButton* Command8 = nullptr;    // project setup
    forms::HintButton* Command9 = nullptr;    // systems
    forms::HintButton* Command10 = nullptr;   // structure definitions
    forms::HintButton* Command11 = nullptr;   // pipe definitions
    forms::HintButton* Command12 = nullptr;   // diagram classes
    forms::HintButton* Command4 = nullptr;    // flow lines
    forms::HintButton* Command13 = nullptr;   // cost
    forms::HintButton* Command5 = nullptr;    // diagram labels
    forms::ControlArray<forms::HintButton> Command3;   // 0 pipe sizes, 1 hydraulics
    forms::ControlArray<forms::HintButton> Command1;   // 0 redraw, 1 redraw and fit
    forms::ControlArray<forms::HintButton> Command6;   // 0 zoom in, 1 zoom out
    forms::ControlArray<forms::HintButton> Command7;   // 0 print with dialog, 1 direct

    // Procedures other code calls.
    void Combo1_Click();
    void Command1_Click(int Index);
    void FILE_OPEN_Click(int Index);
    void COUNT_COMMAND();
    void SET_STARTUP_SWITCH();

    // The current system: the system last chosen through Combo1_Click ("" before any).
    const std::string& current_system() const { return current_system_; }
    // For commands that act on the current system: true when the selector's trimmed text is the
    // current system; otherwise beeps, says so and returns false.
    bool check_selector();
    // When typing in the selector ends (Return, or the focus leaves it): a listed system's name
    // chooses that system; any other text gives way, after a beep, to the current system's name.
    void settle_selector_text();
    // check_selector(), then the current system; nullopt after the refusal.
    std::optional<std::string> checked_system();
    bool project_open() const { return project_open_; }
    int command_count() const { return command_count_; }

    // Status text and progress panel, repainted at once.
    void set_status_text(const std::string& text);
    void set_progress(int percent);

    // Recomputes which commands are enabled: after a project opens, and after a subsystem has
    // filled its hooks.
    void refresh_commands();
    // Applies what READ_INI_FILE read to the recent-file items.
    void apply_settings(const IniSettings& settings);
    // The caption of recent-file item k (1..4), as stored (the digit, a blank and a path).
    const std::string& recent_caption(int k) const { return recent_caption_[static_cast<std::size_t>(k - 1)]; }

    // Opens the project file at path, as a recent-file item does: a missing file is reported and
    // nothing is opened. (The program's command line uses it.)
    void open_project_file(const std::string& path);

    // Menu and tool bar handlers.
    void New_Project_Pulldown_Click();
    void Rebuild_Project_Pulldown_Click();
    void SetupFiles_Click();
    void file_Click(int k);
    void importss_Click();
    void Exit_program_Click();
    void Project_Pulldown_Click();
    void SS_ADD_Click();
    void SS_Outfall_Click();
    void divide_combine_Click();
    void renum_pd_Click();
    void Structure_pulldown_Click();
    void Pipe_pulldown_Click();
    void pipeclass_Click();
    void IDF_COEFF_Click();
    void TIME_INTENSITY_Click();
    void Compute_reports_2_Click();
    void Compute_reports_3_Click();
    void Compute_reports_4_Click();
    void porder_Click();
    void Verify_node_and_reach_Click();
    void dr_str_table_Click();
    void cost_analysis_Click();
    void licagreex_Click();
    void techsuppq_Click();
    void versionss_Click();
    void aboutpymo_Click();
    void tableedit_Click();
    void diagwin_Click();
    void Command3_Click(int Index);
    void Command4_Click();
    void Command5_Click();
    void Command6_Click(int Index);
    void Command7_Click(int Index);
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void MDIForm_Resize();

    // The header that "Send Direct to Printer" passes: the project path, " {", the current system,
    // "}    " and the date (mmm d, yyyy).
    std::string direct_print_header(const std::tm& today) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Command {
        QAction* action = nullptr;
        QWidget* widget = nullptr;
        bool needs_project = false;
        bool never = false;
        std::function<bool()> available;   // empty: always
    };

    void build_menus();
    void build_tool_bar();
    void add_command(QAction* action, bool needs_project, std::function<bool()> available = {});
    void add_command(QWidget* widget, bool needs_project, std::function<bool()> available = {});
    void connect_action(QAction* action, std::function<void()> handler);
    // A command that works on the open project: with none open it says so and does nothing.
    void connect_project_action(QAction* action, std::function<void()> handler);
    bool require_project();
    void show_hint(const std::string& hint);
    void open_checked_path(const std::string& path);
    void run_guarded_command(const std::function<void()>& show, bool loaded);
    bool guard_computation_command();
    // Writes back the editor's pending edits; false when that failed and the user chose to stay.
    bool write_back_pending_edits();

    ProjectCursors cursors_;
    std::string current_system_;
    bool project_open_ = false;
    bool startup_switch_ = false;
    bool ending_ = false;
    int command_count_ = 0;
    std::array<std::string, 4> recent_caption_{"1", "2", "3", "4"};
    std::vector<Command> commands_;
    std::shared_ptr<forms::StatusLine> status_line_;
};

}  // namespace pz
