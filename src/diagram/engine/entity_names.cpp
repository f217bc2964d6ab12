#include "diagram/engine/entity_names.h"

#include "diagram/engine/diagram_state.h"
#include "platform/vb/errors.h"
#include "platform/vb/text.h"

#include <limits>

namespace pz {

std::int32_t NEXT_DIAGRAM_ID() {
    if (DIAGRAM_OBJECT_ID == std::numeric_limits<std::int32_t>::max()) throw vb::make_error(vb::err::OVERFLOW_);
    return ++DIAGRAM_OBJECT_ID;
}

std::string GET_ENTITY_NAME(const std::string& text) {
    const auto cr = text.find('\r');
    if (cr == std::string::npos) return vb::Trim(text);
    return text.substr(0, cr);
}

}  // namespace pz
