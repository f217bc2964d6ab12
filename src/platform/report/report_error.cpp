#include "platform/report/report_error.h"

#include <string_view>

namespace report {

namespace {

struct Message {
    int code;
    std::string_view text;   // lines joined by "\n"
};

constexpr Message MESSAGES[] = {
    {20500, "Not Enough Memory For Operation or\nNot Enough Memory To Get Selection Formula or\n"
            "Cannot Get Selection Formula."},
    {20501, "Invalid Job Number.\n*** Internal error ***"},
    {20502, "Invalid Text Handle or\nParent Window Cannot Be An MDI Form or\nInvalid Parent Window Handle."},
    {20503, "Buffer Too Small For String.\n*** Internal error ***"},
    {20504, ""},   // shown by nobody: CRYSTAL_ERROR_TEXT stays silent for it
    {20505, "No Print Destination Specified or\nInvalid Print Destination."},
    {20506, "Invalid File Number."},
    {20507, "Invalid File Name."},
    {20508, "Invalid Field Number\n*** Internal error ***"},
    {20509, "Invalid Field Name."},
    {20510, "Invalid Formula Name."},
    {20511, "Invalid Sort Direction.\n*** Internal error ***"},
    {20512, "Print Engine Not Open.\n*** Internal error ***"},
    {20514, "Print File Exists."},
    {20515, "Error In Formula."},
    {20517, "Print Engine Already In Use.\n*** Internal error ***"},
    {20520, "Print Job Already Started."},
    {20521, "Invalid Summary Field."},
    {20522, "Not Enough System Resources."},
    {20524, "Print Job Busy."},
    {20525, "Unable To Load Report."},
    {20526, "No Default Printer."},
    {20527, "Database Server Error."},
    {20529, "Disk Full."},
    {20530, "File I/O Error."},
    {20531, "Incorrect Password."},
    {20532, "Missing Database DLL.\nThe database DLL is corrupt."},
    {20533, "Unable To Open Database File."},
    {20534, "Error Detected By Database DLL.\nThe database DLL is corrupt."},
    {20535, "Unable To Connect:Incorrect Session Parameters."},
    {20536, "Unable To Connect:Incorrect Log On Parameters."},
    {20537, "Unable To Connect:Incorrect Table Location."},
    {20538, "Parameter Has Invalid Structure Size.\n*** Internal error ***"},
    {20999, "Operation Not Yet Implemented.\n*** Internal error ***"},
};

std::string with_number(int code, const std::string& detail) {
    return "report error " + std::to_string(code) + ": " + detail;
}

}  // namespace

ReportError::ReportError(int number, const std::string& detail)
    : std::runtime_error(with_number(number, detail)), number_(number) {}

std::string error_message_text(int code) {
    for (const Message& m : MESSAGES)
        if (m.code == code) return std::string(m.text);
    return "Unknown Error Code: " + std::string(code >= 0 ? " " : "") + std::to_string(code);
}

}  // namespace report
