// The pictures of the main window's tool buttons (24 x 22 pixels) and the program's icon, drawn
// here so that the program carries no picture files.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace pz {

enum class ToolIcon {
    ProjectSetup, Systems, Structures, Pipes, DiagramClasses, PipeSizes, FlowLines, Hydraulics, Cost,
    Labels, Refresh, RefreshFit, ZoomIn, ZoomOut, PrintDialog, PrintDirect
};

QIcon tool_icon(ToolIcon which);
// The program's icon: a manhole over a pipe, at the given size in pixels.
QPixmap program_icon(int size);

}  // namespace pz
