// Errors of the report engine. A failed run raises ReportError with one of the engine's numbers
// (20500 to 20999); error_message_text turns a number into the engine's message, which
// CRYSTAL_ERROR_TEXT shows. The detail of an error (which line of a template, which field) is
// kept in what() for logs and tests; the engineer sees the engine's message.
#pragma once

#include <stdexcept>
#include <string>

namespace report {

namespace err {
constexpr int NO_PRINT_DESTINATION = 20505;  // destination missing or not one of window, printer, file
constexpr int INVALID_FILE_NUMBER = 20506;   // a data file index other than 0 or 1 holds a file
constexpr int INVALID_FILE_NAME = 20507;     // the template file does not exist or is not a file
constexpr int INVALID_FIELD_NAME = 20509;    // a template column, group or sort field the table lacks
constexpr int INVALID_SORT_DIRECTION = 20511;// a sort field not written "+{TABLE.FIELD}" or "-{...}"
constexpr int ERROR_IN_FORMULA = 20515;      // the selection formula cannot be parsed or checked
constexpr int PRINT_JOB_BUSY = 20524;        // a run started while the control is running one
constexpr int UNABLE_TO_LOAD_REPORT = 20525; // the template is not in the report format
constexpr int NO_DEFAULT_PRINTER = 20526;    // printing with no printer available
constexpr int FILE_IO_ERROR = 20530;         // a template or output file cannot be read or written
constexpr int UNABLE_TO_OPEN_DATABASE = 20533;  // the data file is missing or not a project
constexpr int DATABASE_ERROR = 20534;        // the database failed while the rows were read
constexpr int INCORRECT_TABLE_LOCATION = 20537; // the report's table is not in the data file
}  // namespace err

class ReportError : public std::runtime_error {
public:
    ReportError(int number, const std::string& detail);
    int number() const { return number_; }

private:
    int number_;
};

// An output file the report was not written to (the open project or the seed database, a missing
// folder, no permission): number 20530, with the message the engineer is shown, naming the file and
// the cause.
class OutputFileError : public ReportError {
public:
    explicit OutputFileError(const std::string& message) : ReportError(err::FILE_IO_ERROR, message), message_(message) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// The engine's message for an error number: one or more lines joined by a line feed (character 10).
// Numbers without a message of their own give "Unknown Error Code: " and the number with a blank
// before a number of 0 or more and a minus before a negative one.
std::string error_message_text(int code);

}  // namespace report
