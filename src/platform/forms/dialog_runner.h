// Runs modal windows. The real runner waits in the dialog's own event loop; the scripted one in
// scripted.h acts on the dialog and returns at once, so that no test blocks.
#pragma once

class QDialog;

namespace forms {

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Shows the dialog modally and returns its result code (QDialog::Accepted or Rejected).
    virtual int run(QDialog& dialog) = 0;
};

class QtDialogRunner : public DialogRunner {
public:
    int run(QDialog& dialog) override;
};

}  // namespace forms
