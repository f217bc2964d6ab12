// The palette: entity classes, relation classes and rules.
//
// A class is known by the ClassName of its template, the object whose properties new objects of the
// class take over. Names of classes are compared ignoring case; a list never holds two classes whose
// names are equal so. A rule allows relations of one relation class from entities of a source class to
// entities of a destination class; "<Any Class>" stands for every class in its place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "palette/engine/codepage.h"
#include "palette/engine/objects.h"

namespace palette {

constexpr const char* kAnyClass = "<Any Class>";
constexpr const char* kNoDefaultClass = "None";

struct EntityClass {
  std::int16_t ShowFlag = 1;  // 1: the class has a button on the tools palette
  std::string ImageName;      // image of the class's button
  Entity Template = Entity(-1);
  const std::string& Name() const { return Template.ClassName; }
};

struct RelationClass {
  std::int16_t ShowFlag = 1;
  std::string ImageName;
  Relation Template = Relation(-1);
  const std::string& Name() const { return Template.ClassName; }
};

// Classes in order, found by name ignoring case, with the list's default class.
template <typename Class>
class ClassList {
 public:
  // Appends the class unless the list holds one of that name; returns the class added, or nullptr.
  Class* Append(Class c) {
    std::string key = fold_case(c.Name());
    if (index_.count(key)) return nullptr;
    items_.push_back(std::make_unique<Class>(std::move(c)));
    index_.emplace(std::move(key), items_.size() - 1);
    return items_.back().get();
  }
  Class* Find(std::string_view name) const {
    const auto it = index_.find(fold_case(name));
    return it == index_.end() ? nullptr : items_[it->second].get();
  }
  // Destroys every class; the default class becomes "None".
  void Clear() {
    items_.clear();
    index_.clear();
    default_class_ = kNoDefaultClass;
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  Class& operator[](std::size_t i) const { return *items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // The default class: the name set, or the first class's name while it is "None" (any case) or empty.
  std::string DefaultClass() const {
    if ((default_class_.empty() || equal_ignoring_case(default_class_, kNoDefaultClass)) && !items_.empty())
      return items_.front()->Name();
    return default_class_;
  }
  void SetDefaultClass(std::string name) { default_class_ = std::move(name); }

 private:
  std::vector<std::unique_ptr<Class>> items_;
  std::unordered_map<std::string, std::size_t> index_;
  std::string default_class_ = kNoDefaultClass;
};

struct Rule {
  std::string Source;
  std::string Relation;
  std::string Destination;
  bool operator==(const Rule&) const = default;
};

// Rules in order, found by the key source TAB relation TAB destination, compared ignoring case.
class RuleList {
 public:
  static std::string Key(std::string_view source, std::string_view relation, std::string_view destination);

  // Appends the rule under its key unless the key is present; true when added.
  bool Append(Rule rule);
  bool Contains(std::string_view source, std::string_view relation, std::string_view destination) const;
  // True when a rule allows the triple: one of the eight keys with "<Any Class>" in the places left open.
  bool Covers(std::string_view source, std::string_view relation, std::string_view destination) const;
  void Clear();
  std::size_t size() const { return rules_.size(); }
  const Rule& operator[](std::size_t i) const { return rules_[i]; }
  auto begin() const { return rules_.begin(); }
  auto end() const { return rules_.end(); }

 private:
  std::vector<Rule> rules_;
  std::unordered_set<std::string> keys_;
};

// The up-to-date name of a class image: a legacy name ("cc1", "circle", ...) compared ignoring case
// becomes its built-in bitmap name ("ICON_CIRCLE_RED", "ICON_CIRCLE_GRAY", ...); other names stay.
std::string ModernImageName(const std::string& stored);

// True for the names of the control's built-in bitmaps (compared ignoring case).
bool IsBuiltinBitmap(std::string_view name);

// Where a class button's image comes from: the built-in bitmap named by the file-name part of the image
// name (without folder and extension) when there is one, otherwise the bitmap file at the path given,
// with ".bmp" appended when the name holds no dot. Returns the bitmap name or the path.
struct ClassImage {
  bool builtin = false;
  std::string name;  // built-in bitmap name, or file path
};
ClassImage ResolveClassImage(std::string_view image_name);

}  // namespace palette
