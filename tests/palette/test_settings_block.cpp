// Settings block and font table.
#include <gtest/gtest.h>

#include <map>

#include "bytes.h"
#include "palette/engine/diagram_model.h"
#include "palette/engine/records.h"
#include "palette/engine/versions.h"
#include "recording_host.h"

namespace palette {
namespace {

using test::Bytes;
using test::RecordingHost;
using V = std::vector<std::uint8_t>;

V block(const DiagramModel& m, std::int32_t version) {
  MemoryFile f;
  WriteSettingsBlock(m, version, f);
  return f.take();
}

// Width in bytes of rows 1 to 38 of a model whose texts are all empty and whose font table holds only
// "Arial, 10" (a 4-byte count and one text of 4 + 10 bytes).
int row_width(int row) {
  static const std::map<int, int> widths = {
      {1, 2},  {2, 5},  {3, 2},  {4, 2},  {5, 2},  {6, 2},  {7, 4},  {8, 1},  {9, 2},  {10, 4},
      {11, 2}, {12, 2}, {13, 2}, {14, 5}, {15, 2}, {16, 2}, {17, 18}, {18, 1}, {19, 1}, {20, 1},
      {21, 2}, {22, 1}, {23, 2}, {24, 5}, {25, 2}, {26, 2}, {27, 4}, {28, 4}, {29, 2}, {30, 2},
      {31, 2}, {32, 2}, {33, 2}, {34, 2}, {35, 2}, {36, 2}, {37, 2}, {38, 2}};
  return widths.at(row);
}

TEST(SettingsBlock, EveryVersionStartsAtItsRow) {
  struct Case {
    std::int32_t version;
    int start_row;
  };
  const Case cases[] = {{410, 1}, {400, 1}, {291, 2}, {290, 5}, {202, 5}, {201, 5}, {200, 5}, {193, 7},
                        {192, 11}, {191, 11}, {19, 15}, {16, 18}, {15, 23}, {11, 25}, {10, 25}, {4, 29}};
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsStartRow(c.version), c.start_row) << c.version;
    DiagramModel m;
    int expected = 0;
    for (int row = c.start_row; row <= 38; ++row) expected += row_width(row);
    const V bytes = block(m, c.version);
    EXPECT_EQ(static_cast<int>(bytes.size()), expected) << c.version;
    // The block reads back whole, and a field before the starting row is not read.
    DiagramModel source;
    source.settings.SnapToGrid = -1;     // row 38, in every block
    source.settings.TrackHandles = 3;    // row 1, only in 400 and 410
    source.settings.RulesEnforced = -1;  // row 25, from version 10
    const V filled = block(source, c.version);
    DiagramModel target;
    InputBuffer in(filled);
    EXPECT_EQ(ReadSettingsBlock(target, c.version, in), 1);
    EXPECT_EQ(in.remaining(), 0u) << c.version;
    EXPECT_EQ(target.settings.SnapToGrid, -1);
    EXPECT_EQ(target.settings.TrackHandles, c.start_row == 1 ? 3 : 0) << c.version;
    EXPECT_EQ(target.settings.RulesEnforced, c.start_row <= 25 ? -1 : 0) << c.version;
  }
}

TEST(SettingsBlock, Version4HoldsTenInt16FieldsAndVersion10AddsTwelveBytes) {
  const V v4 = Bytes().i16(-1).i16(5).i16(6).i16(800).i16(600).i16(150).i16(10).i16(11).i16(-1).i16(0).b;
  ASSERT_EQ(v4.size(), 20u);
  DiagramModel m;
  InputBuffer in(v4);
  ASSERT_EQ(ReadSettingsBlock(m, 4, in), 1);
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(m.settings.ToolsPalette, -1);
  EXPECT_EQ(m.settings.HorizontalScrollOffset, 5);
  EXPECT_EQ(m.settings.VerticalScrollOffset, 6);
  EXPECT_EQ(m.settings.ExtentRight, 800);
  EXPECT_EQ(m.settings.ExtentBottom, 600);
  EXPECT_EQ(m.settings.ZoomValue, 150);
  EXPECT_EQ(m.settings.GridWidth, 10);
  EXPECT_EQ(m.settings.GridHeight, 11);
  EXPECT_EQ(m.settings.GridLines, -1);
  EXPECT_EQ(m.settings.SnapToGrid, 0);

  Bytes v10;
  v10.i16(-1).i16(2).i32(0x112233).i32(0x445566).raw(v4);
  ASSERT_EQ(v10.size(), 32u);
  DiagramModel m10;
  InputBuffer in10(v10.b);
  ASSERT_EQ(ReadSettingsBlock(m10, 10, in10), 1);
  EXPECT_EQ(in10.remaining(), 0u);
  EXPECT_EQ(m10.settings.RulesEnforced, -1);
  EXPECT_EQ(m10.settings.EditMode, 2);
  EXPECT_EQ(m10.settings.GridLineColor, 0x112233);
  EXPECT_EQ(m10.settings.BackColor, 0x445566);
}

TEST(SettingsBlock, AVersionWithoutLayoutShowsTheMessageAndReadsNothing) {
  RecordingHost host;
  DiagramModel m(&host);
  const V bytes(40, 0xFF);
  InputBuffer in(bytes);
  EXPECT_EQ(ReadSettingsBlock(m, 12, in), 0);
  EXPECT_EQ(in.position(), 0u);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Unable to read file.  Version Unrecognized.");
  EXPECT_EQ(host.messages[0].caption, "IDO");
}

// A version-16 block (rows 18 to 38) with the given undo limit and extent.
V block16(int undo_limit, int extent_right, int extent_bottom) {
  Bytes x;
  x.u8(0xFF).u8(1).u8(0);                 // Hide... bytes
  x.i16(undo_limit).u8(0);                // undo limit, undo switch off
  x.i16(66).str("c:\\inet");              // PrinterLines, InetPath
  x.i16(0).i16(0).i32(0).i32(0xFFFFFF);   // RulesEnforced, EditMode, colours
  x.i16(0).i16(0).i16(0).i16(extent_right).i16(extent_bottom).i16(100).i16(12).i16(12).i16(0).i16(0);
  return x.b;
}

TEST(SettingsBlock, UndoLimitZeroAndASmallerExtentLeaveTheControlAsItWas) {
  DiagramModel m;
  m.settings.UndoMaxOperations = 7;
  m.settings.ExtentRight = 1000;
  m.settings.ExtentBottom = 50;
  const V bytes = block16(0, 300, 400);
  InputBuffer in(bytes);
  ASSERT_EQ(ReadSettingsBlock(m, 16, in), 1);
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(m.settings.UndoMaxOperations, 7);
  EXPECT_EQ(m.settings.UndoEnabled, 0);
  EXPECT_EQ(m.settings.ExtentRight, 1000);  // only ever enlarged
  EXPECT_EQ(m.settings.ExtentBottom, 400);
  EXPECT_EQ(m.settings.HideDanglingRelations, 255);
  EXPECT_EQ(m.settings.HideInvisibleEntities, 1);
  EXPECT_EQ(m.settings.PrinterLines, 66);
  EXPECT_EQ(m.settings.InetPath, "c:\\inet");

  const V limited = block16(5, 0, 0);
  InputBuffer in2(limited);
  ASSERT_EQ(ReadSettingsBlock(m, 16, in2), 1);
  EXPECT_EQ(m.settings.UndoMaxOperations, 5);
}

TEST(SettingsBlock, WithoutAToolsPaletteWindowFlatButtonsIsOneAndTypeZero) {
  DiagramModel m;
  const V bytes = block(m, 410);
  // Row 4 follows rows 1 to 3 (2 + 5 + 2 bytes); row 10 follows rows 1 to 9 (22 bytes).
  EXPECT_EQ(bytes[9], 1);
  EXPECT_EQ(bytes[10], 0);
  EXPECT_EQ(V(bytes.begin() + 22, bytes.begin() + 26), (V{0, 0, 0, 0}));

  DiagramModel with_window;
  with_window.tools_palette_window = ToolsPaletteWindow{0, 3};
  const V other = block(with_window, 410);
  EXPECT_EQ(other[9], 0);
  EXPECT_EQ(other[22], 3);
  // Reading drops both when there is no window, and applies them when there is one.
  DiagramModel none;
  InputBuffer in(other);
  ASSERT_EQ(ReadSettingsBlock(none, 410, in), 1);
  EXPECT_FALSE(none.tools_palette_window.has_value());
  DiagramModel window;
  window.tools_palette_window = ToolsPaletteWindow{};
  InputBuffer in2(other);
  ASSERT_EQ(ReadSettingsBlock(window, 410, in2), 1);
  EXPECT_EQ(window.tools_palette_window->FlatButtons, 0);
  EXPECT_EQ(window.tools_palette_window->Type, 3);
}

TEST(SettingsBlock, BackgroundPictureNameStaysOnlyWhenItLoads) {
  RecordingHost host;
  host.picture_files = {"ok.bmp"};
  struct Case {
    std::string name, kept;
  };
  for (const Case& c : {Case{"ok.bmp", "ok.bmp"}, Case{"missing.bmp", ""}, Case{"<User Defined>", "<User Defined>"},
                        Case{"ICON_BUCKET", "ICON_BUCKET"}}) {
    DiagramModel source;
    source.settings.Graphic = c.name;
    const V bytes = block(source, 410);
    DiagramModel m(&host);
    InputBuffer in(bytes);
    ASSERT_EQ(ReadSettingsBlock(m, 410, in), 1);
    EXPECT_EQ(m.settings.Graphic, c.kept) << c.name;
  }
}

TEST(FontTable, KeysAreParsedFromTheirFaceStylesAndLastTwoCharacters) {
  struct Case {
    std::string key, canonical;
    std::int32_t size;
  };
  for (const Case& c : {Case{"Arial, 8", "Arial, 8", 8}, Case{"Arial, 100", "Arial, 0", 0},
                        Case{"Courier", ", 0", 0}, Case{"Arial, bold, italic, 12", "Arial, bold, italic, 12", 12},
                        Case{"Times, strikeout, underline, 9", "Times, underline, strikeout, 9", 9}}) {
    const FontStyle s = ParseFontSpec(c.key);
    EXPECT_EQ(MakeFontSpec(s), c.canonical) << c.key;
    EXPECT_EQ(s.point_size, c.size) << c.key;
  }
  EXPECT_EQ(ParseFontSpec("Courier").face, "");
}

TEST(FontTable, ReadingMergesKeysAndCreatesEachFontOnce) {
  DiagramModel m;
  ASSERT_EQ(m.fonts.size(), 1u);  // a new control has "Arial, 10"
  const V bytes = Bytes().i32(3).str("Arial, 10").str("Arial, bold, 12").str("Arial, bold, 12").b;
  InputBuffer in(bytes);
  ASSERT_EQ(ReadFontTable(m, 410, in), 1);
  ASSERT_EQ(m.fonts.size(), 2u);
  EXPECT_EQ(m.fonts.entries()[0].first, "Arial, 10");
  const Font* bold = m.fonts.Find("Arial, bold, 12");
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->weight, 700);
  EXPECT_EQ(bold->height, -16);  // 12 points at 96 dots per inch
  // Written in the table's own order.
  MemoryFile f;
  WriteFontTable(m, 410, f);
  EXPECT_EQ(f.bytes(), (Bytes().i32(2).str("Arial, 10").str("Arial, bold, 12").b));
}

}  // namespace
}  // namespace palette
