#include "shell/windows/print_result.h"

#include "platform/forms/message_box.h"

namespace pz {

prn::PrintResult end_print_job(prn::Printer& printer) {
    prn::PrintResult r = printer.end_doc();
    if (r.status == prn::PrintResult::Status::Failed) {
        forms::Beep();
        forms::MsgBox(r.message, forms::Buttons::OkOnly, forms::Icon::Exclamation, "ERROR");
    }
    return r;
}

}  // namespace pz
