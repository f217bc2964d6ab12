// Checks of one reader input (see fuzz_check.h).
#include "fuzz_check.h"

#include <unordered_set>

#include "palette/engine/classes.h"

namespace palette::fuzz {
namespace {

// Pictures resolve by built-in name only, so the check never touches the file system.
class QuietHost : public DiagramHost {
 public:
  bool LoadPicture(const std::string& name) override { return IsBuiltinBitmap(name); }
};

std::string check_links(const DiagramModel& m) {
  std::unordered_set<const Entity*> entities;
  for (const auto& e : m.entities) entities.insert(e.get());
  std::unordered_set<const Relation*> relations;
  for (const auto& r : m.relations) relations.insert(r.get());
  std::size_t outgoing = 0, incoming = 0, with_source = 0, with_destination = 0;
  for (const auto& r : m.relations) {
    if (r->SourceEntity) {
      ++with_source;
      if (!entities.count(r->SourceEntity)) return "a relation's source is not in the entity list";
    }
    if (r->DestinationEntity) {
      ++with_destination;
      if (!entities.count(r->DestinationEntity)) return "a relation's destination is not in the entity list";
    }
    if (r->TextEntity && !entities.count(r->TextEntity)) return "a relation's text entity is not in the entity list";
  }
  for (const auto& e : m.entities) {
    for (const Relation* r : e->Outgoing) {
      if (!relations.count(r) || r->SourceEntity != e.get()) return "an outgoing link names another relation";
      ++outgoing;
    }
    for (const Relation* r : e->Incoming) {
      if (!relations.count(r) || r->DestinationEntity != e.get()) return "an incoming link names another relation";
      ++incoming;
    }
  }
  if (outgoing != with_source || incoming != with_destination) return "links and relation ends do not match";
  return {};
}

}  // namespace

std::string CheckInput(std::span<const std::uint8_t> bytes, FileMode mode) {
  QuietHost host;
  DiagramModel first(&host);
  const std::int32_t result = first.ReadIdoBytes(mode, bytes, "input");
  if (result != kResultDone && result != kResultNothingDone && result != kResultNotThisFormat &&
      result != kResultVersionRefused && result != kResultDamaged)
    return "unexpected result " + std::to_string(result);
  if (std::string bad = check_links(first); !bad.empty()) return bad;

  // Whatever state the read left, its file must read back; contained ids come back reversed on each
  // read, so the bytes settle with a period of two writes.
  const auto written1 = first.WriteIdoBytes(mode);
  DiagramModel second(&host);
  if (second.ReadIdoBytes(mode, written1, "written") != kResultDone) return "a written file does not read back";
  if (std::string bad = check_links(second); !bad.empty()) return "after writing: " + bad;
  const auto written2 = second.WriteIdoBytes(mode);
  DiagramModel third(&host);
  if (third.ReadIdoBytes(mode, written2, "written") != kResultDone) return "a rewritten file does not read back";
  const auto written3 = third.WriteIdoBytes(mode);
  if (written3 != written1) return "writing what was read does not settle";
  if (second.EntityCount(true) != first.EntityCount(true) || second.RelationCount() != first.RelationCount())
    return "a round trip changed the counts";
  return {};
}

}  // namespace palette::fuzz
