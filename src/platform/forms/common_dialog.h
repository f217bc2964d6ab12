// The common dialog control that windows hold (CMDialog1), with the old control's properties,
// showing its dialogs through the file dialog service.
#pragma once

#include "platform/forms/file_dialog.h"

#include <string>

namespace forms {

// The common dialog control (CMDialog1). FileName is kept between uses; after a choice it holds
// the full path and FileTitle the name without its folder. With CancelError set, cancelling raises
// RuntimeError 32755 as the old control did; otherwise Show* returns false.
class CommonDialog {
public:
    std::string DialogTitle;
    std::string Filter;
    int FilterIndex = 1;
    std::string FileName;
    std::string FileTitle;
    std::string InitDir;
    std::string DefaultExt;
    bool CancelError = false;
    bool OverwritePrompt = false;

    bool ShowOpen();
    bool ShowSave();

private:
    bool show(FileDialogMode mode);
};

}  // namespace forms
