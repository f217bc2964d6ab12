#include "hydraulics/engine/error_trap.h"

#include <string_view>

namespace pz {

std::string CURRENT_ACTIVITY;

namespace {

struct ErrorText {
    int number;
    std::string_view first;
    std::string_view cause1;
    std::string_view cause2;
};

constexpr ErrorText ERROR_TEXTS[] = {
    {6, "ERROR: Overflow. Code: ", "", ""},
    {7, "ERROR: Out of Memory. Code: ", "", ""},
    {9, "ERROR: Subscript Out of Range. Code: ", "", ""},
    {11, "ERROR: Division by Zero. Code: ", "", ""},
    {13, "ERROR: Type Mismatch. Code: ",
     "CAUSE: A character string (or invalid number such as 10..00) was entered where a number was expected", ""},
    {48, "ERROR: Error in Loading DLL. Code: ", "", ""},
    {53, "ERROR: File Not Found. Code: ", "", ""},
    {61, "ERROR: Disk Full. Code: ", "", ""},
    {94, "ERROR: Invalid Use of Null. Code: ", "CAUSE: This is caused when a required field is left blank.", ""},
    {3027, "ERROR: The project is read-only, so the results cannot be saved. Code: ",
     "CAUSE: The project file or its folder cannot be written.",
     "Make them writable, or copy the project to a folder you can write to, and rerun this calculation."},
    {3058, "ERROR: Can not have Null value in index. Code: ",
     "CAUSE: This may be caused by updating/writing to a primary key field with a Null value",
     "Primary keys are Node name, Reach name, Pipe name, Structure name, etc.."},
};

constexpr std::string_view UNKNOWN_ERROR = "*** ERROR ***  Code: ";

}  // namespace

std::string error_trap_text(int error_number, const std::string& activity) {
    const std::string context = activity.empty() ? std::string(" ") : activity;
    // The number with a blank for the sign of a non-negative value.
    std::string number = std::to_string(error_number);
    if (error_number >= 0) number.insert(number.begin(), ' ');
    const char CR = '\r';

    for (const ErrorText& e : ERROR_TEXTS) {
        if (e.number != error_number) continue;
        std::string text = std::string(e.first) + number + CR;
        if (e.cause1.empty()) return text + CR + context;
        text += std::string(e.cause1) + CR;
        if (!e.cause2.empty()) text += std::string(e.cause2) + CR;
        return text + context;
    }
    return std::string(UNKNOWN_ERROR) + number + CR + CR + context;
}

void ERROR_TRAP(int error_number, const ErrorBoxSink& show) {
    if (show) show(error_trap_text(error_number, CURRENT_ACTIVITY), "ERROR TRAP");
}

}  // namespace pz
