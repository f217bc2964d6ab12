// Message boxes and the beep, behind a service that tests replace with a scripted one.
// The styles, icons and answers keep the old runtime's numbers so that a style can be written as
// before (Buttons::YesNo + Icon::Exclamation + default button 2).
#pragma once

#include <string>

namespace forms {

enum class Buttons { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::string text;            // as given; a carriage return (character 13) breaks the line on screen
    std::string title;           // empty: the program's title
    Buttons buttons = Buttons::OkOnly;
    Icon icon = Icon::None;
    int default_button = 1;      // 1, 2 or 3: which button answers Enter
};

// The answer of button n (1-based) of a button set; Ok when n is out of range.
Answer button_answer(Buttons buttons, int n);

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual Answer show(const MessageBoxRequest& request) = 0;
    virtual void beep() = 0;
};

// Shows a Qt message box and waits for the answer.
class QtMessageBoxService : public MessageBoxService {
public:
    Answer show(const MessageBoxRequest& request) override;
    void beep() override;
};

// The program's title, shown by message boxes that give none.
const std::string& program_title();

// MsgBox through the current service; an empty title becomes the program's title.
Answer MsgBox(const std::string& text, Buttons buttons = Buttons::OkOnly, Icon icon = Icon::None,
              const std::string& title = {}, int default_button = 1);
void Beep();

}  // namespace forms
