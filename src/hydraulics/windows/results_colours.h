// The colours of the result lists (the hydraulics window's Messages and the verification list),
// kept in the project record T0: RESULTS_BACKCOLOR and RESULTS_FORECOLOR, colour values with red in
// the low byte. A Null field takes its default (teal background, white text), which is stored back.
#pragma once

#include "database/engine/project_cursors.h"
#include "platform/vb/colour.h"

namespace pz {

inline constexpr vb::Colour RESULTS_BACKCOLOR_DEFAULT = 8421376;    // &H808000, teal
inline constexpr vb::Colour RESULTS_FORECOLOR_DEFAULT = 16777215;   // &HFFFFFF, white

struct ResultsColours {
    vb::Colour back = RESULTS_BACKCOLOR_DEFAULT;
    vb::Colour fore = RESULTS_FORECOLOR_DEFAULT;
};

// Reads both colours through cursors.Data0, storing the default of a Null one (edit, set, update of
// the T0 record). Without a T0 record the defaults are used and nothing is written.
ResultsColours results_colours(ProjectCursors& cursors);

}  // namespace pz
