// The main of every journey: an X server of the journey's own (Xvfb, 1600 x 1000; journeys run side
// by side, each on its own screen, so that no journey's window covers another's and every picture
// shows one journey), with --window-manager also a window manager (openbox) on it, waited for until
// it manages the screen; then the application object and the registrations as the program makes
// them, then the journey. PZ_JOURNEY_DISPLAY names a display to use instead (to watch a journey on a
// real screen), with whatever window manager it has.
#include "app/program.h"
#include "journeys/journey.h"
#include "journeys/x_server.h"
#include "platform/forms/event_entry.h"
#include "shell/windows/error_handler.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process that ends with the journey, however the journey ends, and holds none of its
// output (a test runner waits for the output to close).
void detach_child() {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
    }
}

void end_child(pid_t pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

class XServer {
public:
    // Starts Xvfb on a free display (it writes the display's number to a pipe) and sets DISPLAY.
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            detach_child();
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) return false;
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    ~XServer() { end_child(pid_); }

private:
    pid_t pid_ = -1;
};

// openbox on the journey's display, with a home folder of its own (it keeps its state there).
class WindowManager {
public:
    bool start(int ms) {
        char folder[] = "/tmp/pz-openbox-XXXXXX";
        if (mkdtemp(folder) == nullptr) return false;
        home_ = folder;
        pid_ = fork();
        if (pid_ == 0) {
            detach_child();
            setenv("HOME", home_.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
            setenv("XDG_CACHE_HOME", (home_ + "/cache").c_str(), 1);
            setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid_ < 0) return false;
        return pz::journey::x::wait_for_window_manager(std::getenv("DISPLAY"), ms);
    }
    ~WindowManager() {
        end_child(pid_);
        if (!home_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(home_, ignored);
        }
    }

private:
    pid_t pid_ = -1;
    std::string home_;
};

bool asked_for_window_manager(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--window-manager") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    XServer x;
    WindowManager manager;
    const bool with_manager = asked_for_window_manager(argc, argv);
    if (const char* display = std::getenv("PZ_JOURNEY_DISPLAY"); display != nullptr && *display != 0) {
        setenv("DISPLAY", display, 1);
    } else {
        if (!x.start()) {
            std::fprintf(stderr, "journeys: Xvfb could not be started (scripts/deps installs it)\n");
            return 1;
        }
        if (with_manager && !manager.start(20000)) {
            std::fprintf(stderr, "journeys: openbox did not take the screen (scripts/deps installs it)\n");
            return 1;
        }
    }
    pz::journey::set_window_manager(pz::journey::x::window_manager_running(std::getenv("DISPLAY")));
    // The pictures of the journeys under a window manager go to a folder of their own: both set-ups
    // run side by side.
    if (with_manager && std::getenv("PZ_SCREENS_DIR") == nullptr) {
        const char* build = std::getenv("PZ_BUILD_DIR");
        setenv("PZ_SCREENS_DIR", (std::string(build != nullptr ? build : ".") + "/screens/openbox").c_str(), 1);
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    int status = 0;
    {
        forms::Application app(argc, argv);
        QApplication::setApplicationName("Pymo Zq v3");
        pz::install_error_handler();
        pz::register_program();
        status = RUN_ALL_TESTS();
    }
    return status;
}
