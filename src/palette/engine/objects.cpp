// Defaults of new entities and relations, and the entity table.
#include "palette/engine/objects.h"

#include <algorithm>
#include <stdexcept>

namespace palette {

std::string DefaultUserName(std::string_view class_name, std::int32_t id) {
  return std::string(class_name) + "_" + std::to_string(id);
}

void AssignIdentity(ObjectFields& o, std::int32_t kind, std::int32_t id) {
  o.ObjectKind = kind;
  o.ObjectID = id;
  o.UserID = id;
  o.UserName = DefaultUserName(o.ClassName, id);
}

Entity::Entity(std::int32_t object_id, std::string_view font_spec) {
  AssignIdentity(*this, 0, object_id);
  FontSpec = std::string(font_spec);
  BackColor = 0xC0C0C0;
}

Relation::Relation(std::int32_t object_id, std::string_view font_spec) {
  AssignIdentity(*this, 1, object_id);
  FontSpec = std::string(font_spec);
  BackColor = 0;
  ObjectFlags = kRelationDisplayCurveHelper;
}

bool EntityTable::Resize(std::int16_t rows, std::int16_t columns) {
  if (rows < 0 || rows > kMaxRows || columns < 0 || columns > kMaxColumns) return false;
  std::vector<Variant> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  for (int c = 0; c < std::min<int>(columns, ColumnCount); ++c)
    for (int r = 0; r < std::min<int>(rows, RowCount); ++r)
      cells[static_cast<std::size_t>(c) * rows + r] = std::move(cells_[static_cast<std::size_t>(c) * RowCount + r]);
  cells_ = std::move(cells);
  RowCount = rows;
  ColumnCount = columns;
  return true;
}

std::size_t EntityTable::CellIndex(int row, int column) const {
  if (row < 0 || row >= RowCount || column < 0 || column >= ColumnCount) throw std::out_of_range("table cell");
  return static_cast<std::size_t>(column) * RowCount + static_cast<std::size_t>(row);
}

Variant& EntityTable::Cell(int row, int column) { return cells_.at(CellIndex(row, column)); }

const Variant& EntityTable::Cell(int row, int column) const { return cells_.at(CellIndex(row, column)); }

}  // namespace palette
