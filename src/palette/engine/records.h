// Records of palette and diagram files: entity records with the object fields that relations share,
// relation records, class lists and rules. Writers write the layout of the version given (the frame
// always passes 410); fields that only old versions have are only ever read. Readers return false
// when the version is not one of the record versions or the input failed (the object is then partly
// read and the caller drops it).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "palette/engine/classes.h"
#include "palette/engine/file.h"
#include "palette/engine/host.h"
#include "palette/engine/objects.h"
#include "palette/engine/rename.h"

namespace palette {

class DiagramModel;

// What a record reader reads against.
struct RecordContext {
  DiagramHost* host = nullptr;         // pictures and messages; nullptr: no picture resolves
  ObjectIndex* duplicates = nullptr;   // duplicate check on (against these objects); nullptr: off
  bool name_checking = true;           // false: duplicates are reported but not renamed
  // Relations: the diagram's entities by ObjectID (the first entity of each id); nullptr: no diagram.
  const std::unordered_map<std::int32_t, Entity*>* entities = nullptr;
  bool load_pictures = true;           // false for records that are only skipped
};

// Common object fields.
void WriteObjectCommonFields(const ObjectFields& object, std::int32_t version, File& file);
bool ReadObjectCommonFields(ObjectFields& object, std::int32_t version, InputBuffer& in);
// With the duplicate check on and the object's name or id already taken: shows the duplicate
// symbol message and renames the object (RenameDuplicate).
void RenameIfDuplicate(ObjectFields& object, bool relation, const RecordContext& context);
// Empties `graphic`, then keeps `name` there when that picture loads (or is "<User Defined>"). For
// the entity pictures and the background picture.
void SetLoadedPicture(std::string& graphic, const std::string& name, DiagramHost* host);

// Entity record and its blocks.
void WriteEntityRecord(const Entity& entity, std::int32_t version, File& file);
bool ReadEntityRecord(Entity& entity, std::int32_t version, InputBuffer& in, const RecordContext& context);
void WriteListItems(const Entity& entity, File& file);
bool ReadListItems(Entity& entity, InputBuffer& in);
void WriteEntityTable(const Entity& entity, std::int32_t version, File& file);
bool ReadEntityTable(Entity& entity, std::int32_t version, InputBuffer& in);
void WriteContainedEntityIds(const Entity& entity, File& file);
void WriteEmptyContainedEntityIds(File& file);
bool ReadContainedEntityCount(std::int32_t& count, InputBuffer& in);
bool ReadContainedEntityIds(Entity& entity, std::int32_t count, InputBuffer& in);

// Relation record, its point block and the conversions of records older than version 191.
void WriteRelationRecord(const Relation& relation, std::int32_t version, File& file);
bool ReadRelationRecord(Relation& relation, std::int32_t version, InputBuffer& in, const RecordContext& context);
void WriteRelationPoints(const Relation& relation, File& file);
bool ReadRelationPoints(Relation& relation, InputBuffer& in);
struct LegacyRelationPoints {
  Point source_end, destination_end, first_mid, second_mid;
};
void ConvertLegacyRelationPoints(Relation& relation, std::int32_t version, const LegacyRelationPoints& legacy);
void ConvertLegacyLineType(Relation& relation);
// Links a relation into its end entities' outgoing and incoming lists.
void LinkRelation(Relation& relation);

// Class lists (kind 0 entity classes, 1 relation classes) and the rule list. The writers write the
// records only (the frame writes the count); the readers read the count and the records.
enum class ClassKind { Entity = 0, Relation = 1 };
void WriteClassList(const DiagramModel& model, std::int32_t version, File& file, ClassKind kind);
bool ReadClassList(DiagramModel& model, std::int32_t version, InputBuffer& in, ClassKind kind);
constexpr std::size_t kRuleRecordBytes = 304;
constexpr std::size_t kRuleNameBytes = 101;
constexpr std::size_t kRuleNameMaxChars = 99;
void WriteRuleList(const RuleList& rules, std::int32_t version, File& file);
bool ReadRuleList(RuleList& rules, std::int32_t version, InputBuffer& in);

// Settings block (including the font table).
std::int32_t WriteSettingsBlock(const DiagramModel& model, std::int32_t version, File& file);
std::int32_t ReadSettingsBlock(DiagramModel& model, std::int32_t version, InputBuffer& in);
std::int32_t WriteFontTable(const DiagramModel& model, std::int32_t version, File& file);
std::int32_t ReadFontTable(DiagramModel& model, std::int32_t version, InputBuffer& in);

}  // namespace palette
