#include "platform/forms/common_dialog.h"

#include "platform/forms/runtime_error.h"
#include "platform/forms/services.h"

#include <filesystem>

namespace forms {

bool CommonDialog::ShowOpen() { return show(FileDialogMode::Open); }
bool CommonDialog::ShowSave() { return show(FileDialogMode::Save); }

bool CommonDialog::show(FileDialogMode mode) {
    FileDialogRequest r;
    r.mode = mode;
    r.title = DialogTitle;
    r.filter = Filter;
    r.filter_index = FilterIndex;
    r.file_name = FileName;
    r.initial_dir = InitDir;
    r.default_ext = DefaultExt;
    r.overwrite_prompt = OverwritePrompt;
    auto chosen = services().file_dialog().choose(r);
    if (!chosen) {
        if (CancelError) throw RuntimeError(err::CANCEL_ERROR, "Cancel was selected.");
        return false;
    }
    std::string path = *chosen;
    if (!DefaultExt.empty() && !path.empty() && !std::filesystem::path(path).has_extension()) path += "." + DefaultExt;
    FileName = path;
    FileTitle = std::filesystem::path(path).filename().string();
    return true;
}

}  // namespace forms
