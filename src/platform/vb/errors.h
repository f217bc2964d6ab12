// Errors of the runtime helpers, numbered as the old Basic runtime numbered them, so that callers that
// tested an error number still can.
#pragma once

#include <stdexcept>
#include <string>

namespace vb {

namespace err {
constexpr int INVALID_PROCEDURE_CALL = 5;  // "Invalid procedure call"
constexpr int OVERFLOW_ = 6;               // "Overflow"
constexpr int TYPE_MISMATCH = 13;          // "Type mismatch"
constexpr int PATH_NOT_FOUND = 76;         // "Path not found"
}  // namespace err

class VbError : public std::runtime_error {
public:
    VbError(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// The error with its standard text: 5 "Invalid procedure call", 6 "Overflow", 13 "Type mismatch",
// 76 "Path not found"; any other number gets "Application-defined or object-defined error".
VbError make_error(int number);

}  // namespace vb
