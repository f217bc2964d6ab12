// The project rebuild window ("Rebuild Database"): keeps a backup copy "Rebuild.BAK", compacts the
// project into "TEMP0000.MDA" and puts the compacted copy in place of the project. It refuses the
// open project and a name of fewer than 3 characters.
//
// Both files go in the current working folder when it is writable, else beside the project. A
// project that does not open (one left in the middle of a change among them) is refused before any
// file is written. The backup replaces the old one only once its copy passes the database's
// integrity check. The project is replaced only when the compacted copy opens as a project with
// the same tables and passes the check, and through a temporary file beside it: a failed copy,
// compaction or replacement is reported and leaves the project as it was.
#pragma once

#include "platform/forms/single_instance.h"
#include "platform/forms/text_box.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace pz {

// The folder for "Rebuild.BAK" and "TEMP0000.MDA": working_folder when a file can be created in
// it, else the project's own folder.
std::string rebuild_work_folder(const std::string& project, const std::string& working_folder);

struct RebuildResult {
    enum class Status { Rebuilt, ProjectDoesNotOpen, BackupFailed, CompactionFailed, CopyDoesNotOpen, ReplaceFailed };
    Status status = Status::Rebuilt;
    std::string message;       // why it failed
    std::string backup;        // full path of Rebuild.BAK
    std::string compacted;     // full path of TEMP0000.MDA
};

// The rebuild itself: the project opened, backup, compaction, check, replacement. The project file
// is written only by the last step, and only when the ones before it succeeded.
RebuildResult rebuild_project_file(const std::string& project, const std::string& work_folder);

class REBUILD : public QDialog, public forms::SingleInstance<REBUILD> {
public:
    REBUILD();

    QLabel* Label1 = nullptr;                 // "Database Name"
    forms::TextBox* Text1 = nullptr;
    QPushButton* Command3D1 = nullptr;        // "Browse"
    QPushButton* Command3D3 = nullptr;        // "Rebuild"
    QPushButton* Command3D4 = nullptr;        // "Close"

    void Form_Load();
    void Command3D1_Click();
    void Command3D3_Click();
    void Command3D4_Click();
};

// Puts the window into the main window's "Rebuild Project Database" hook.
void register_REBUILD();

}  // namespace pz
