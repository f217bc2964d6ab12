// Duplicate checks of objects read into a diagram, and RenameDuplicate, which gives a duplicate a free
// UserID and UserName.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "palette/engine/objects.h"

namespace palette {

// UserIDs and names (ignoring case) of the objects of one kind in a diagram. It only grows while a file
// is read, which lets RenameDuplicate resume where its last search for the same start ended: the
// candidates it passed then are still taken.
class ObjectIndex {
 public:
  void Add(std::int32_t user_id, std::string_view user_name);
  bool HasId(std::int32_t user_id) const { return ids_.count(user_id) > 0; }
  bool HasName(std::string_view user_name) const;
  bool IsDuplicate(const ObjectFields& object) const { return HasId(object.UserID) || HasName(object.UserName); }

 private:
  friend void RenameDuplicate(ObjectFields&, bool, ObjectIndex&, bool);
  struct NameSearch {
    std::int64_t attempt = 0;
    std::string candidate;
  };
  std::unordered_set<std::int32_t> ids_;
  std::unordered_set<std::string> names_;
  std::unordered_map<std::int32_t, std::int32_t> id_search_;      // start id -> last id found free
  std::unordered_map<std::string, NameSearch> name_search_;       // name as read -> last free candidate
};

// Gives object a UserID and a UserName that no object of others has (suffix "Renamed", step 1).
// Does nothing when name checking is off. The object itself is not added to others.
// 1. While the UserID is taken, it goes up by 1.
// 2. While the name candidate is taken (ignoring case), the attempt count goes up by one and: at the
//    first attempt, a candidate without "Renamed" becomes "<name> Renamed"; otherwise the candidate is
//    "<base> Renamed(<number>)". For an entity the number is the attempt count when above 1, else 2,
//    and the base is the candidate's text before the character that precedes "Renamed" (the name as
//    read when "Renamed" is missing or starts at the first or second character). For a relation the
//    number is the attempt count and the base is the name as read.
void RenameDuplicate(ObjectFields& object, bool is_relation, ObjectIndex& others, bool name_checking);

}  // namespace palette
