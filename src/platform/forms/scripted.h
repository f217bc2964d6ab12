// Test doubles of the window layer's services. Each answers from a script and records what was
// asked, so that a test drives a window without ever blocking on a dialog.
//
//   forms::ScriptedServices s;                  // installed until s goes out of scope
//   s.message_box.answer(forms::Answer::Yes);   // the next box answers Yes
//   s.file_dialog.choose("/tmp/a.mdb");         // the next file dialog returns this path
//   s.dialogs.on("LICAGREE", [](QDialog& d) { ...; return QDialog::Accepted; });
//   ... drive the window ...
//   s.message_box.shown()                       // every box shown, in order
#pragma once

#include "platform/forms/dialog_runner.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/input_box.h"
#include "platform/forms/message_box.h"
#include "platform/forms/status_line.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDialog;

namespace forms {

class ScriptedMessageBox : public MessageBoxService {
public:
    struct Shown {
        MessageBoxRequest request;
        bool after_beep = false;   // a beep came between the previous box (or the start) and this one
        Answer answer = Answer::Ok;
    };
    // Answers for the next boxes, in order; without one a box answers with its default button.
    void answer(Answer a) { answers_.push_back(a); }
    const std::vector<Shown>& shown() const { return shown_; }
    int beeps() const { return beeps_; }
    void clear() { shown_.clear(); answers_.clear(); beeps_ = 0; beep_pending_ = false; }

    Answer show(const MessageBoxRequest& request) override;
    void beep() override;

private:
    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
    int beeps_ = 0;
    bool beep_pending_ = false;
};

class ScriptedInputBox : public InputBoxService {
public:
    // The next answers; nothing (the default when the script is empty) is a cancel.
    void answer(std::optional<std::string> text) { answers_.push_back(std::move(text)); }
    const std::vector<InputBoxRequest>& asked() const { return asked_; }
    std::optional<std::string> ask(const InputBoxRequest& request) override;

private:
    std::deque<std::optional<std::string>> answers_;
    std::vector<InputBoxRequest> asked_;
};

class ScriptedFileDialog : public FileDialogService {
public:
    void choose(std::string path) { answers_.push_back(std::move(path)); }
    void cancel() { answers_.push_back(std::nullopt); }
    const std::vector<FileDialogRequest>& requests() const { return requests_; }
    // The next answer; a cancel when the script is empty.
    std::optional<std::string> choose(const FileDialogRequest& request) override;

private:
    std::deque<std::optional<std::string>> answers_;
    std::vector<FileDialogRequest> requests_;
};

// Runs modal windows without showing them: the action scripted for the window's object name acts
// on it (clicks its buttons) and gives the result; without one the window is rejected at once.
class ScriptedDialogs : public DialogRunner {
public:
    using Action = std::function<int(QDialog&)>;
    // The action for every later run of the named window (replaces an earlier one).
    void on(const std::string& object_name, Action action) { actions_[object_name] = std::move(action); }
    const std::vector<std::string>& shown() const { return shown_; }

protected:
    int exec(QDialog& dialog) override;

private:
    std::map<std::string, Action> actions_;
    std::vector<std::string> shown_;
};

class RecordingStatusLine : public StatusLine {
public:
    std::vector<std::string> texts;
    std::vector<int> percents;
    void set_status_text(const std::string& text) override { texts.push_back(text); }
    void set_progress(int percent) override { percents.push_back(percent); }
};

// Installs the scripted services for its lifetime, then puts the real ones back.
class ScriptedServices {
public:
    ScriptedServices();
    ~ScriptedServices();
    ScriptedServices(const ScriptedServices&) = delete;
    ScriptedServices& operator=(const ScriptedServices&) = delete;

    ScriptedMessageBox& message_box;
    ScriptedInputBox& input_box;
    ScriptedFileDialog& file_dialog;
    ScriptedDialogs& dialogs;

private:
    struct Owned;
    std::unique_ptr<Owned> owned_;
    ScriptedServices(std::unique_ptr<Owned> owned);
};

}  // namespace forms
