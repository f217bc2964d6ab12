// Entity records and the object fields that entity and relation records share.
//
// Entity record, in file order (the version from which a field is present in brackets):
//   list-item block [410], BorderColor int32 [400], table block [290], GraphicHorizontalOffset and
//   GraphicVerticalOffset int16 [201], contained-entity block [192], ControlClassname string [19],
//   Border byte, TextOrientation int16(32), Container byte, common block, Frame int16(32),
//   Shape int16(32), Graphic string.
// Common block: UserData int32 and UserString [192], FontSpec and FillPattern byte [19], InetUrl and
//   InetHost byte [15], TextJustification int32 [11], ObjectFlags int32, Text, ObjectKind int32,
//   ObjectID int32, UserName, UserID int32, ClassName, rectangle rect16, legacy font face, size int16
//   and style bits int32 [10 to 16 only, read only], TextColor, BackColor, FillForeColor, FillBackColor.
#include <algorithm>
#include <unordered_set>

#include "palette/engine/messages.h"
#include "palette/engine/primitives.h"
#include "palette/engine/records.h"
#include "palette/engine/versions.h"

namespace palette {
namespace {

constexpr const char* kUserDefinedPicture = "<User Defined>";

}  // namespace

void WriteObjectCommonFields(const ObjectFields& o, std::int32_t version, File& f) {
  if (!IsRecordVersion(version)) return;
  if (version >= 192) {
    WriteInt32(o.UserData, f);
    WriteString(o.UserString, f);
  }
  if (version >= 19) {
    WriteString(o.FontSpec, f);
    WriteByte(o.FillPattern, f);
  }
  if (version >= 15) {
    WriteString(o.InetUrl, f);
    WriteByte(o.InetHost, f);
  }
  if (version >= 11) WriteInt32(o.TextJustification, f);
  WriteInt32(o.ObjectFlags, f);
  WriteString(o.Text, f);
  WriteInt32(o.ObjectKind, f);
  WriteInt32(o.ObjectID, f);
  WriteString(o.UserName, f);
  WriteInt32(o.UserID, f);
  WriteString(o.ClassName, f);
  WriteRect16(Rect{o.Left, o.Top, o.Right, o.Bottom}, f);
  WriteInt32(o.TextColor, f);
  WriteInt32(o.BackColor, f);
  WriteInt32(o.FillForeColor, f);
  WriteInt32(o.FillBackColor, f);
}

bool ReadObjectCommonFields(ObjectFields& o, std::int32_t version, InputBuffer& in) {
  if (!IsRecordVersion(version)) return false;
  if (version >= 192) {
    ReadInt32(o.UserData, in);
    ReadString(o.UserString, in);
  }
  if (version >= 19) {
    ReadString(o.FontSpec, in);
    ReadByte(o.FillPattern, in);
  }
  if (version >= 15) {
    ReadString(o.InetUrl, in);
    ReadByte(o.InetHost, in);
  }
  if (version >= 11) ReadInt32(o.TextJustification, in);
  ReadInt32(o.ObjectFlags, in);
  ReadString(o.Text, in);
  ReadInt32(o.ObjectKind, in);
  ReadInt32(o.ObjectID, in);
  ReadString(o.UserName, in);
  ReadInt32(o.UserID, in);
  ReadString(o.ClassName, in);
  Rect r;
  if (ReadRect16(r, in)) {
    o.Left = r.Left;
    o.Top = r.Top;
    o.Right = r.Right;
    o.Bottom = r.Bottom;
  }
  if (version < 19) {
    // Before FontSpec existed: face, size and style bits (1 bold, 2 italic, 4 underline, 8 strikeout).
    FontStyle style;
    std::int16_t size = 0;
    std::int32_t bits = 0;
    ReadString(style.face, in);
    ReadInt16(size, in);
    ReadInt32(bits, in);
    if (!in.failed()) {
      style.point_size = size < 0 ? -static_cast<std::int32_t>(size) : size;
      style.bold = bits & 1;
      style.italic = bits & 2;
      style.underline = bits & 4;
      style.strikeout = bits & 8;
      o.FontSpec = MakeFontSpec(style);
    }
  }
  ReadInt32(o.TextColor, in);
  ReadInt32(o.BackColor, in);
  ReadInt32(o.FillForeColor, in);
  ReadInt32(o.FillBackColor, in);
  return !in.failed();
}

void WriteListItems(const Entity& e, File& f) {
  if (e.Shape != idoListShape) {
    WriteByte(0, f);
    return;
  }
  WriteByte(1, f);
  // The count is an int16: at most 32,767 items are written, and the count says how many.
  const auto count = static_cast<std::int16_t>(std::min<std::size_t>(e.ListItems.size(), 32767));
  WriteInt16(count, f);
  for (std::int16_t i = 0; i < count; ++i) WriteString(e.ListItems[static_cast<std::size_t>(i)], f);
}

bool ReadListItems(Entity& e, InputBuffer& in) {
  std::uint8_t is_list = 0;
  if (!ReadByte(is_list, in)) return false;
  if (is_list != 1) return true;
  std::int16_t count = 0;
  if (!ReadInt16(count, in) || !in.CanHold(count, 4)) return false;
  e.ListItems.clear();
  for (std::int16_t i = 0; i < count; ++i) {
    std::string item;
    if (!ReadString(item, in)) return false;
    e.ListItems.push_back(std::move(item));
  }
  return true;
}

void WriteEntityTable(const Entity& e, std::int32_t version, File& f) {
  if (!e.Table) {
    WriteByte(0, f);
    return;
  }
  const EntityTable& t = *e.Table;
  WriteByte(1, f);
  if (version >= 291) {
    WriteByte(t.TextJustification, f);
    WriteIntAsInt16(t.GridLines, f);
  }
  WriteInt16(t.ColumnCount, f);
  WriteInt16(t.RowCount, f);
  for (int c = 0; c < t.ColumnCount; ++c)
    for (int r = 0; r < t.RowCount; ++r) WriteVariant(t.Cell(r, c), f);
}

bool ReadEntityTable(Entity& e, std::int32_t version, InputBuffer& in) {
  std::uint8_t has_table = 0;
  if (!ReadByte(has_table, in)) return false;
  if (has_table == 0) {
    e.Table.reset();
    return true;
  }
  if (!e.Table) e.Table.emplace();
  EntityTable& t = *e.Table;
  if (version >= 291) {
    ReadByte(t.TextJustification, in);
    ReadInt16AsInt(t.GridLines, in);
  } else {
    t.TextJustification = 1;
    t.GridLines = 1;
  }
  std::int16_t columns = 0, rows = 0;
  ReadInt16(columns, in);
  ReadInt16(rows, in);
  if (in.failed()) return false;
  // A count outside its range leaves that dimension as it was.
  const bool rows_ok = rows >= 0 && rows <= EntityTable::kMaxRows;
  const bool columns_ok = columns >= 0 && columns <= EntityTable::kMaxColumns;
  t.Resize(rows_ok ? rows : t.RowCount, columns_ok ? columns : t.ColumnCount);
  // Every stored cell is read, so the position stays right; cells outside the table are dropped.
  const std::int64_t stored_rows = std::max<std::int16_t>(rows, 0);
  const std::int64_t stored_columns = std::max<std::int16_t>(columns, 0);
  if (!in.CanHold(stored_rows * stored_columns, 4)) return false;
  for (std::int64_t c = 0; c < stored_columns; ++c) {
    for (std::int64_t r = 0; r < stored_rows; ++r) {
      Variant v;
      ReadVariant(v, in);
      if (in.failed()) return false;
      if (r < t.RowCount && c < t.ColumnCount) t.Cell(static_cast<int>(r), static_cast<int>(c)) = std::move(v);
    }
  }
  return true;
}

void WriteContainedEntityIds(const Entity& e, File& f) {
  const auto& ids = *e.ContainedIds;
  WriteInt32(static_cast<std::int32_t>(ids.size()), f);
  for (const std::int32_t id : ids) WriteInt32(id, f);
}

void WriteEmptyContainedEntityIds(File& f) { WriteInt32(0, f); }

bool ReadContainedEntityCount(std::int32_t& count, InputBuffer& in) { return ReadInt32(count, in) == 1; }

bool ReadContainedEntityIds(Entity& e, std::int32_t count, InputBuffer& in) {
  if (count == 0) return true;
  if (!in.CanHold(count, 4)) return false;
  if (!e.ContainedIds) e.ContainedIds.emplace();
  auto& set = *e.ContainedIds;
  std::unordered_set<std::int32_t> present(set.begin(), set.end());
  std::vector<std::int32_t> added;
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t id = 0;
    if (!ReadInt32(id, in)) return false;
    if (present.insert(id).second) added.push_back(id);
  }
  // Each id goes to the front of the set: the set ends in the reverse of the file's order.
  std::reverse(added.begin(), added.end());
  set.insert(set.begin(), added.begin(), added.end());
  return true;
}

void RenameIfDuplicate(ObjectFields& o, bool relation, const RecordContext& context) {
  if (!context.duplicates || !context.duplicates->IsDuplicate(o)) return;
  if (context.host) context.host->ShowMessage(DuplicateSymbolMessage(o.UserID, o.UserName), kDiagramCaption, MessageIcon::None);
  RenameDuplicate(o, relation, *context.duplicates, context.name_checking);
}

void SetLoadedPicture(std::string& graphic, const std::string& name, DiagramHost* host) {
  graphic.clear();
  if (name.empty()) return;
  if (name == kUserDefinedPicture || (host && host->LoadPicture(name))) graphic = name;
}

void WriteEntityRecord(const Entity& e, std::int32_t version, File& f) {
  if (!IsRecordVersion(version)) return;
  if (version >= 410) WriteListItems(e, f);
  if (version >= 400) WriteInt32(e.BorderColor, f);
  if (version >= 290) WriteEntityTable(e, version, f);
  if (version >= 201) {
    WriteInt16(e.GraphicHorizontalOffset, f);
    WriteInt16(e.GraphicVerticalOffset, f);
  }
  if (version >= 192) {
    if (e.ContainedIds)
      WriteContainedEntityIds(e, f);
    else
      WriteEmptyContainedEntityIds(f);
  }
  if (version >= 19) WriteString(e.ControlClassname, f);
  WriteByte(e.Border, f);
  WriteIntAsInt16(e.TextOrientation, f);
  WriteByte(e.Container, f);
  WriteObjectCommonFields(e, version, f);
  WriteIntAsInt16(e.Frame, f);
  WriteIntAsInt16(e.Shape, f);
  WriteString(e.Graphic, f);
}

bool ReadEntityRecord(Entity& e, std::int32_t version, InputBuffer& in, const RecordContext& context) {
  if (!IsRecordVersion(version)) return false;
  if (version >= 410 && !ReadListItems(e, in)) return false;
  if (version >= 400) ReadInt32(e.BorderColor, in);
  if (version >= 290 && !ReadEntityTable(e, version, in)) return false;
  if (version >= 201) {
    ReadInt16(e.GraphicHorizontalOffset, in);
    ReadInt16(e.GraphicVerticalOffset, in);
  }
  if (version >= 192) {
    std::int32_t count = 0;
    if (!ReadContainedEntityCount(count, in) || !ReadContainedEntityIds(e, count, in)) return false;
  }
  if (version >= 19) ReadString(e.ControlClassname, in);
  ReadByte(e.Border, in);
  ReadInt16AsInt(e.TextOrientation, in);
  ReadByte(e.Container, in);
  if (in.failed()) return false;
  if (e.Container != 0 && !e.ContainedIds) e.ContainedIds.emplace();

  if (!ReadObjectCommonFields(e, version, in)) return false;

  RenameIfDuplicate(e, false, context);

  std::string graphic;
  ReadInt16AsInt(e.Frame, in);
  ReadInt16AsInt(e.Shape, in);
  ReadString(graphic, in);
  if (in.failed()) return false;
  if (context.load_pictures)
    SetLoadedPicture(e.Graphic, graphic, context.host);
  else
    e.Graphic = graphic;
  return true;
}

}  // namespace palette
