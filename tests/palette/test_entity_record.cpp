// Entity records, the common object fields and RenameDuplicate.
#include <gtest/gtest.h>

#include "bytes.h"
#include "palette/engine/records.h"
#include "palette/engine/rename.h"
#include "recording_host.h"

namespace palette {
namespace {

using test::Bytes;
using V = std::vector<std::uint8_t>;

V record(const Entity& e) {
  MemoryFile f;
  WriteEntityRecord(e, 410, f);
  return f.take();
}

Entity read_back(const V& bytes, std::int32_t version = 410, std::size_t* left = nullptr) {
  test::RecordingHost host;
  RecordContext context;
  context.host = &host;
  Entity e;
  InputBuffer in(bytes);
  EXPECT_TRUE(ReadEntityRecord(e, version, in, context));
  if (left) *left = in.remaining();
  return e;
}

TEST(EntityRecord, Version10HoldsOnlyItsFieldsAndBuildsFontSpecFromTheLegacyFont) {
  const V bytes = test::entity_legacy(10, 42, "MH-1", "Manhole").b;
  std::size_t left = 99;
  const Entity e = read_back(bytes, 10, &left);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(e.Border, 0);
  EXPECT_EQ(e.TextOrientation, 1);
  EXPECT_EQ(e.Container, 0);
  EXPECT_EQ(e.ObjectFlags, 0x4);
  EXPECT_EQ(e.Text, "label");
  EXPECT_EQ(e.ObjectID, 42);
  EXPECT_EQ(e.UserName, "MH-1");
  EXPECT_EQ(e.ClassName, "Manhole");
  EXPECT_EQ((Rect{e.Left, e.Top, e.Right, e.Bottom}), (Rect{10, 20, 34, 44}));
  EXPECT_EQ(e.FontSpec, "Arial, bold, italic, 12");  // size -12, style bits 3
  EXPECT_EQ(e.TextColor, 0x0000FF);
  EXPECT_EQ(e.FillBackColor, 0x123456);
  EXPECT_EQ(e.Frame, idoHeavyIndent);
  EXPECT_EQ(e.Shape, idoCircle);
  // Fields the version does not have keep their defaults.
  EXPECT_EQ(e.TextJustification, 1);
  EXPECT_EQ(e.InetUrl, "");
  EXPECT_EQ(e.ControlClassname, "<None>");
  EXPECT_EQ(e.BorderColor, 0);
  EXPECT_EQ(e.GraphicHorizontalOffset, -1);
  EXPECT_FALSE(e.ContainedIds.has_value());
  EXPECT_FALSE(e.Table.has_value());
}

TEST(EntityRecord, Version16AddsInternetFieldsAndJustification) {
  const V bytes = test::entity_legacy(16, 7, "CI-7", "Curb Inlet").b;
  std::size_t left = 99;
  const Entity e = read_back(bytes, 16, &left);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(e.InetUrl, "http://example.test");
  EXPECT_EQ(e.InetHost, 1);
  EXPECT_EQ(e.TextJustification, 2);
  EXPECT_EQ(e.FontSpec, "Arial, bold, italic, 12");
}

TEST(EntityRecord, ListItemsRoundTripWithAnEmptyItem) {
  Entity e(3);
  e.Shape = idoListShape;
  e.ListItems = {"one", "", "three"};
  const V bytes = record(e);
  EXPECT_EQ(V(bytes.begin(), bytes.begin() + 3), (V{1, 3, 0}));
  EXPECT_EQ(V(bytes.begin() + 3, bytes.begin() + 26), (Bytes().str("one").str("").str("three").b));
  EXPECT_EQ(read_back(bytes).ListItems, e.ListItems);
  // An entity of another shape writes only the 0 byte.
  e.Shape = idoRectangle;
  EXPECT_EQ(record(e)[0], 0);
  EXPECT_TRUE(read_back(record(e)).ListItems.empty());
}

TEST(EntityRecord, ContainedIdsAreWrittenInOrderAndReadBackReversed) {
  Entity e(1);
  e.Container = 1;
  e.ContainedIds = std::vector<std::int32_t>{7, 3, 9};
  const V bytes = record(e);
  // List-item byte 0, BorderColor, table byte 0, the two picture offsets, then the contained block.
  const std::size_t at = 1 + 4 + 1 + 4;
  EXPECT_EQ(V(bytes.begin() + at, bytes.begin() + at + 16), (Bytes().i32(3).i32(7).i32(3).i32(9).b));
  EXPECT_EQ(*read_back(bytes).ContainedIds, (std::vector<std::int32_t>{9, 3, 7}));
}

TEST(EntityRecord, ContainedSetExistsForACountOrAContainer) {
  struct Case {
    std::uint8_t container;
    bool set_expected;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{7, true}}) {
    Entity e(1);
    e.Container = c.container;
    const Entity back = read_back(record(e));
    EXPECT_EQ(back.ContainedIds.has_value(), c.set_expected) << int(c.container);
    EXPECT_EQ(back.Container, c.container);
    if (back.ContainedIds) {
      EXPECT_TRUE(back.ContainedIds->empty());
    }
  }
}

TEST(EntityRecord, DuplicateContainedIdsAreSkipped) {
  Bytes x;
  x.u8(0).i32(0).u8(0).i16(-1).i16(-1).i32(4).i32(5).i32(6).i32(5).i32(8);
  x.str("<None>").u8(1).i16(4).u8(1);
  test::common_410(x, 0, 1, "E", 1, "Generic");
  x.i16(idoFlat).i16(idoRectangle).str("");
  EXPECT_EQ(*read_back(x.b).ContainedIds, (std::vector<std::int32_t>{8, 6, 5}));
}

TEST(EntityRecord, TableOfTwelveColumnsKeepsOneColumnAndReadsEveryCell) {
  // Version 290: no justification or grid lines; 12 columns (out of range), 4 rows.
  Bytes x;
  x.u8(1).i16(12).i16(4);
  for (int c = 0; c < 12; ++c)
    for (int r = 0; r < 4; ++r) x.i32(kVtInt32).i32(100 * c + r);
  x.i16(-1).i16(-1).i32(0).str("<None>").u8(1).i16(4).u8(0);
  test::common_410(x, 0, 5, "T", 5, "Generic");
  x.i16(idoFlat).i16(idoRectangle).str("");
  std::size_t left = 99;
  const Entity e = read_back(x.b, 290, &left);
  EXPECT_EQ(left, 0u);
  ASSERT_TRUE(e.Table.has_value());
  EXPECT_EQ(e.Table->ColumnCount, 1);
  EXPECT_EQ(e.Table->RowCount, 4);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(e.Table->Cell(r, 0), Variant::Int32(r));
  EXPECT_EQ(e.Table->GridLines, 1);
  EXPECT_EQ(e.Table->TextJustification, 1);
}

TEST(EntityRecord, TableRoundTripsWithItsCells) {
  Entity e(1);
  e.Table.emplace();
  ASSERT_TRUE(e.Table->Resize(2, 3));
  e.Table->Cell(1, 2) = Variant::String("x");
  e.Table->Cell(0, 1) = Variant::Double(2.5);
  e.Table->GridLines = 0;
  e.Table->TextJustification = 0;
  const Entity back = read_back(record(e));
  ASSERT_TRUE(back.Table.has_value());
  EXPECT_EQ(back.Table->RowCount, 2);
  EXPECT_EQ(back.Table->ColumnCount, 3);
  EXPECT_EQ(back.Table->Cell(1, 2), Variant::String("x"));
  EXPECT_EQ(back.Table->Cell(0, 1), Variant::Double(2.5));
  EXPECT_EQ(back.Table->Cell(0, 0), Variant{});
  EXPECT_EQ(back.Table->GridLines, 0);
  EXPECT_EQ(back.Table->TextJustification, 0);
  EXPECT_FALSE(EntityTable().Resize(21, 1));
  EXPECT_FALSE(EntityTable().Resize(1, 11));
}

TEST(EntityRecord, PictureNameStaysOnlyWhenItResolves) {
  struct Case {
    std::string name, kept;
  };
  for (const Case& c : {Case{"<User Defined>", "<User Defined>"}, Case{"ICON_BUCKET", "ICON_BUCKET"},
                        Case{"no such picture.bmp", ""}, Case{"", ""}}) {
    Entity e(1);
    e.Graphic = c.name;
    EXPECT_EQ(read_back(record(e)).Graphic, c.kept) << c.name;
  }
}

TEST(EntityRecord, CoordinatesOutsideInt16AreStoredAsTheirLow16Bits) {
  Entity e(1);
  e.Right = 40000;
  e.Bottom = -40000;
  const Entity back = read_back(record(e));
  EXPECT_EQ(back.Right, -25536);
  EXPECT_EQ(back.Bottom, 25536);
}

TEST(EntityRecord, RecordRoundTripsEveryField) {
  Entity e(12);
  e.UserID = 99;
  e.UserName = "MH-12";
  e.ClassName = "Manhole";
  e.Text = "MH-12\rRim 100.00";
  e.Left = -5;
  e.Top = 6;
  e.Right = 29;
  e.Bottom = 30;
  e.TextJustification = 2;
  e.FontSpec = "Arial, bold, 8";
  e.TextColor = 1;
  e.BackColor = 2;
  e.BorderColor = 3;
  e.FillForeColor = 4;
  e.FillBackColor = 5;
  e.FillPattern = 6;
  e.ObjectFlags = 0x12345;
  e.UserData = -7;
  e.UserString = "user";
  e.InetUrl = "http://x";
  e.InetHost = 1;
  e.Shape = idoOctagon;
  e.Frame = idoShadow;
  e.Border = 0;
  e.TextOrientation = 3;
  e.Graphic = "ICON_TEXT";
  e.GraphicHorizontalOffset = 4;
  e.GraphicVerticalOffset = 5;
  e.ControlClassname = "Edit";
  const V bytes = record(e);
  std::size_t left = 99;
  const Entity b = read_back(bytes, 410, &left);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(record(b), bytes);
  EXPECT_EQ(b.UserName, "MH-12");
  EXPECT_EQ(b.ObjectFlags, 0x12345);
  EXPECT_EQ(b.Graphic, "ICON_TEXT");
}

TEST(EntityRecord, RecordCutShortFailsAtEveryLength) {
  Entity e(1);
  e.Shape = idoListShape;
  e.ListItems = {"a", "b"};
  e.Table.emplace();
  const V bytes = record(e);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const V part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    InputBuffer in(part);
    Entity target;
    EXPECT_FALSE(ReadEntityRecord(target, 410, in, RecordContext{})) << n;
    EXPECT_TRUE(in.failed()) << n;
  }
}

TEST(EntityRecord, VersionOutsideTheListReadsAndWritesNothing) {
  Entity e(1);
  MemoryFile f;
  WriteEntityRecord(e, 12, f);
  EXPECT_TRUE(f.bytes().empty());
  const V bytes = record(e);
  InputBuffer in(bytes);
  EXPECT_FALSE(ReadEntityRecord(e, 4, in, RecordContext{}));
  EXPECT_EQ(in.position(), 0u);
  EXPECT_FALSE(ReadObjectCommonFields(e, 12, in));
}

// The names RenameDuplicate gives, against the names already taken.
std::string renamed(std::string name, std::vector<std::string> taken, bool relation) {
  ObjectIndex index;
  for (std::size_t i = 0; i < taken.size(); ++i) index.Add(1000 + static_cast<std::int32_t>(i), taken[i]);
  ObjectFields o;
  o.UserID = 1;
  o.UserName = std::move(name);
  RenameDuplicate(o, relation, index, true);
  return o.UserName;
}

TEST(RenameDuplicate, EntityNamesFollowTheRenamedPattern) {
  struct Case {
    std::string name;
    std::vector<std::string> taken;
    std::string expected;
  };
  const Case cases[] = {
      {"MH-1", {"MH-1"}, "MH-1 Renamed"},
      {"MH-1", {"mh-1"}, "MH-1 Renamed"},
      {"MH-1", {"MH-1", "MH-1 Renamed"}, "MH-1 Renamed(2)"},
      {"MH-1", {"MH-1", "MH-1 Renamed", "MH-1 RENAMED(2)"}, "MH-1 Renamed(3)"},
      {"MH-1 Renamed", {"MH-1 Renamed"}, "MH-1 Renamed(2)"},
      {"MH-1 Renamed", {"MH-1 Renamed", "MH-1 Renamed(2)"}, "MH-1 Renamed(3)"},
      {"xRenamed", {"xRenamed"}, "xRenamed Renamed(2)"},
      {"Renamed", {"Renamed"}, "Renamed Renamed(2)"},
      {"free", {"MH-1"}, "free"},
  };
  for (const Case& c : cases) EXPECT_EQ(renamed(c.name, c.taken, false), c.expected) << c.name;
}

TEST(RenameDuplicate, RelationNamesCountTheAttempts) {
  struct Case {
    std::string name;
    std::vector<std::string> taken;
    std::string expected;
  };
  const Case cases[] = {
      {"R", {"R"}, "R Renamed"},
      {"R", {"R", "R Renamed"}, "R Renamed(2)"},
      {"R", {"R", "R Renamed", "R Renamed(2)"}, "R Renamed(3)"},
      {"R Renamed", {"R Renamed"}, "R Renamed Renamed(1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(renamed(c.name, c.taken, true), c.expected) << c.name;
}

TEST(RenameDuplicate, IdsGoUpPastTakenOnesAndNothingChangesWithoutNameChecking) {
  ObjectIndex index;
  index.Add(5, "A");
  index.Add(6, "B");
  ObjectFields o;
  o.UserID = 5;
  o.UserName = "C";
  RenameDuplicate(o, false, index, true);
  EXPECT_EQ(o.UserID, 7);
  EXPECT_EQ(o.UserName, "C");

  ObjectFields same;
  same.UserID = 5;
  same.UserName = "A";
  RenameDuplicate(same, false, index, false);
  EXPECT_EQ(same.UserID, 5);
  EXPECT_EQ(same.UserName, "A");

  ObjectIndex top;
  top.Add(INT32_MAX, "x");
  ObjectFields wrap;
  wrap.UserID = INT32_MAX;
  RenameDuplicate(wrap, false, top, true);
  EXPECT_EQ(wrap.UserID, INT32_MIN);
}

TEST(RenameDuplicate, RepeatedDuplicatesInOneReadGetSuccessiveNames) {
  // Resuming a search where the last one ended gives the names a search from the start would give.
  ObjectIndex index;
  index.Add(1, "MH-1");
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {
    ObjectFields o;
    o.UserID = 1;
    o.UserName = "MH-1";
    RenameDuplicate(o, false, index, true);
    index.Add(o.UserID, o.UserName);
    names.push_back(o.UserName);
    EXPECT_EQ(o.UserID, 2 + i);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"MH-1 Renamed", "MH-1 Renamed(2)", "MH-1 Renamed(3)", "MH-1 Renamed(4)"}));
}

TEST(RenameDuplicate, NamesOfAnyLengthAreRenamed) {
  const std::string long_name(100000, 'n');
  EXPECT_EQ(renamed(long_name, {long_name}, false), long_name + " Renamed");
  EXPECT_EQ(renamed(long_name, {long_name, long_name + " Renamed"}, true), long_name + " Renamed(2)");
}

}  // namespace
}  // namespace palette
