// Settings block: the control's settings and font table, newest fields first. A version's block holds
// every row from its starting row (versions.h) down to row 38:
//   1 TrackHandles i16(32) | 2 DiagramTitle text | 3 AllowAutoLayout i16(32) | 4 tools palette FlatButtons
//   i16 | 5 SnapExistingEntities i16(32) | 6 MemoryType i16(32) | 7 InternetOptions i32 | 8 PrintLandscape
//   byte | 9 zoom-to-fit i16(32) | 10 tools palette Type i32 | 11 TileGraphic i16(32) | 12, 13 Graphic
//   offsets i16(32) | 14 Graphic text | 15 AutoArrangeRelations i16(32) | 16 DisplayImages i16(32) |
//   17 font table | 18-20 Hide... byte | 21 UndoMaxOperations i16 | 22 UndoEnabled byte | 23 PrinterLines
//   i16 | 24 InetPath text | 25 RulesEnforced i16(32) | 26 EditMode i16(32) | 27 GridLineColor i32 |
//   28 background colour i32 | 29 ToolsPalette i16(32) | 30, 31 scroll offsets i16 | 32, 33 extent i16 |
//   34 ZoomValue i16 | 35, 36 GridWidth, GridHeight i16 | 37 GridLines i16(32) | 38 SnapToGrid i16(32)
// i16(32) is a 32-bit setting stored as its low 16 bits and read back sign-extended.
#include <algorithm>

#include "palette/engine/diagram_model.h"
#include "palette/engine/messages.h"
#include "palette/engine/primitives.h"
#include "palette/engine/records.h"
#include "palette/engine/versions.h"

namespace palette {
namespace {

constexpr int kLastRow = 38;

void read_byte_into_int(std::int32_t& destination, InputBuffer& in) {
  std::uint8_t b = 0;
  if (ReadByte(b, in)) destination = b;  // cleared first: the setting ends as 0 to 255
}

}  // namespace

std::int32_t WriteFontTable(const DiagramModel& model, std::int32_t, File& f) {
  WriteInt32(static_cast<std::int32_t>(model.fonts.size()), f);
  for (const auto& [key, font] : model.fonts.entries()) WriteString(key, f);
  return 1;
}

std::int32_t ReadFontTable(DiagramModel& model, std::int32_t, InputBuffer& in) {
  std::int32_t count = 0;
  if (!ReadInt32(count, in) || !in.CanHold(count, 4)) return 0;
  for (std::int32_t i = 0; i < count; ++i) {
    std::string key;
    if (!ReadString(key, in)) return 0;
    model.fonts.Merge(ParseFontSpec(key), model.host().ScreenDpiY());
  }
  return 1;
}

std::int32_t WriteSettingsBlock(const DiagramModel& model, std::int32_t version, File& f) {
  const int start = SettingsStartRow(version);
  if (start == 0) return 1;
  const Settings& s = model.settings;
  for (int row = start; row <= kLastRow; ++row) {
    switch (row) {
      case 1: WriteIntAsInt16(s.TrackHandles, f); break;
      case 2: WriteString(s.DiagramTitle, f); break;
      case 3: WriteIntAsInt16(s.AllowAutoLayout, f); break;
      case 4: WriteInt16(model.tools_palette_window ? model.tools_palette_window->FlatButtons : std::int16_t{1}, f); break;
      case 5: WriteIntAsInt16(s.SnapExistingEntities, f); break;
      case 6: WriteIntAsInt16(s.MemoryType, f); break;
      case 7: WriteInt32(s.InternetOptions, f); break;
      case 8: WriteByte(s.PrintLandscape, f); break;
      case 9: WriteIntAsInt16(s.ZoomToFit ? 1 : 0, f); break;
      case 10: WriteInt32(model.tools_palette_window ? model.tools_palette_window->Type : 0, f); break;
      case 11: WriteIntAsInt16(s.TileGraphic, f); break;
      case 12: WriteIntAsInt16(s.GraphicHorizontalOffset, f); break;
      case 13: WriteIntAsInt16(s.GraphicVerticalOffset, f); break;
      case 14: WriteString(s.Graphic, f); break;
      case 15: WriteIntAsInt16(s.AutoArrangeRelations, f); break;
      case 16: WriteIntAsInt16(s.DisplayImages, f); break;
      case 17: WriteFontTable(model, version, f); break;
      case 18: WriteByte(s.HideDanglingRelations, f); break;
      case 19: WriteByte(s.HideInvisibleEntities, f); break;
      case 20: WriteByte(s.HideInvisibleRelations, f); break;
      case 21: WriteInt16(s.UndoMaxOperations, f); break;
      case 22: WriteByte(s.UndoEnabled, f); break;
      case 23: WriteInt16(s.PrinterLines, f); break;
      case 24: WriteString(s.InetPath, f); break;
      case 25: WriteIntAsInt16(s.RulesEnforced, f); break;
      case 26: WriteIntAsInt16(s.EditMode, f); break;
      case 27: WriteInt32(s.GridLineColor, f); break;
      case 28: WriteInt32(s.BackColor, f); break;
      case 29: WriteIntAsInt16(s.ToolsPalette, f); break;
      case 30: WriteInt16(s.HorizontalScrollOffset, f); break;
      case 31: WriteInt16(s.VerticalScrollOffset, f); break;
      case 32: WriteInt16(s.ExtentRight, f); break;
      case 33: WriteInt16(s.ExtentBottom, f); break;
      case 34: WriteInt16(s.ZoomValue, f); break;
      case 35: WriteInt16(s.GridWidth, f); break;
      case 36: WriteInt16(s.GridHeight, f); break;
      case 37: WriteIntAsInt16(s.GridLines, f); break;
      case 38: WriteIntAsInt16(s.SnapToGrid, f); break;
      default: break;
    }
  }
  return 1;
}

std::int32_t ReadSettingsBlock(DiagramModel& model, std::int32_t version, InputBuffer& in) {
  const int start = SettingsStartRow(version);
  if (start == 0) {
    model.host().ShowMessage(kVersionUnrecognizedText, kIdoCaption, MessageIcon::None);
    return 0;
  }
  in.SetPlace("settings block");
  Settings& s = model.settings;
  DiagramHost& host = model.host();
  for (int row = start; row <= kLastRow && !in.failed(); ++row) {
    switch (row) {
      case 1:
        if (ReadInt16AsInt(s.TrackHandles, in)) host.Repaint();  // handles are drawn anew
        break;
      case 2: ReadString(s.DiagramTitle, in); break;
      case 3: ReadInt16AsInt(s.AllowAutoLayout, in); break;
      case 4: {
        std::int16_t flat = 0;
        if (ReadInt16(flat, in) && model.tools_palette_window) {
          model.tools_palette_window->FlatButtons = flat;
          host.RebuildToolsPaletteButtons();
        }
        break;
      }
      case 5: ReadInt16AsInt(s.SnapExistingEntities, in); break;
      case 6: ReadInt16AsInt(s.MemoryType, in); break;
      case 7: ReadInt32(s.InternetOptions, in); break;
      case 8: ReadByte(s.PrintLandscape, in); break;
      case 9: {
        std::int32_t fit = 0;
        if (ReadInt16AsInt(fit, in)) s.ZoomToFit = fit != 0;
        break;
      }
      case 10: {
        std::int32_t type = 0;
        if (ReadInt32(type, in) && model.tools_palette_window) {
          model.tools_palette_window->Type = type;
          host.RebuildToolsPaletteButtons();
        }
        break;
      }
      case 11: ReadInt16AsInt(s.TileGraphic, in); break;
      case 12: ReadInt16AsInt(s.GraphicHorizontalOffset, in); break;
      case 13: ReadInt16AsInt(s.GraphicVerticalOffset, in); break;
      case 14: ReadString(s.Graphic, in); break;
      case 15: ReadInt16AsInt(s.AutoArrangeRelations, in); break;
      case 16: ReadInt16AsInt(s.DisplayImages, in); break;
      case 17: ReadFontTable(model, version, in); break;
      case 18: read_byte_into_int(s.HideDanglingRelations, in); break;
      case 19: read_byte_into_int(s.HideInvisibleEntities, in); break;
      case 20: read_byte_into_int(s.HideInvisibleRelations, in); break;
      case 21: {
        std::int16_t limit = 0;
        if (ReadInt16(limit, in) && limit > 0) {  // 0 or less leaves the limit unchanged
          s.UndoMaxOperations = limit;
          host.TrimUndoHistory(limit);
        }
        break;
      }
      case 22: ReadByte(s.UndoEnabled, in); break;
      case 23: ReadInt16(s.PrinterLines, in); break;
      case 24: ReadString(s.InetPath, in); break;
      case 25: ReadInt16AsInt(s.RulesEnforced, in); break;
      case 26: ReadInt16AsInt(s.EditMode, in); break;
      case 27: ReadInt32(s.GridLineColor, in); break;
      case 28: ReadInt32(s.BackColor, in); break;
      case 29: ReadInt16AsInt(s.ToolsPalette, in); break;
      case 30: ReadInt16(s.HorizontalScrollOffset, in); break;  // the view keeps its width and height
      case 31: ReadInt16(s.VerticalScrollOffset, in); break;
      case 32: {
        std::int16_t right = 0;
        if (ReadInt16(right, in)) s.ExtentRight = std::max(s.ExtentRight, right);  // only enlarges
        break;
      }
      case 33: {
        std::int16_t bottom = 0;
        if (ReadInt16(bottom, in)) s.ExtentBottom = std::max(s.ExtentBottom, bottom);
        break;
      }
      case 34: ReadInt16(s.ZoomValue, in); break;
      case 35: ReadInt16(s.GridWidth, in); break;
      case 36: ReadInt16(s.GridHeight, in); break;
      case 37: ReadInt16AsInt(s.GridLines, in); break;
      case 38: ReadInt16AsInt(s.SnapToGrid, in); break;
      default: break;
    }
  }
  // The background picture is loaded again from its name; the name stays only when it loads. (Also
  // when the block ended early, so that the name held is always one that loaded; the file operation
  // then sees the failure and stops.)
  const std::string name = s.Graphic;
  SetLoadedPicture(s.Graphic, name, &host);
  return 1;
}

}  // namespace palette
