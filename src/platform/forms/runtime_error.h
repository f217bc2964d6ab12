// Run-time errors of the window layer, numbered as the old runtime numbered them, so that code that
// tested an error number (the file dialog's cancel error 32755, for one) still can.
#pragma once

#include <stdexcept>
#include <string>

namespace forms {

namespace err {
constexpr int CANCEL_ERROR = 32755;   // "Cancel was selected." (file dialog with CancelError set)
constexpr int BAD_FILE_NAME = 52;     // "Bad file name or number"
constexpr int FILE_NOT_FOUND = 53;    // "File not found"
}  // namespace err

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

}  // namespace forms
