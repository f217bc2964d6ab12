// Rule list, legacy image names and built-in bitmap names.
#include "palette/engine/classes.h"

#include <array>
#include <utility>

namespace palette {
namespace {

constexpr std::array<std::pair<const char*, const char*>, 24> kLegacyImages = {{
    {"cc1", "ICON_CIRCLE_RED"},       {"cc2", "ICON_CIRCLE_BLUE"},     {"cc3", "ICON_CIRCLE_GREEN"},
    {"cc4", "ICON_CIRCLE_BLACK"},     {"circle", "ICON_CIRCLE_GRAY"},  {"cs1", "ICON_SQUARE_RED"},
    {"cs2", "ICON_SQUARE_BLUE"},      {"cs3", "ICON_SQUARE_GREEN"},    {"cs4", "ICON_SQUARE_BLACK"},
    {"square", "ICON_SQUARE_GRAY"},   {"cr1", "ICON_ROUNDRECT_RED"},   {"cr2", "ICON_ROUNDRECT_BLUE"},
    {"cr3", "ICON_ROUNDRECT_GREEN"},  {"cr4", "ICON_ROUNDRECT_BLACK"}, {"rrect", "ICON_ROUNDRECT_GRAY"},
    {"t1", "ICON_TEXT"},              {"b1", "ICON_BUCKET"},           {"pvido", "PVIDO"},
    {"line1", "ICON_LINE_STRAIGHT"},  {"line2", "ICON_LINE_NINETY"},   {"colorlin", "ICON_LINE_RED"},
    {"icon_curve", "ICON_LINE_CURVE"}, {"icon_orthol", "ICON_LINE_ORTHO_L"}, {"icon_ortho", "ICON_LINE_ORTHO"},
}};

// Built-in bitmaps besides the modern names of the legacy table.
constexpr std::array<const char*, 8> kOtherBitmaps = {
    "ICON_DIAMOND_GRAY", "ICON_OCTAGON_GRAY", "ICON_LIST", "ICON_TABLE",
    "ICON_DIAMOND_BLUE", "ICON_OCTAGON_BLUE", "ICON_LINE_BLUE", "ICON_LINE_BLACK"};

}  // namespace

std::string RuleList::Key(std::string_view source, std::string_view relation, std::string_view destination) {
  std::string key = fold_case(source);
  key += '\t';
  key += fold_case(relation);
  key += '\t';
  key += fold_case(destination);
  return key;
}

bool RuleList::Append(Rule rule) {
  auto key = Key(rule.Source, rule.Relation, rule.Destination);
  if (!keys_.insert(std::move(key)).second) return false;
  rules_.push_back(std::move(rule));
  return true;
}

bool RuleList::Contains(std::string_view s, std::string_view r, std::string_view d) const {
  return keys_.count(Key(s, r, d)) > 0;
}

bool RuleList::Covers(std::string_view s, std::string_view r, std::string_view d) const {
  const std::string_view any = kAnyClass;
  return Contains(s, r, d) || Contains(any, any, any) || Contains(s, r, any) || Contains(any, r, d) ||
         Contains(s, any, d) || Contains(any, any, d) || Contains(s, any, any) || Contains(any, r, any);
}

void RuleList::Clear() {
  rules_.clear();
  keys_.clear();
}

std::string ModernImageName(const std::string& stored) {
  for (const auto& [legacy, modern] : kLegacyImages)
    if (equal_ignoring_case(stored, legacy)) return modern;
  return stored;
}

bool IsBuiltinBitmap(std::string_view name) {
  for (const auto& entry : kLegacyImages)
    if (equal_ignoring_case(name, entry.second)) return true;
  for (const char* other : kOtherBitmaps)
    if (equal_ignoring_case(name, other)) return true;
  return false;
}

ClassImage ResolveClassImage(std::string_view image_name) {
  std::string_view base = image_name;
  if (const auto slash = base.find_last_of("/\\"); slash != std::string_view::npos) base = base.substr(slash + 1);
  if (const auto dot = base.rfind('.'); dot != std::string_view::npos) base = base.substr(0, dot);
  if (IsBuiltinBitmap(base)) return {true, std::string(base)};
  std::string path(image_name);
  if (path.find('.') == std::string::npos) path += ".bmp";
  return {false, path};
}

}  // namespace palette
