// The pass limit notice FIFTY_IT: shown modally by the grade line passes when they reached their
// pass limit without the grade line settling. It explains why and what to change; its check box
// silences the notice for the rest of the session (HGL_NOTICE_SUPPRESSED, set by Close).
#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/single_instance.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace pz {

class FIFTY_IT : public QDialog, public forms::SingleInstance<FIFTY_IT> {
public:
    FIFTY_IT();

    QLabel* Label2 = nullptr;                  // "Attention:"
    forms::ControlArray<QLabel> Label1;        // 0 the message line; then headings and texts
    QCheckBox* SSCheck1 = nullptr;             // "Do not show this message again for this session."
    QPushButton* Command1 = nullptr;           // "Close"

    void Command1_Click();

    // Shows the notice modally with its message line; returns when it is closed.
    static void show_notice(const std::string& message);
};

}  // namespace pz
