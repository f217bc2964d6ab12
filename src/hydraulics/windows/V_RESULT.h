// The verification result window V_RESULT "VERIFY NODES AND REACHES": a modeless child of the main
// window listing the findings of the node and reach verification, one line each, with the system
// they concern, a Print and a Close button. One instance; its lines live while it is loaded.
#pragma once

#include "platform/forms/single_instance.h"

#include <QWidget>

#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace pz {

class VerificationList;

class V_RESULT : public QWidget, public forms::SingleInstance<V_RESULT> {
public:
    V_RESULT();   // runs Form_Load

    QLabel* Label2 = nullptr;         // "Current System:"
    QLabel* Label3 = nullptr;         // the system (the verified one after a verification)
    QPushButton* Command3D9 = nullptr;   // "Print"
    QPushButton* Command3D11 = nullptr;  // "Close"
    QListWidget* List2 = nullptr;

    void Form_Load();
    // The list's size for an outer window size of W x H twips.
    void Form_Resize(double W, double H);
    void Command3D9_Click();    // Print
    void Command3D11_Click();   // Close

    // Shows the window modeless (loading it when needed); an open window keeps its list and label.
    static void show_window();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// The verification's view of the window: show() shows it, show_for_system() also names the
// verified system in Label3, add_line() appends to List2.
VerificationList& V_RESULT_list();

}  // namespace pz
