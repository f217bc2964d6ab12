// Ends a print job and tells the user when it failed (a cancelled job ends quietly).
#pragma once

#include "platform/printer/printer.h"

namespace pz {

prn::PrintResult end_print_job(prn::Printer& printer);

}  // namespace pz
