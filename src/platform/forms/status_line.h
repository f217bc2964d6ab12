// Where long operations report their step and their progress: the main window's status text and
// progress panel. The main window installs itself; until then the reports go nowhere.
#pragma once

#include <string>

namespace forms {

class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void set_status_text(const std::string& text) = 0;
    virtual void set_progress(int percent) = 0;   // 0 to 100
};

class NullStatusLine : public StatusLine {
public:
    void set_status_text(const std::string&) override {}
    void set_progress(int) override {}
};

}  // namespace forms
