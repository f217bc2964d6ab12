// A run reporter that records what a run told its window, in order, for the engine tests.
#pragma once

#include "hydraulics/engine/run_reporter.h"

#include <string>
#include <vector>

namespace pz::test {

class RecordingReporter : public RunReporter {
public:
    void status_text(const std::string& text) override {
        status = text;
        statuses.push_back(text);
        log.push_back("status " + text);
    }
    void progress(int percent) override {
        last_progress = percent;
        progresses.push_back(percent);
        log.push_back("progress " + std::to_string(percent));
    }
    void add_message_line(const std::string& line) override {
        lines.push_back(line);
        log.push_back("line " + line);
    }
    void message_box(const RunMessage& message) override {
        boxes.push_back(message);
        log.push_back("box " + message.title);
    }
    void hourglass(bool on) override {
        busy = on;
        log.push_back(on ? "hourglass on" : "hourglass off");
    }

    std::string status;               // the status text as last set
    int last_progress = -1;           // the progress as last set
    bool busy = false;                // the hourglass as last set
    std::vector<std::string> statuses;
    std::vector<int> progresses;
    std::vector<std::string> lines;
    std::vector<RunMessage> boxes;
    std::vector<std::string> log;     // every call in order
};

}  // namespace pz::test
