// The diagram window "Storm Sewer Diagram": a modeless child of the main window that holds the
// diagramming control on which the current system is drawn, a one-line hint, and the diagnosis log
// List2, a developer's trace of what the diagram handlers and the node and reach editor did, hidden
// until asked for, with the commands Clear, List Entities, Print and Turn Off Log. The window is
// created at its first use and stays loaded; its log lives as long as the window. Sizes are in twips.
#pragma once

#include "platform/forms/single_instance.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace netdiagram {
class NetDiagram;
}

namespace pz {

class Diagi : public QWidget, public forms::SingleInstance<Diagi> {
    Q_OBJECT
public:
    Diagi();
    ~Diagi() override;   // clears DIAGRAM_WINDOW_LOADED

    // Shows the window as a child of the main window, loading and placing it first when needed.
    static void show_window();

    // Called for every new window before its load step, with its controls in place: the diagram's
    // event handlers connect to the control here.
    static std::function<void(Diagi&)>& on_created();

    // Appends one line at the end of the log, creating the window when needed. With empty_above
    // >= 0 the log is emptied first when it holds more than that many lines (the reach-stretch
    // handler passes 200, the editor's record procedures 300).
    static void log(const std::string& line, int empty_above = -1);

    // Controls.
    netdiagram::NetDiagram* ndNetDiagram41 = nullptr;   // the diagram
    QLineEdit* Text1 = nullptr;             // hint "Click on any Node to view edit window."
    QListWidget* List2 = nullptr;           // the diagnosis log, one line per item
    QPushButton* Command5 = nullptr;        // "Clear"
    QPushButton* Command6 = nullptr;        // "List Entities"
    QPushButton* Command7 = nullptr;        // "Print"
    QPushButton* Command8 = nullptr;        // "Turn Off Log"
    QLabel* Label5 = nullptr;               // double-click target that shows or hides the log

    // Event handlers.
    void Form_Load();
    void Form_Resize();
    void Label5_DblClick();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    // The main window's "Diagnosis Window - On/Off": hides the log and its four buttons when the
    // log is shown, shows all five otherwise.
    void toggle_log();
    // The hint visible and in front (opening a project, changing the system).
    void show_hint();

    // The log's lines, first to last.
    std::vector<std::string> log_lines() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set_log_visible(bool visible, bool all_buttons);
    QWidget* outer_window();
    QWidget* diagram_widget();
};

}  // namespace pz
