// Relation records, their points and the conversions of old versions.
#include <gtest/gtest.h>

#include <unordered_map>

#include "bytes.h"
#include "palette/engine/records.h"

namespace palette {
namespace {

using test::Bytes;
using V = std::vector<std::uint8_t>;

V record(const Relation& r) {
  MemoryFile f;
  WriteRelationRecord(r, 410, f);
  return f.take();
}

Relation read_back(const V& bytes, std::int32_t version = 410,
                   const std::unordered_map<std::int32_t, Entity*>* diagram = nullptr, std::size_t* left = nullptr) {
  RecordContext context;
  context.entities = diagram;
  Relation r;
  InputBuffer in(bytes);
  EXPECT_TRUE(ReadRelationRecord(r, version, in, context));
  if (left) *left = in.remaining();
  return r;
}

// Offsets in a version-410 record without mid-points: fields 1 to 8 take 26 bytes, the point block 10,
// fields 10 to 15 twelve, Thickness 2, then the text entity's id.
constexpr std::size_t kField10 = 36, kField11 = 38, kField13 = 42, kField14 = 44, kTextId = 50;

TEST(RelationRecord, TemplateIsWrittenWithIdZeroForItsTextAndEnds) {
  const Relation t(-1);
  const V bytes = record(t);
  EXPECT_EQ(V(bytes.begin() + kTextId, bytes.begin() + kTextId + 4), (V{0, 0, 0, 0}));
  EXPECT_EQ(V(bytes.end() - 8, bytes.end()), V(8, 0));
  std::unordered_map<std::int32_t, Entity*> diagram;
  Entity stray(0);
  diagram.emplace(0, &stray);  // an entity with id 0 is not taken for "none"
  const Relation back = read_back(bytes, 410, &diagram);
  EXPECT_EQ(back.SourceEntity, nullptr);
  EXPECT_EQ(back.DestinationEntity, nullptr);
  EXPECT_EQ(back.TextEntity, nullptr);
  EXPECT_TRUE(stray.Outgoing.empty());
}

TEST(RelationRecord, RelativePositionsStandTwiceAndTheLaterPairCounts) {
  Relation r(1);
  r.SourceRelativePosition = 2;
  r.DestinationRelativePosition = 5;
  V bytes = record(r);
  EXPECT_EQ(bytes[kField10], 2);
  EXPECT_EQ(bytes[kField11], 5);
  EXPECT_EQ(bytes[kField13], 5);
  EXPECT_EQ(bytes[kField14], 2);
  bytes[kField10] = 6;
  bytes[kField11] = 7;
  const Relation back = read_back(bytes);
  EXPECT_EQ(back.SourceRelativePosition, 2);
  EXPECT_EQ(back.DestinationRelativePosition, 5);
}

TEST(RelationRecord, RecordRoundTripsEveryField) {
  Relation r(8);
  r.UserName = "MH-1";
  r.ClassName = "18 Inch Pipe";
  r.Text = "MH-1\r18 in";
  r.Type = idoCurve;
  r.SourceArrow = 3;
  r.DestinationArrow = 32;
  r.MidPointArrow = 2;
  r.Thickness = 4;
  r.DrawStyle = 3;
  r.SnapType = 0;
  r.BreakValue = 70;
  r.SourceParallelOffset = -100;
  r.DestinationParallelOffset = 100;
  r.SourceCurrentSide = 2;
  r.DestinationCurrentSide = 3;
  r.SourceListIndex = 4;
  r.DestinationListIndex = -1;
  r.SourcePoint = {1, 2};
  r.DestinationPoint = {300, -400};
  r.MidPoints = {{10, 20}, {30, 40}, {-50, 60}};
  const V bytes = record(r);
  std::size_t left = 99;
  const Relation back = read_back(bytes, 410, nullptr, &left);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(record(back), bytes);
  EXPECT_EQ(back.MidPoints, r.MidPoints);
  EXPECT_EQ(back.SourceCurrentSide, 2);
  EXPECT_EQ(back.ObjectFlags, kRelationDisplayCurveHelper);
}

TEST(RelationRecord, ListIndexesAreReadAsTheirLow16Bits) {
  Relation r(1);
  V bytes = record(r);
  const V big = Bytes().i32(0x00030007).i32(-2).b;
  std::copy(big.begin(), big.end(), bytes.begin());
  const Relation back = read_back(bytes);
  EXPECT_EQ(back.SourceListIndex, 7);
  EXPECT_EQ(back.DestinationListIndex, -2);
}

TEST(RelationRecord, OrthogonalBecomesNinetyDegreeInEveryVersion) {
  Relation r(1);
  r.Type = idoOrthogonal;
  r.MidPoints = {{1, 1}, {2, 2}};
  const Relation back = read_back(record(r));
  EXPECT_EQ(back.Type, ido90Degree);
  EXPECT_EQ(back.MidPoints.size(), 2u);  // from version 201 the mid-points stay
}

// A version-200 record: fields 6 to 15, Thickness, text id, common block (as 410), fields 23 to 27.
V relation_200(int type, std::vector<Point> mids) {
  Bytes x;
  x.i16(50).i16(0).i16(0);
  x.pt(0, 0).pt(100, 0).i16(static_cast<int>(mids.size()));
  for (const Point& p : mids) x.pt(p.x, p.y);
  x.i16(0).i16(0).i16(0).i16(0).i16(0).i16(0);
  x.i16(1).i32(0);
  test::common_410(x, 1, 3, "R", 3, "Generic");
  x.i16(1).i16(0).i16(type).i32(0).i32(0);
  return x.b;
}

TEST(RelationRecord, BeforeVersion201NinetyDegreeLinesKeepAtMostOneMidPoint) {
  struct Case {
    int type;
    std::vector<Point> mids;
    int type_after;
    std::vector<Point> mids_after;
  };
  const Case cases[] = {
      {2, {{0, 0}, {5, -5}}, 2, {{2, -2}}},
      {3, {{10, 10}, {-1, 3}}, 2, {{5, 7}}},
      {2, {{4, 4}}, 2, {}},
      {2, {{1, 1}, {2, 2}, {3, 3}}, 2, {{1, 1}, {2, 2}, {3, 3}}},
      {1, {{0, 0}, {5, -5}}, 1, {{0, 0}, {5, -5}}},
  };
  for (const Case& c : cases) {
    std::size_t left = 99;
    const Relation r = read_back(relation_200(c.type, c.mids), 200, nullptr, &left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(r.Type, c.type_after) << c.type;
    EXPECT_EQ(r.MidPoints, c.mids_after) << c.type;
    EXPECT_EQ(r.DestinationPoint, (Point{100, 0}));
    EXPECT_EQ(r.SourceCurrentSide, -1);
    EXPECT_EQ(r.SnapType, 1);  // not stored before version 202
  }
}

// A version 10 to 16 record: legacy ends (from 11), Thickness, text id, legacy common block, legacy
// mid-points, arrows, type, ends.
V relation_legacy(int version, int type, int source_id, int destination_id) {
  Bytes x;
  if (version >= 11) x.pt(5, 6).pt(70, 80);
  x.i16(3).i32(0);
  test::common_legacy(x, version, 0, "", 1, 9, "R-9", 9, "Pipe", 0, 0, 0, 0, "Courier", 9, 0, 0, 0, 0, 0);
  x.pt(20, 30).pt(40, 50);
  x.i16(1).i16(0).i16(type).i32(source_id).i32(destination_id);
  return x.b;
}

TEST(RelationRecord, Version16TakesTheLegacyPointsAndMapsTheLineType) {
  std::size_t left = 99;
  const Relation r = read_back(relation_legacy(16, 5, 0, 0), 16, nullptr, &left);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(r.SourcePoint, (Point{5, 6}));
  EXPECT_EQ(r.DestinationPoint, (Point{70, 80}));
  EXPECT_EQ(r.MidPoints, (std::vector<Point>{{20, 30}, {40, 50}}));
  EXPECT_EQ(r.Type, idoCurve);
  EXPECT_EQ(r.Thickness, 3);
  EXPECT_EQ(r.FontSpec, "Courier, 9");
}

TEST(RelationRecord, LegacyLineTypesAndMidPoints) {
  struct Case {
    int stored;
    int type;
    std::size_t mids;
  };
  // 0, 2, 3 straight; 1 ninety degrees; 4, 5 curve; 6, 7 orthogonal (which becomes ninety degrees);
  // others stay. Stored 1, 3, 5, 7 carry two mid-points, 2, 4, 6 one, which version-200 rules then
  // reduce for ninety-degree lines.
  const Case cases[] = {{0, 0, 0}, {1, 2, 1}, {2, 0, 1}, {3, 0, 2}, {4, 1, 1},
                        {5, 1, 2}, {6, 2, 0}, {7, 2, 1}, {9, 9, 0}};
  for (const Case& c : cases) {
    const Relation r = read_back(relation_legacy(16, c.stored, 0, 0), 16);
    EXPECT_EQ(r.Type, c.type) << c.stored;
    EXPECT_EQ(r.MidPoints.size(), c.mids) << c.stored;
  }
}

TEST(RelationRecord, Version10KeepsTheDefaultEndPoints) {
  const Relation r = read_back(relation_legacy(10, 0, 0, 0), 10);
  EXPECT_EQ(r.SourcePoint, (Point{0, 0}));
  EXPECT_EQ(r.DestinationPoint, (Point{0, 0}));
  EXPECT_EQ(r.TextJustification, 1);
}

TEST(RelationRecord, EndsResolveAgainstTheDiagramAndLink) {
  Entity a(4), b(5);
  std::unordered_map<std::int32_t, Entity*> diagram{{4, &a}, {5, &b}};
  Relation r = read_back(relation_legacy(16, 0, 4, 5), 16, &diagram);
  EXPECT_EQ(r.SourceEntity, &a);
  EXPECT_EQ(r.DestinationEntity, &b);
  ASSERT_EQ(a.Outgoing.size(), 1u);
  ASSERT_EQ(b.Incoming.size(), 1u);
  EXPECT_TRUE(a.Incoming.empty());

  // An id that names no entity leaves the end empty; without a diagram nothing is linked.
  Entity c(6);
  std::unordered_map<std::int32_t, Entity*> small{{6, &c}};
  const Relation lost = read_back(relation_legacy(16, 0, 77, 6), 16, &small);
  EXPECT_EQ(lost.SourceEntity, nullptr);
  EXPECT_EQ(lost.DestinationEntity, &c);
  const Relation skipped = read_back(relation_legacy(16, 0, 4, 5), 16, nullptr);
  EXPECT_EQ(skipped.SourceEntity, nullptr);
  EXPECT_EQ(a.Outgoing.size(), 1u);
}

TEST(RelationRecord, RecordCutShortLinksNothing) {
  Entity a(4), b(5);
  std::unordered_map<std::int32_t, Entity*> diagram{{4, &a}, {5, &b}};
  Relation full(1);
  full.SourceEntity = &a;
  full.DestinationEntity = &b;
  const V bytes = record(full);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const V part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    InputBuffer in(part);
    RecordContext context;
    context.entities = &diagram;
    Relation r;
    EXPECT_FALSE(ReadRelationRecord(r, 410, in, context)) << n;
  }
  EXPECT_TRUE(a.Outgoing.empty());
  EXPECT_TRUE(b.Incoming.empty());
}

}  // namespace
}  // namespace palette
