// The structure and pipe catalogues the flow line run and the cost price from: the rows of the
// project's units (ENG_MET 1 in a metric project, 0 in an English one), structures by NAME and pipes
// by GROUPP then AREA, as a project opening points the main window's cursors at them. The runs open
// their own recordsets on these sources, so that what they find and list does not depend on which
// window last re-pointed those cursors (pipe sizing points Data7 at the pipes of both units) and a
// name held in both units always finds the row of the project's units.
#pragma once

#include "platform/jet/jet.h"


namespace pz::flowline_cost {

jet::Source structure_catalogue(bool metric);   // T6 of the project's units, ordered by NAME
jet::Source pipe_catalogue(bool metric);        // T7 of the project's units, ordered by GROUPP, AREA

}  // namespace pz::flowline_cost
