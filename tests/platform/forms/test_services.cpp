// The services of the window layer and their scripted doubles: message boxes, input boxes, file
// dialogs (old filter strings, default extension, kept file name, cancel error), the error trap.
#include "platform/forms/event_entry.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/input_box.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/scripted.h"
#include "platform/forms/services.h"
#include "platform/forms/test_application.h"
#include "support/env_guard.h"
#include "support/test_project.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <type_traits>

using namespace forms;

TEST(FilterStrings, OldFormBecomesQtNameFilters) {
    struct Case {
        const char* old_filter;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Pymo Database (*.mdb)|*.mdb|All files (*.*)|*.*", {"Pymo Database (*.mdb)", "All files (*)"}},
        {"Pymo Palette File (*.plt)|*.plt|All files (*.*)|*.*", {"Pymo Palette File (*.plt)", "All files (*)"}},
        {"Pictures|*.jpg;*.gif;*.bmp", {"Pictures (*.jpg *.gif *.bmp)"}},
        {"Text (*.txt)|*.txt|Comma separated|*.csv", {"Text (*.txt)", "Comma separated (*.csv)"}},
        {"Lonely description", {"Lonely description (*)"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(qt_name_filters(c.old_filter), c.expected) << c.old_filter;
}

TEST(MessageBox, ScriptedAnswersAndRecordsWhatWasShown) {
    ScriptedServices s;
    s.message_box.answer(Answer::Yes);
    Beep();
    EXPECT_EQ(MsgBox("Replace it?", Buttons::YesNo, Icon::Question, "WARNING", 2), Answer::Yes);
    // Without a scripted answer the default button answers: No here, the second of Yes/No.
    EXPECT_EQ(MsgBox("Again?", Buttons::YesNo, Icon::Exclamation, "", 2), Answer::No);
    EXPECT_EQ(MsgBox("Done."), Answer::Ok);

    ASSERT_EQ(s.message_box.shown().size(), 3u);
    const auto& first = s.message_box.shown()[0];
    EXPECT_EQ(first.request.text, "Replace it?");
    EXPECT_EQ(first.request.title, "WARNING");
    EXPECT_EQ(first.request.buttons, Buttons::YesNo);
    EXPECT_EQ(first.request.icon, Icon::Question);
    EXPECT_EQ(first.request.default_button, 2);
    EXPECT_TRUE(first.after_beep);
    // An empty title is the program's title; no beep came before the second box.
    EXPECT_EQ(s.message_box.shown()[1].request.title, "Pymo Zq v3");
    EXPECT_FALSE(s.message_box.shown()[1].after_beep);
    EXPECT_EQ(s.message_box.beeps(), 1);
}

TEST(MessageBox, ButtonAnswersByPosition) {
    EXPECT_EQ(button_answer(Buttons::YesNoCancel, 3), Answer::Cancel);
    EXPECT_EQ(button_answer(Buttons::AbortRetryIgnore, 2), Answer::Retry);
    EXPECT_EQ(button_answer(Buttons::OkCancel, 1), Answer::Ok);
    EXPECT_EQ(button_answer(Buttons::RetryCancel, 9), Answer::Retry);
}

TEST(InputBox, CancelGivesEmptyTextLikeTheOldRuntime) {
    ScriptedServices s;
    s.input_box.answer(std::string("MAIN2"));
    EXPECT_EQ(InputBox("New system name:", "RENAME", "MAIN"), "MAIN2");
    EXPECT_EQ(InputBox("New system name:"), "");
    ASSERT_EQ(s.input_box.asked().size(), 2u);
    EXPECT_EQ(s.input_box.asked()[0].default_text, "MAIN");
    EXPECT_EQ(s.input_box.asked()[1].title, "Pymo Zq v3");
}

TEST(CommonDialog, KeepsTheFileNameAndAppliesTheDefaultExtension) {
    ScriptedServices s;
    CommonDialog d;
    d.Filter = "Pymo Database (*.mdb)|*.mdb|All files (*.*)|*.*";
    d.DefaultExt = "mdb";
    s.file_dialog.choose("/jobs/elm");
    ASSERT_TRUE(d.ShowSave());
    EXPECT_EQ(d.FileName, "/jobs/elm.mdb");
    EXPECT_EQ(d.FileTitle, "elm.mdb");
    // The next use starts from the name kept, and a cancel leaves it.
    EXPECT_FALSE(d.ShowOpen());
    EXPECT_EQ(d.FileName, "/jobs/elm.mdb");
    ASSERT_EQ(s.file_dialog.requests().size(), 2u);
    EXPECT_EQ(s.file_dialog.requests()[0].mode, FileDialogMode::Save);
    EXPECT_EQ(s.file_dialog.requests()[0].filter, d.Filter);
    EXPECT_EQ(s.file_dialog.requests()[1].mode, FileDialogMode::Open);
    EXPECT_EQ(s.file_dialog.requests()[1].file_name, "/jobs/elm.mdb");
    // A name with an extension keeps it.
    s.file_dialog.choose("/jobs/elm.sqlite");
    ASSERT_TRUE(d.ShowOpen());
    EXPECT_EQ(d.FileName, "/jobs/elm.sqlite");
}

TEST(CommonDialog, CancelRaisesTheCancelErrorWhenAsked) {
    ScriptedServices s;
    CommonDialog d;
    d.CancelError = true;
    d.FileName = "*.plt";
    try {
        d.ShowOpen();
        FAIL() << "no cancel error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 32755);
    }
    EXPECT_EQ(d.FileName, "*.plt");
}

TEST(EventEntry, AnErrorNoHandlerTookIsShownAndTheProgramGoesOn) {
    ScriptedServices s;
    bool after = false;
    run_event([] { throw RuntimeError(52, "Bad file name or number"); });
    run_event([&] { after = true; });
    EXPECT_TRUE(after);
    ASSERT_EQ(s.message_box.shown().size(), 1u);
    EXPECT_EQ(s.message_box.shown()[0].request.title, "ERROR");
    EXPECT_EQ(s.message_box.shown()[0].request.icon, Icon::Exclamation);
    EXPECT_EQ(s.message_box.shown()[0].request.text, "Error 52: Bad file name or number");

    std::string seen;
    set_unhandled_error_handler([&](const std::exception& e) { seen = e.what(); });
    run_event([] { throw std::runtime_error("disk full"); });
    set_unhandled_error_handler({});
    EXPECT_EQ(seen, "disk full");
}

TEST(MessageBox, QtBoxShowsTheTextAsPlainTextWithItsLineBreaks) {
    QtMessageBoxService service;
    QString shown_text;
    QString shown_title;
    Qt::TextFormat format = Qt::RichText;
    // The box runs its own event loop; a timer reads it and presses its default button.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown_text = box->text();
        shown_title = box->windowTitle();
        format = box->textFormat();
        box->defaultButton()->click();
    });
    const Answer a = service.show({"File '/jobs/<b>old</b>.mdb' can not be found.\r\rUse File|Open Project.",
                                   "Missing Project File", Buttons::YesNo, Icon::Exclamation, 2});
    EXPECT_EQ(a, Answer::No);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown_title.toStdString(), "Missing Project File");
    EXPECT_EQ(shown_text.toStdString(), "File '/jobs/<b>old</b>.mdb' can not be found.\n\nUse File|Open Project.");
}

TEST(RuntimeFolder, ASessionWithoutOneGetsAPrivateFolderUnderTheTemporaryFolder) {
    pz::test::TempDir tmp;
    pz::test::EnvGuard tmpdir("TMPDIR", tmp.path().c_str());
    const std::string folder = tmp.path() + "/runtime-" + getpwuid(geteuid())->pw_name;
    {
        pz::test::EnvGuard none("XDG_RUNTIME_DIR", nullptr);
        forms::RuntimeFolder made;
        ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
        EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), folder);
        struct stat st {};
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    {
        // Left open to others since: made private again.
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
        pz::test::EnvGuard empty("XDG_RUNTIME_DIR", "");
        forms::RuntimeFolder again;
        struct stat st {};
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), folder);
    }
    {
        pz::test::EnvGuard session("XDG_RUNTIME_DIR", "/run/user/1000");
        forms::RuntimeFolder kept;
        EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), "/run/user/1000") << "a session's own folder stays";
    }
}

// A write past a limit on the size of files, in a child process that holds the limit: with the
// program's start-up it fails with EFBIG (and its writer can say the disk is full), without it the
// process is ended by SIGXFSZ. The application object is built on that start-up.
TEST(WritesPastFileSizeLimitFail, AWritePastTheLimitFailsInsteadOfEndingTheProgram) {
    static_assert(std::is_base_of_v<forms::WritesPastFileSizeLimitFail, forms::Application>);
    pz::test::TempDir tmp;
    const std::string path = tmp.file("limited.txt");
    for (const bool started : {true, false}) {
        SCOPED_TRACE(started ? "with the start-up" : "without it");
        const pid_t child = fork();
        if (child == 0) {
            if (started) forms::WritesPastFileSizeLimitFail start;
            else std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const std::string block(4096, 'x');
            if (fd < 0 || ::write(fd, block.data(), block.size()) != 4096) _exit(3);
            const bool refused = ::write(fd, block.data(), block.size()) < 0 && errno == EFBIG;
            _exit(refused ? 0 : 4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (started) {
            ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), 0);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        }
    }
}
