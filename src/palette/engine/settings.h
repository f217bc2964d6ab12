// The control's display and behaviour settings that palette and diagram files carry (the settings
// block), with their values for a new control. Colours are 0x00BBGGRR; positions and sizes are the
// diagram's logical units.
#pragma once

#include <cstdint>
#include <string>

namespace palette {

struct Settings {
  std::int32_t TrackHandles = 0;  // style of the selection handles
  std::string DiagramTitle;
  std::int32_t AllowAutoLayout = -1;
  std::int32_t SnapExistingEntities = 0;
  std::int32_t MemoryType = 0;
  std::int32_t InternetOptions = 0;
  std::uint8_t PrintLandscape = 0;
  bool ZoomToFit = false;  // the view is zoomed to fit the window
  std::int32_t TileGraphic = 0;
  std::int32_t GraphicHorizontalOffset = 0;
  std::int32_t GraphicVerticalOffset = 0;
  std::string Graphic;  // background picture (file or built-in image name)
  std::int32_t AutoArrangeRelations = 0;
  std::int32_t DisplayImages = -1;
  std::int32_t HideDanglingRelations = 0;
  std::int32_t HideInvisibleEntities = 0;
  std::int32_t HideInvisibleRelations = 0;
  std::int16_t UndoMaxOperations = 20;  // limit of the undo manager, at least 1
  std::uint8_t UndoEnabled = 1;         // switch of the undo manager
  std::int16_t PrinterLines = 0;
  std::string InetPath;
  std::int32_t RulesEnforced = 0;
  std::int32_t EditMode = 0;
  std::int32_t GridLineColor = 0xC0C0C0;
  std::int32_t BackColor = 0xFFFFFF;  // resolved background colour
  std::int32_t ToolsPalette = 0;      // the tools palette is shown
  std::int16_t HorizontalScrollOffset = 0;  // left edge of the view
  std::int16_t VerticalScrollOffset = 0;    // top edge of the view
  // Right and bottom edge of the diagram's logical area. 0 until a file or the view sets them; reading
  // a file only ever enlarges them.
  std::int16_t ExtentRight = 0;
  std::int16_t ExtentBottom = 0;
  std::int16_t ZoomValue = 100;  // percent
  std::int16_t GridWidth = 12;
  std::int16_t GridHeight = 12;
  std::int32_t GridLines = 0;
  std::int32_t SnapToGrid = 0;
};

// Settings of the floating tools palette window, when the control has one.
struct ToolsPaletteWindow {
  std::int16_t FlatButtons = 1;
  std::int32_t Type = 0;  // layout type
};

}  // namespace palette
