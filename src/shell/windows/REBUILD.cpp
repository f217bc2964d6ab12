#include "shell/windows/REBUILD.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/message_box.h"
#include "platform/forms/mouse_pointer.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/jet/jet.h"
#include "platform/jet/whole_file.h"
#include "platform/vb/kept_files.h"
#include "platform/vb/text.h"
#include "shell/windows/ADDNEWF.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/hooks.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace pz {

namespace fs = std::filesystem;

namespace {

const char* const TITLE = "Rebuild Database";
const char* const BACKUP_NAME = "Rebuild.BAK";
const char* const COMPACTED_NAME = "TEMP0000.MDA";

bool can_create_file_in(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return false;
    const fs::path probe = folder / ".pz-write-probe";
    {
        std::ofstream out(probe);
        if (!out) return false;
    }
    fs::remove(probe, ec);
    return true;
}

std::vector<std::string> sorted_tables(jet::Database& db) {
    std::vector<std::string> names = db.table_names();
    for (auto& n : names) n = vb::UCase(n);
    std::sort(names.begin(), names.end());
    return names;
}

// Restores the normal pointer when the rebuild ends, however it ends.
struct Hourglass {
    Hourglass() { forms::set_mouse_pointer(forms::MousePointer::Hourglass); }
    ~Hourglass() { forms::set_mouse_pointer(forms::MousePointer::Default); }
};

}  // namespace

std::string rebuild_work_folder(const std::string& project, const std::string& working_folder) {
    if (can_create_file_in(working_folder)) return working_folder;
    std::error_code ec;
    return fs::absolute(project, ec).parent_path().string();
}

RebuildResult rebuild_project_file(const std::string& project, const std::string& work_folder) {
    using Status = RebuildResult::Status;
    RebuildResult r;
    r.backup = (fs::path(work_folder) / BACKUP_NAME).string();
    r.compacted = (fs::path(work_folder) / COMPACTED_NAME).string();
    const auto failed = [&r](Status status, std::string message) {
        return RebuildResult{status, std::move(message), r.backup, r.compacted};
    };
    std::error_code ec;

    // The project must open before anything is written: one that is not a project, or was left in the
    // middle of a change, is refused here and the backup of an earlier rebuild stays as it was.
    std::shared_ptr<jet::Database> db;
    std::vector<std::string> tables;
    try {
        db = jet::Database::open(project, true);
        tables = sorted_tables(*db);
    } catch (const std::exception& e) {
        return failed(Status::ProjectDoesNotOpen, std::string("The project does not open: ") + e.what());
    }

    // The backup of the project as it is, put over the old one only once the copy is checked whole.
    FileResult backup = copy_whole_file(project, r.backup, jet::file_is_whole);
    if (!backup.ok) return failed(Status::BackupFailed, backup.message);

    // The compacted copy, written where no older one stands, nor the journal of a compaction that
    // was killed (it would be rolled into the new copy when that is opened).
    fs::remove(r.compacted + "-journal", ec);
    fs::remove(r.compacted, ec);
    if (ec) return failed(Status::CompactionFailed, "The old " + r.compacted + " could not be removed: " + ec.message() + ".");
    try {
        db->compact_to(r.compacted);
        db.reset();
    } catch (const std::exception& e) {
        return failed(Status::CompactionFailed, std::string("The database could not be compacted: ") + e.what());
    }

    // The copy must open as a project with the same tables before it replaces anything.
    try {
        auto copy = jet::Database::open(r.compacted, true);
        if (sorted_tables(*copy) != tables)
            return failed(Status::CopyDoesNotOpen, "The compacted copy does not hold the project's tables.");
    } catch (const std::exception& e) {
        return failed(Status::CopyDoesNotOpen, std::string("The compacted copy does not open: ") + e.what());
    }

    FileResult replaced = copy_whole_file(r.compacted, project, jet::file_is_whole);
    if (!replaced.ok) return failed(Status::ReplaceFailed, replaced.message);
    return r;
}

REBUILD::REBUILD() {
    forms::apply_layout_font(*this);
    setObjectName(QStringLiteral("REBUILD"));
    setWindowTitle(QString::fromLatin1(TITLE));
    setModal(true);
    forms::set_twips_size(*this, 6015, 1815);

    Label1 = new QLabel(QStringLiteral("Database Name"), this);
    forms::set_twips_geometry(*Label1, 120, 120, 5700, 255);
    Text1 = new forms::TextBox(this);
    forms::set_twips_geometry(*Text1, 120, 375, 5760, 285);
    Command3D1 = new QPushButton(QStringLiteral("Browse"), this);
    forms::set_twips_geometry(*Command3D1, 4785, 720, 1095, 315);
    Command3D3 = new QPushButton(QStringLiteral("Rebuild"), this);
    forms::set_twips_geometry(*Command3D3, 3570, 1320, 1095, 375);
    Command3D4 = new QPushButton(QStringLiteral("Close"), this);
    forms::set_twips_geometry(*Command3D4, 4785, 1320, 1095, 375);

    auto wire = [this](QPushButton* b, void (REBUILD::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { forms::run_event([this, handler] { (this->*handler)(); }); });
    };
    wire(Command3D1, &REBUILD::Command3D1_Click);
    wire(Command3D3, &REBUILD::Command3D3_Click);
    wire(Command3D4, &REBUILD::Command3D4_Click);
    Form_Load();
}

void REBUILD::Form_Load() { forms::centre_in_view(*this); }

void REBUILD::Command3D1_Click() {
    forms::CommonDialog& d = shared_file_dialog();
    d.DefaultExt = "mdb";
    d.Filter = "Pymo Database (*.mdb)|*.mdb|All files (*.*)|*.*";
    d.CancelError = true;
    try {
        d.ShowOpen();
    } catch (const forms::RuntimeError& e) {
        if (e.number() != forms::err::CANCEL_ERROR) throw;
    }
    Text1->set_text(vb::Trim(d.FileName));
}

void REBUILD::Command3D3_Click() {
    if (vb::Len(Text1->text()) < 3) {
        forms::Beep();
        forms::MsgBox("Database name missing.", forms::Buttons::OkOnly, forms::Icon::Exclamation, "INVALID DATA");
        return;
    }
    const std::string name = vb::Trim(Text1->text());
    if (vb::same_file(name, vb::Trim(CURRENT_DATABASE))) {
        forms::Beep();
        forms::MsgBox("Current file " + name + " cannot be rebuilt while open.");
        return;
    }
    if (vb::is_seed_database(name)) {
        forms::Beep();
        forms::MsgBox("'" + name + "' is the seed database that new projects are copied from; it is never rebuilt.",
                      forms::Buttons::OkOnly, forms::Icon::Exclamation, TITLE);
        return;
    }
    if (forms::MsgBox("Rebuild database " + name + ". Continue?", forms::Buttons::YesNo, forms::Icon::Question, TITLE,
                      2) != forms::Answer::Yes)
        return;

    RebuildResult result;
    {
        Hourglass busy;
        std::error_code ec;
        result = rebuild_project_file(name, rebuild_work_folder(name, fs::current_path(ec).string()));
    }
    if (result.status != RebuildResult::Status::Rebuilt) {
        forms::Beep();
        forms::MsgBox("Rebuilding stopped: " + result.message + "\r" + name + " has not been changed.",
                      forms::Buttons::OkOnly, forms::Icon::Exclamation, TITLE);
        return;
    }
    forms::MsgBox("Database rebuilding complete.");
    accept();
}

void REBUILD::Command3D4_Click() { reject(); }

void register_REBUILD() {
    shell_hooks().show_REBUILD = [] { forms::show_modal<REBUILD>(); };
    if (MDIForm1::loaded()) MDIForm1::instance().refresh_commands();
}

}  // namespace pz
