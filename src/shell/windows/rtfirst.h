// The welcome window: borderless, pale grey, 7640 x 5850 twips, centred. It shows the program's
// name, edition and version and offers "Continue", "License Agreement" and "Quit Pymo"; its timer
// continues by itself 8000 ms after the window was created. Its load step sets PROGRAM_VERSION and
// CURRENT_INTENSITY_METHOD = 0.
//
// When the timer fires while the agreement window is open, the welcome window continues as soon as
// the agreement window closes.
#pragma once

#include "platform/forms/single_instance.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace pz {

class rtfirst : public QDialog, public forms::SingleInstance<rtfirst> {
    Q_OBJECT
public:
    rtfirst();

    QFrame* Panel3D1 = nullptr;    // the raised panel that fills the window
    QFrame* logo_panel = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* product_word = nullptr;   // "Pymo", left 885 in the logo panel
    QLabel* edition_mark = nullptr;   // "ZQ", left 2310
    QLabel* figure_three = nullptr;   // "3", left 2775
    QLabel* Label3 = nullptr;         // version line
    QPushButton* Command3D1 = nullptr;   // "Continue"
    QPushButton* Command3D2 = nullptr;   // "License Agreement"
    QPushButton* Command3D3 = nullptr;   // "Quit Pymo"
    QTimer* Timer1 = nullptr;

    void Form_Load();
    void Command3D1_Click();
    void Command3D2_Click();
    void Command3D3_Click();
    void Timer1_Timer();

    // Whether the last welcome window ended with "Quit Pymo" (read after it has been dropped).
    static bool quit_chosen();

private:
    bool agreement_open_ = false;
    bool continue_pending_ = false;
};

}  // namespace pz
