// Relation records.
//
// Relation record, in file order (the version from which a field is present in brackets):
//   SourceListIndex and DestinationListIndex int32 [410], SnapType int32 [202], source and destination
//   CurrentSide int32 [201], BreakValue int16 and source and destination ParallelOffset int16(32) [193],
//   point block [191], source and destination RelativePosition int16 [19], MidPointArrow int16(32) [19],
//   destination and source RelativePosition int16(32) [19], DrawStyle int16(32) [19], legacy source and
//   destination end point16 [11 to 19 only], Thickness int16, text entity ObjectID int32, common block,
//   legacy first and second mid-point point16 [before 191 only], DestinationArrow, SourceArrow and Type
//   int16(32), source and destination entity ObjectID int32.
// Point block: source end point16, destination end point16, int16 count, the mid-points point16.
#include <algorithm>

#include "palette/engine/primitives.h"
#include "palette/engine/records.h"
#include "palette/engine/versions.h"

namespace palette {
namespace {

Entity* resolve(const RecordContext& context, std::int32_t object_id) {
  if (!context.entities || object_id == 0) return nullptr;
  const auto it = context.entities->find(object_id);
  return it == context.entities->end() ? nullptr : it->second;
}

std::int32_t id_of(const Entity* e) { return e ? e->ObjectID : 0; }

}  // namespace

void WriteRelationPoints(const Relation& r, File& f) {
  WritePoint16(r.SourcePoint, f);
  WritePoint16(r.DestinationPoint, f);
  // The count is an int16: at most 32,767 mid-points are written, and the count says how many.
  const auto count = static_cast<std::int16_t>(std::min<std::size_t>(r.MidPoints.size(), 32767));
  WriteInt16(count, f);
  for (std::int16_t i = 0; i < count; ++i) WritePoint16(r.MidPoints[static_cast<std::size_t>(i)], f);
}

bool ReadRelationPoints(Relation& r, InputBuffer& in) {
  ReadPoint16(r.SourcePoint, in);
  ReadPoint16(r.DestinationPoint, in);
  std::int16_t count = 0;
  if (!ReadInt16(count, in) || !in.CanHold(count, 4)) return false;
  r.MidPoints.clear();
  for (std::int16_t i = 0; i < count; ++i) {
    Point p;
    if (!ReadPoint16(p, in)) return false;
    r.MidPoints.push_back(p);
  }
  return true;
}

void WriteRelationRecord(const Relation& r, std::int32_t version, File& f) {
  if (!IsRecordVersion(version)) return;
  if (version >= 410) {
    WriteInt32(r.SourceListIndex, f);
    WriteInt32(r.DestinationListIndex, f);
  }
  if (version >= 202) WriteInt32(r.SnapType, f);
  if (version >= 201) {
    WriteInt32(r.SourceCurrentSide, f);
    WriteInt32(r.DestinationCurrentSide, f);
  }
  if (version >= 193) {
    WriteInt16(r.BreakValue, f);
    WriteIntAsInt16(r.SourceParallelOffset, f);
    WriteIntAsInt16(r.DestinationParallelOffset, f);
  }
  if (version >= 191) WriteRelationPoints(r, f);
  if (version >= 19) {
    // The attachment positions stand twice; the writer puts the same values in both places.
    WriteIntAsInt16(r.SourceRelativePosition, f);
    WriteIntAsInt16(r.DestinationRelativePosition, f);
    WriteIntAsInt16(r.MidPointArrow, f);
    WriteIntAsInt16(r.DestinationRelativePosition, f);
    WriteIntAsInt16(r.SourceRelativePosition, f);
    WriteIntAsInt16(r.DrawStyle, f);
  }
  WriteInt16(r.Thickness, f);
  WriteInt32(id_of(r.TextEntity), f);
  WriteObjectCommonFields(r, version, f);
  WriteIntAsInt16(r.DestinationArrow, f);
  WriteIntAsInt16(r.SourceArrow, f);
  WriteIntAsInt16(r.Type, f);
  WriteInt32(id_of(r.SourceEntity), f);
  WriteInt32(id_of(r.DestinationEntity), f);
}

void ConvertLegacyRelationPoints(Relation& r, std::int32_t version, const LegacyRelationPoints& legacy) {
  if (version >= 11) {  // version 10 stores no end points: they stay (0, 0)
    r.SourcePoint = legacy.source_end;
    r.DestinationPoint = legacy.destination_end;
  }
  switch (r.Type) {
    case 1: case 3: case 5: case 7:
      r.MidPoints = {legacy.first_mid, legacy.second_mid};
      break;
    case 2: case 4: case 6:
      r.MidPoints = {legacy.first_mid};
      break;
    default:
      break;
  }
}

void ConvertLegacyLineType(Relation& r) {
  switch (r.Type) {
    case 0: case 2: case 3: r.Type = idoStraight; break;
    case 1: r.Type = ido90Degree; break;
    case 4: case 5: r.Type = idoCurve; break;
    case 6: case 7: r.Type = idoOrthogonal; break;
    default: break;
  }
}

void LinkRelation(Relation& r) {
  if (r.SourceEntity) r.SourceEntity->Outgoing.push_back(&r);
  if (r.DestinationEntity) r.DestinationEntity->Incoming.push_back(&r);
}

bool ReadRelationRecord(Relation& r, std::int32_t version, InputBuffer& in, const RecordContext& context) {
  if (!IsRecordVersion(version)) return false;
  r.SourceCurrentSide = -1;
  r.DestinationCurrentSide = -1;
  LegacyRelationPoints legacy;
  if (version >= 410) {
    std::int32_t source_index = 0, destination_index = 0;
    ReadInt32(source_index, in);
    ReadInt32(destination_index, in);
    if (in.failed()) return false;
    r.SourceListIndex = static_cast<std::int16_t>(static_cast<std::uint32_t>(source_index) & 0xFFFF);
    r.DestinationListIndex = static_cast<std::int16_t>(static_cast<std::uint32_t>(destination_index) & 0xFFFF);
  }
  if (version >= 202) ReadInt32(r.SnapType, in);
  if (version >= 201) {
    ReadInt32(r.SourceCurrentSide, in);
    ReadInt32(r.DestinationCurrentSide, in);
  }
  if (version >= 193) {
    ReadInt16(r.BreakValue, in);
    ReadInt16AsInt(r.SourceParallelOffset, in);
    ReadInt16AsInt(r.DestinationParallelOffset, in);
  }
  if (version >= 191 && !ReadRelationPoints(r, in)) return false;
  if (version >= 19) {
    std::int16_t first_source = 0, first_destination = 0;  // the earlier pair; the later one is kept
    ReadInt16(first_source, in);
    ReadInt16(first_destination, in);
    ReadInt16AsInt(r.MidPointArrow, in);
    ReadInt16AsInt(r.DestinationRelativePosition, in);
    ReadInt16AsInt(r.SourceRelativePosition, in);
    ReadInt16AsInt(r.DrawStyle, in);
  }
  if (version >= 11 && version <= 19) {
    ReadPoint16(legacy.source_end, in);
    ReadPoint16(legacy.destination_end, in);
  }
  std::int32_t text_id = 0;
  ReadInt16(r.Thickness, in);
  ReadInt32(text_id, in);
  if (in.failed()) return false;
  r.TextEntity = resolve(context, text_id);

  if (!ReadObjectCommonFields(r, version, in)) return false;

  if (context.entities) RenameIfDuplicate(r, true, context);

  if (version < 191) {
    ReadPoint16(legacy.first_mid, in);
    ReadPoint16(legacy.second_mid, in);
  }
  ReadInt16AsInt(r.DestinationArrow, in);
  ReadInt16AsInt(r.SourceArrow, in);
  ReadInt16AsInt(r.Type, in);
  std::int32_t source_id = 0, destination_id = 0;
  ReadInt32(source_id, in);
  ReadInt32(destination_id, in);
  // The ends are linked only once the whole record is there, so a record cut short leaves no trace.
  if (in.failed()) return false;

  if (version < 191) {
    ConvertLegacyRelationPoints(r, version, legacy);
    ConvertLegacyLineType(r);
  }
  if (version < 201) {
    if (r.Type == idoOrthogonal) r.Type = ido90Degree;
    if (r.Type == ido90Degree) {
      if (r.MidPoints.size() == 1) {
        r.MidPoints.clear();
      } else if (r.MidPoints.size() == 2) {
        const Point a = r.MidPoints[0], b = r.MidPoints[1];
        r.MidPoints = {Point{a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2}};
      }
    }
  }
  if (r.Type == idoOrthogonal) r.Type = ido90Degree;

  r.SourceEntity = resolve(context, source_id);
  r.DestinationEntity = resolve(context, destination_id);
  LinkRelation(r);
  return true;
}

}  // namespace palette
