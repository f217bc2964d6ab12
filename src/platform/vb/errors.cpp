#include "platform/vb/errors.h"

namespace vb {

VbError make_error(int number)
{
    switch (number) {
    case err::INVALID_PROCEDURE_CALL: return VbError(number, "Invalid procedure call");
    case err::OVERFLOW_: return VbError(number, "Overflow");
    case err::TYPE_MISMATCH: return VbError(number, "Type mismatch");
    case err::PATH_NOT_FOUND: return VbError(number, "Path not found");
    default: return VbError(number, "Application-defined or object-defined error");
    }
}

}  // namespace vb
