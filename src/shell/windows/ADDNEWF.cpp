#include "shell/windows/ADDNEWF.h"

#include "database/engine/globals.h"
#include "platform/forms/event_entry.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"
#include "platform/vb/kept_files.h"
#include "platform/vb/text.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/hooks.h"

#include <QLabel>
#include <QPushButton>

#include <filesystem>

namespace pz {

namespace fs = std::filesystem;

namespace {

const char* const TITLE = "Create New Project Database";

// Runs a browse: cancelling is caught and the box takes the dialog's file name as it stands.
void browse(forms::CommonDialog& dialog, bool save, forms::TextBox& box) {
    try {
        if (save) dialog.ShowSave();
        else dialog.ShowOpen();
    } catch (const forms::RuntimeError& e) {
        if (e.number() != forms::err::CANCEL_ERROR) throw;
    }
    box.set_text(vb::Trim(dialog.FileName));
}

// Removes the temporary copies that earlier versions made beside target under names of their own,
// "<target>.part" and one to six digits, which a killed copy left behind.
void remove_numbered_parts(const fs::path& target) {
    const std::string prefix = target.filename().string() + ".part";
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        std::error_code ignored;
        if (it->symlink_status(ignored).type() == fs::file_type::regular) fs::remove(it->path(), ignored);
    }
}

}  // namespace

std::string temporary_copy_name(const std::string& target) { return target + ".part"; }

FileResult copy_whole_file(const std::string& source, const std::string& target,
                           bool (*is_whole)(const std::string& path)) {
    std::error_code ec;
    if (source.empty()) return {false, "No file to copy from was given."};
    if (target.empty()) return {false, "No file name was given."};
    if (!fs::is_regular_file(source, ec)) return {false, "'" + source + "' does not exist or is not a file."};
    if (fs::is_directory(target, ec)) return {false, "'" + target + "' is a folder."};
    const fs::path to = fs::absolute(target, ec);
    const std::string part = temporary_copy_name(to.string());
    // What a copy that was killed left under the name: removed (a link is removed, never followed),
    // with any journal beside it that would otherwise be rolled into the new copy when it is checked.
    const auto discard = [&part] {
        std::error_code ignored;
        fs::remove(part, ignored);
        fs::remove(part + "-journal", ignored);
    };
    discard();
    remove_numbered_parts(to);
    fs::copy_file(source, part, ec);
    if (ec) {
        discard();
        return {false, "'" + source + "' could not be copied to '" + target + "': " + ec.message() + "."};
    }
    if (is_whole && !is_whole(part)) {
        discard();
        return {false, "The copy of '" + source + "' fails the database integrity check; '" + target +
                           "' has been left as it was."};
    }
    fs::rename(part, to, ec);
    if (ec) {
        discard();
        return {false, "'" + target + "' could not be replaced: " + ec.message() + "."};
    }
    return {};
}

forms::CommonDialog& shared_file_dialog() {
    static forms::CommonDialog own;
    return MDIForm1::loaded() ? MDIForm1::instance().CMDialog1 : own;
}

ADDNEWF::ADDNEWF() {
    forms::apply_layout_font(*this);
    setObjectName(QStringLiteral("ADDNEWF"));
    setWindowTitle(QString::fromLatin1(TITLE));
    setModal(true);
    forms::set_twips_size(*this, 6015, 2700);

    Label1 = new QLabel(QStringLiteral("New Database Name"), this);
    forms::set_twips_geometry(*Label1, 120, 120, 5700, 255);
    Text1 = new forms::TextBox(this);
    forms::set_twips_geometry(*Text1, 120, 375, 5760, 285);
    Command3D1 = new QPushButton(QStringLiteral("Browse"), this);
    forms::set_twips_geometry(*Command3D1, 4785, 720, 1095, 315);

    Label2 = new QLabel(QStringLiteral("Seed File Name"), this);
    forms::set_twips_geometry(*Label2, 120, 1080, 5700, 255);
    Text2 = new forms::TextBox(this);
    forms::set_twips_geometry(*Text2, 120, 1335, 5760, 285);
    Command3D2 = new QPushButton(QStringLiteral("Browse"), this);
    forms::set_twips_geometry(*Command3D2, 4785, 1680, 1095, 315);

    Command3D3 = new QPushButton(QStringLiteral("Create"), this);
    forms::set_twips_geometry(*Command3D3, 3570, 2220, 1095, 375);
    Command3D4 = new QPushButton(QStringLiteral("Close"), this);
    forms::set_twips_geometry(*Command3D4, 4785, 2220, 1095, 375);

    auto wire = [this](QPushButton* b, void (ADDNEWF::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { forms::run_event([this, handler] { (this->*handler)(); }); });
    };
    wire(Command3D1, &ADDNEWF::Command3D1_Click);
    wire(Command3D2, &ADDNEWF::Command3D2_Click);
    wire(Command3D3, &ADDNEWF::Command3D3_Click);
    wire(Command3D4, &ADDNEWF::Command3D4_Click);
    Form_Load();
}

void ADDNEWF::Form_Load() { forms::centre_in_view(*this); }

void ADDNEWF::Command3D1_Click() {
    forms::CommonDialog& d = shared_file_dialog();
    d.DefaultExt = "mdb";
    d.Filter = "Pymo Database (*.mdb)|*.mdb|All files (*.*)|*.*";
    d.CancelError = true;
    browse(d, true, *Text1);
}

void ADDNEWF::Command3D2_Click() {
    forms::CommonDialog& d = shared_file_dialog();
    d.DefaultExt = "mdb";
    d.Filter = "Seed Database (seedv3.mdb)|seedv3.mdb|All files (*.*)|*.*";
    d.CancelError = true;
    // The seed chosen stays in the seed box only: the dialog goes back to the name it held, so that
    // Open Project never starts on the seed.
    const std::string held = d.FileName;
    const std::string held_title = d.FileTitle;
    browse(d, false, *Text2);
    d.FileName = held;
    d.FileTitle = held_title;
}

void ADDNEWF::Command3D3_Click() {
    const std::string target = vb::Trim(Text1->text());
    const std::string seed = vb::Trim(Text2->text());

    // The open project and the seed itself are never copied over.
    if (vb::same_file(target, vb::Trim(CURRENT_DATABASE))) {
        forms::Beep();
        forms::MsgBox("'" + target + "' is the open project and cannot be replaced by a new one.\r"
                      "Choose another name for the new project.",
                      forms::Buttons::OkOnly, forms::Icon::Exclamation, TITLE);
        return;
    }
    if (vb::is_seed_database(target)) {
        forms::Beep();
        forms::MsgBox("'" + target + "' is the seed database that new projects are copied from and cannot be replaced.\r"
                      "Choose another name for the new project.",
                      forms::Buttons::OkOnly, forms::Icon::Exclamation, TITLE);
        return;
    }
    if (vb::same_file(target, seed)) {
        forms::Beep();
        forms::MsgBox("The new database and the seed file are the same file.\rChoose another name for the new project.",
                      forms::Buttons::OkOnly, forms::Icon::Exclamation, TITLE);
        return;
    }

    const std::string question = "Create '" + target + "' from '" + seed + "'\rContinue with database creation?";
    if (forms::MsgBox(question, forms::Buttons::YesNo, forms::Icon::Question, TITLE, 2) != forms::Answer::Yes) return;

    FileResult copied = copy_whole_file(seed, target);
    if (!copied.ok) {
        forms::Beep();
        forms::MsgBox("Database creation failed.\r" + copied.message, forms::Buttons::OkOnly, forms::Icon::Exclamation,
                      TITLE);
        return;
    }
    forms::MsgBox("Database creation complete.", forms::Buttons::OkOnly, forms::Icon::Exclamation);
    accept();
}

void ADDNEWF::Command3D4_Click() { reject(); }

void register_ADDNEWF() {
    shell_hooks().show_ADDNEWF = [] { forms::show_modal<ADDNEWF>(); };
    if (MDIForm1::loaded()) MDIForm1::instance().refresh_commands();
}

}  // namespace pz
