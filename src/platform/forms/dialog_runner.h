// Runs modal windows. The real runner waits in the dialog's own event loop; the scripted one in
// scripted.h acts on the dialog and returns at once, so that no test blocks.
#pragma once

class QDialog;

namespace forms {

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Puts the dialog whole inside the main window's visible area, shows it modally and returns its
    // result code (QDialog::Accepted or Rejected).
    int run(QDialog& dialog);

protected:
    virtual int exec(QDialog& dialog) = 0;
};

class QtDialogRunner : public DialogRunner {
protected:
    int exec(QDialog& dialog) override;
};

}  // namespace forms
