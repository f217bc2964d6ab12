// Class lists and the rule list of the palette section.
//
// Class record: show flag int16 [191], image name string [11], template record (entity record for an
// entity class, relation record for a relation class).
// Rule record, 304 bytes: source class name in bytes 0 to 100, relation class name in 101 to 201,
// destination class name in 202 to 302, each at most 99 characters ended by a zero byte; byte 303 zero.
#include <cstring>

#include "palette/engine/codepage.h"
#include "palette/engine/diagram_model.h"
#include "palette/engine/primitives.h"
#include "palette/engine/records.h"
#include "palette/engine/versions.h"

namespace palette {
namespace {

template <typename Class>
void write_class(const Class& c, File& f) {
  WriteInt16(c.ShowFlag, f);
  WriteString(c.ImageName, f);
}

// A rule name from its field: the text before the field's first zero byte, and at most 99 characters,
// so that a field without its zero byte never runs into the next one and every name read writes back
// unchanged.
std::string rule_name(const std::uint8_t* field) {
  const auto* chars = reinterpret_cast<const char*>(field);
  std::size_t n = 0;
  while (n < kRuleNameMaxChars && chars[n] != '\0') ++n;
  return cp1252_to_utf8(std::string_view(chars, n));
}

void put_rule_name(std::uint8_t* field, const std::string& utf8) {
  std::string bytes = utf8_to_cp1252(utf8);
  if (const auto nul = bytes.find('\0'); nul != std::string::npos) bytes.resize(nul);
  if (bytes.size() > kRuleNameMaxChars) bytes.resize(kRuleNameMaxChars);
  std::memcpy(field, bytes.data(), bytes.size());
}

}  // namespace

void WriteClassList(const DiagramModel& model, std::int32_t version, File& f, ClassKind kind) {
  if (kind == ClassKind::Entity) {
    for (const auto& c : model.entity_classes) {
      write_class(*c, f);
      WriteEntityRecord(c->Template, version, f);
    }
  } else {
    for (const auto& c : model.relation_classes) {
      write_class(*c, f);
      WriteRelationRecord(c->Template, version, f);
    }
  }
}

bool ReadClassList(DiagramModel& model, std::int32_t version, InputBuffer& in, ClassKind kind) {
  std::int32_t count = 0;
  in.SetPlace(kind == ClassKind::Entity ? "entity-class list" : "relation-class list");
  if (!ReadInt32(count, in)) return false;
  if (count <= 0) return true;
  if (!in.CanHold(count, 1)) return false;
  RecordContext context;
  context.host = &model.host();
  for (std::int32_t i = 0; i < count; ++i) {
    in.SetPlace(kind == ClassKind::Entity ? "entity class" : "relation class", i);
    std::int16_t show = 1;
    std::string image;
    if (version >= 191) ReadInt16(show, in);
    if (version >= 11) ReadString(image, in);
    if (in.failed()) return false;
    image = ModernImageName(image);
    if (kind == ClassKind::Entity) {
      EntityClass c;
      c.Template = Entity(-1, model.DefaultFontSpec());
      c.ShowFlag = show;
      c.ImageName = std::move(image);
      if (!ReadEntityRecord(c.Template, version, in, context)) return false;
      model.entity_classes.Append(std::move(c));  // a name already in the list: dropped
    } else {
      RelationClass c;
      c.Template = Relation(-1, model.DefaultFontSpec());
      c.ShowFlag = show;
      c.ImageName = std::move(image);
      if (!ReadRelationRecord(c.Template, version, in, context)) return false;
      model.relation_classes.Append(std::move(c));
    }
  }
  return true;
}

void WriteRuleList(const RuleList& rules, std::int32_t, File& f) {
  for (const Rule& rule : rules) {
    std::uint8_t record[kRuleRecordBytes] = {};
    put_rule_name(record, rule.Source);
    put_rule_name(record + kRuleNameBytes, rule.Relation);
    put_rule_name(record + 2 * kRuleNameBytes, rule.Destination);
    WriteBytes(record, sizeof record, f);
  }
}

bool ReadRuleList(RuleList& rules, std::int32_t, InputBuffer& in) {
  std::int32_t count = 0;
  in.SetPlace("rule list");
  if (!ReadInt32(count, in)) return false;
  if (count <= 0) return true;
  if (!in.CanHold(count, kRuleRecordBytes)) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    in.SetPlace("rule", i);
    const std::uint8_t* record = in.Take(kRuleRecordBytes);
    if (!record) return false;
    Rule rule{rule_name(record), rule_name(record + kRuleNameBytes), rule_name(record + 2 * kRuleNameBytes)};
    if (!rules.Covers(rule.Source, rule.Relation, rule.Destination)) rules.Append(std::move(rule));
  }
  return true;
}

}  // namespace palette
