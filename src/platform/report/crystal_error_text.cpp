#include "platform/report/crystal_error_text.h"

#include "platform/forms/message_box.h"
#include "platform/report/report_error.h"

namespace report {

const char* const SUPPORT_LINE = "Call Pymo Support at (555) 010-7720";

namespace {
constexpr int SILENT_CODE = 20504;
}

std::string crystal_error_prompt(int code) {
    return error_message_text(code) + "\n\n" + SUPPORT_LINE;
}

void CRYSTAL_ERROR_TEXT(int code, const std::string& title) {
    if (code == SILENT_CODE) return;
    forms::Beep();
    forms::MsgBox(crystal_error_prompt(code), forms::Buttons::OkOnly, forms::Icon::Exclamation, title);
}

}  // namespace report
