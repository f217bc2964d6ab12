// The program's default palette "PymoZqV3.PLT": the seven entity classes of the drawing (nodes and the
// outfall) and the twelve pipe relation classes, with rules that let a pipe leave every class but the
// outfall.
#pragma once

#include "palette/engine/diagram_model.h"

namespace palette {

constexpr const char* kDefaultPaletteFileName = "PymoZqV3.PLT";

// Empties the palette of the model and fills it with the default classes, rules, settings and fonts.
void BuildDefaultPalette(DiagramModel& model);

}  // namespace palette
