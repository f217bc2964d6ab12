// The objects of a diagram: entities (shapes: nodes and outfalls) and relations (lines between two
// entities: reaches), with the fields both carry. Coordinates are the diagram's logical units; colours
// are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "palette/engine/font_spec.h"
#include "palette/engine/primitives.h"

namespace palette {

struct Relation;

// Fields held by every entity and every relation.
struct ObjectFields {
  std::int32_t ObjectKind = 0;   // 0 entity, 1 relation
  std::int32_t ObjectID = 0;     // identity within its diagram; -1 for a class template
  std::int32_t UserID = 0;       // the caller's number
  std::string UserName;          // the caller's name
  std::string ClassName = "Generic";
  std::string Text;              // caption; lines joined by carriage returns
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::int32_t TextJustification = 1;  // 0 left, 1 centre, 2 right
  std::string FontSpec = kDefaultFontSpec;
  std::int32_t TextColor = 0;
  std::int32_t BackColor = 0;
  std::int32_t BorderColor = 0;  // stored in entity records only
  std::int32_t FillForeColor = 0;
  std::int32_t FillBackColor = 0xC0C0C0;
  std::uint8_t FillPattern = 0;
  std::int32_t ObjectFlags = 0;
  std::int32_t UserData = 0;
  std::string UserString;
  std::string InetUrl;
  std::uint8_t InetHost = 0;  // 0 idoExplorer, 1 idoNetscape
};

// ObjectFlags bits of an entity.
enum EntityFlag : std::int32_t {
  kEntityIsCaption = 0x1,  // the entity shows a relation's caption
  kEntityCannotMove = 0x2,
  kEntityCannotResize = 0x4,
  kEntityCannotDelete = 0x8,
  kEntityReadOnly = 0x10,
  kEntityAutoResize = 0x20,
  kEntityNoRelationDrag = 0x40,
  kEntityTransparent = 0x80,
  kEntityStretchBitmap = 0x100,
  kEntityInvisible = 0x200,
  kEntityCannotBeSelected = 0x400,
  kEntityNeverSnapToGrid = 0x800,
  kEntityDisplayCaption = 0x1000,
  kEntityCannotLayout = 0x10000,
};

// ObjectFlags bits of a relation.
enum RelationFlag : std::int32_t {
  kRelationFixedEndPoints = 0x2,
  kRelationFixedMidPoints = 0x4,
  kRelationCannotDelete = 0x8,
  kRelationReadOnly = 0x10,
  kRelationInvisible = 0x200,
  kRelationCannotBeSelected = 0x400,
  kRelationDisplayCurveHelper = 0x2000,
  kRelationCanAddMidPoints = 0x4000,
  kRelationCanDeleteMidPoints = 0x8000,
};

enum Shape : std::int32_t { idoCircle = 0, idoRectangle, idoRoundRect, idoDiamond, idoOctagon, idoListShape };
enum Frame : std::int32_t { idoOutdent = 0, idoHeavyOutdent, idoIndent, idoHeavyIndent, idoShadow, idoFlat };
enum LineType : std::int32_t { idoStraight = 0, idoCurve, ido90Degree, idoOrthogonal };

// A grid of cells shown inside an entity, 0 to 20 rows and 0 to 10 columns.
struct EntityTable {
  static constexpr int kMaxRows = 20;
  static constexpr int kMaxColumns = 10;

  std::int16_t RowCount = 1;
  std::int16_t ColumnCount = 1;
  std::int32_t GridLines = 1;
  std::uint8_t TextJustification = 1;

  // Changes the size, keeping the cells that stay inside it; sizes outside the ranges are refused.
  bool Resize(std::int16_t rows, std::int16_t columns);
  Variant& Cell(int row, int column);
  const Variant& Cell(int row, int column) const;

 private:
  // Position of a cell in cells_; out_of_range outside the table.
  std::size_t CellIndex(int row, int column) const;
  std::vector<Variant> cells_ = std::vector<Variant>(1);  // column by column
};

// A shape of the diagram.
struct Entity : ObjectFields {
  // A new entity with its id; UserID is the id and UserName "Generic_<id>".
  explicit Entity(std::int32_t object_id = 0, std::string_view font_spec = kDefaultFontSpec);

  std::int32_t Shape = idoRectangle;
  std::int32_t Frame = idoFlat;
  std::uint8_t Border = 1;
  std::int32_t TextOrientation = 4;  // 0 bottom, 1 top, 2 left, 3 right, 4 centre
  std::string Graphic;               // name of the picture (built-in bitmap or file), "" for none
  std::int16_t GraphicHorizontalOffset = -1;
  std::int16_t GraphicVerticalOffset = -1;
  std::string ControlClassname = "<None>";
  std::uint8_t Container = 0;  // not 0: the entity is a container
  std::optional<std::vector<std::int32_t>> ContainedIds;  // ObjectIDs, each once
  std::optional<EntityTable> Table;
  std::vector<std::string> ListItems;  // items of an idoListShape entity

  // Relations that start here and that end here, in the order they were linked.
  std::vector<Relation*> Outgoing;
  std::vector<Relation*> Incoming;
};

// A line of the diagram from a source entity to a destination entity.
struct Relation : ObjectFields {
  explicit Relation(std::int32_t object_id = 0, std::string_view font_spec = kDefaultFontSpec);

  std::int32_t Type = idoStraight;
  std::int32_t SourceArrow = 0;
  std::int32_t DestinationArrow = 1;
  std::int32_t MidPointArrow = 0;
  std::int16_t Thickness = 1;
  std::int32_t DrawStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  std::int32_t SnapType = 1;
  std::int16_t BreakValue = 50;
  std::int32_t SourceParallelOffset = 0, DestinationParallelOffset = 0;
  std::int32_t SourceCurrentSide = -1, DestinationCurrentSide = -1;
  std::int32_t SourceRelativePosition = 0, DestinationRelativePosition = 0;
  std::int16_t SourceListIndex = -1, DestinationListIndex = -1;

  Entity* SourceEntity = nullptr;
  Entity* DestinationEntity = nullptr;
  Entity* TextEntity = nullptr;

  Point SourcePoint, DestinationPoint;
  std::vector<Point> MidPoints;  // source side first

  // Placement of the caption, derived after reading (not stored): position along the line in percent
  // from the source end, and distance from the line (positive to the left of the line's direction).
  std::int32_t CaptionPosition = 30;
  std::int32_t CaptionDistance = 10;
};

// "%s_%ld" of a class name and an id.
std::string DefaultUserName(std::string_view class_name, std::int32_t id);

// Gives an object its kind (0 entity, 1 relation) and id: ObjectID and UserID are the id, UserName
// DefaultUserName(ClassName, id).
void AssignIdentity(ObjectFields& object, std::int32_t kind, std::int32_t id);

}  // namespace palette
