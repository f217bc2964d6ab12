// The input box (a prompt and one line of text), behind a service that tests replace.
#pragma once

#include <optional>
#include <string>

namespace forms {

struct InputBoxRequest {
    std::string prompt;
    std::string title;          // empty: the program's title
    std::string default_text;
};

class InputBoxService {
public:
    virtual ~InputBoxService() = default;
    // The text entered, or nothing when the user cancelled.
    virtual std::optional<std::string> ask(const InputBoxRequest& request) = 0;
};

class QtInputBoxService : public InputBoxService {
public:
    std::optional<std::string> ask(const InputBoxRequest& request) override;
};

// InputBox as the old runtime gave it: the text entered, "" when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = {}, const std::string& default_text = {});

}  // namespace forms
