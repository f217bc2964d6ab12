// Duplicate index and RenameDuplicate.
#include "palette/engine/rename.h"

#include "palette/engine/codepage.h"

namespace palette {
namespace {

constexpr std::string_view kSuffix = "Renamed";

std::string next_candidate(const std::string& candidate, const std::string& name, std::int64_t attempt,
                           bool is_relation) {
  const auto pos = candidate.find(kSuffix);
  if (attempt == 1 && pos == std::string::npos) return name + " " + std::string(kSuffix);
  if (is_relation) return name + " " + std::string(kSuffix) + "(" + std::to_string(attempt) + ")";
  const std::int64_t number = attempt > 1 ? attempt : 2;
  const std::string base = (pos == std::string::npos || pos < 2) ? name : candidate.substr(0, pos - 1);
  return base + " " + std::string(kSuffix) + "(" + std::to_string(number) + ")";
}

}  // namespace

void ObjectIndex::Add(std::int32_t user_id, std::string_view user_name) {
  ids_.insert(user_id);
  names_.insert(fold_case(user_name));
}

bool ObjectIndex::HasName(std::string_view user_name) const { return names_.count(fold_case(user_name)) > 0; }

void RenameDuplicate(ObjectFields& object, bool is_relation, ObjectIndex& others, bool name_checking) {
  if (!name_checking) return;

  // UserID: resume after the ids an earlier search from the same start passed.
  const std::int32_t start_id = object.UserID;
  std::uint32_t id = static_cast<std::uint32_t>(start_id);
  if (const auto it = others.id_search_.find(start_id); it != others.id_search_.end())
    id = static_cast<std::uint32_t>(it->second);
  while (others.HasId(static_cast<std::int32_t>(id))) ++id;  // wraps around at the end of the range
  others.id_search_[start_id] = static_cast<std::int32_t>(id);

  // UserName.
  const std::string name = object.UserName;
  ObjectIndex::NameSearch search{0, name};
  const std::string memo_key = (is_relation ? "R" : "E") + name;
  if (const auto it = others.name_search_.find(memo_key); it != others.name_search_.end()) search = it->second;
  while (others.HasName(search.candidate)) {
    ++search.attempt;
    search.candidate = next_candidate(search.candidate, name, search.attempt, is_relation);
  }
  others.name_search_[memo_key] = search;

  object.UserID = static_cast<std::int32_t>(id);
  object.UserName = search.candidate;
}

}  // namespace palette
