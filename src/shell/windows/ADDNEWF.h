// The new project window ("Create New Project Database"): a new project is a byte copy of the seed
// database under a name the user chooses. The window does not open the new project.
//
// Where the old window had no checks: "Create" refuses a new name that is the open project's file
// or the seed itself, and copies through a temporary file beside the target, so that a failed copy
// is reported and leaves any file of that name as it was.
#pragma once

#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace forms {
class CommonDialog;
}

namespace pz {

// The outcome of a whole-file operation: done, or failed with a message saying why.
struct FileResult {
    bool ok = true;
    std::string message;
};

// The temporary file a copy to target is written to first: "<target>.part", one fixed name, so
// that a copy killed half way leaves one file that the next copy to target replaces.
std::string temporary_copy_name(const std::string& target);

// Copies source to target: first into target's temporary file, then renamed over target. Target
// is then either a complete copy or unchanged. With is_whole, a copy it finds not whole is
// discarded and target left as it was.
FileResult copy_whole_file(const std::string& source, const std::string& target,
                           bool (*is_whole)(const std::string& path) = nullptr);

// The main window's shared file dialog (its CMDialog1), or the program's own when no main window
// is loaded. It keeps its file name between uses.
forms::CommonDialog& shared_file_dialog();

class ADDNEWF : public QDialog, public forms::SingleInstance<ADDNEWF> {
public:
    ADDNEWF();

    QLabel* Label1 = nullptr;                 // "New Database Name"
    forms::TextBox* Text1 = nullptr;
    QPushButton* Command3D1 = nullptr;        // "Browse" for the new name
    QLabel* Label2 = nullptr;                 // "Seed File Name"
    forms::TextBox* Text2 = nullptr;
    QPushButton* Command3D2 = nullptr;        // "Browse" for the seed
    QPushButton* Command3D3 = nullptr;        // "Create"
    QPushButton* Command3D4 = nullptr;        // "Close"

    void Form_Load();
    void Command3D1_Click();
    void Command3D2_Click();
    void Command3D3_Click();
    void Command3D4_Click();
};

// Puts the window into the main window's "New Project" hook.
void register_ADDNEWF();

}  // namespace pz
