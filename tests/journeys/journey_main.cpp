// The main of every journey: an X server of the journey's own (Xvfb, 1600 x 1000, no window manager;
// journeys run side by side, each on its own screen, so that no journey's window covers another's
// and every picture shows one journey), then the application object and the registrations as the
// program makes them, then the journey. PZ_JOURNEY_DISPLAY names a display to use instead (to watch
// a journey on a real screen).
#include "app/program.h"
#include "platform/forms/event_entry.h"
#include "shell/windows/error_handler.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class XServer {
public:
    // Starts Xvfb on a free display (it writes the display's number to a pipe) and sets DISPLAY.
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            // The server ends with the journey, however the journey ends, and holds none of its
            // output: a test runner waits for the output to close.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
            }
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
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    XServer x;
    if (const char* display = std::getenv("PZ_JOURNEY_DISPLAY"); display != nullptr && *display != 0) {
        setenv("DISPLAY", display, 1);
    } else if (!x.start()) {
        std::fprintf(stderr, "journeys: Xvfb could not be started (scripts/deps installs it)\n");
        return 1;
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
