// FontSpec keys and the font table.
#include "palette/engine/font_spec.h"

#include <cstdlib>

namespace palette {

std::string MakeFontSpec(const FontStyle& s) {
  std::string key = s.face;
  if (s.bold) key += ", bold";
  if (s.italic) key += ", italic";
  if (s.underline) key += ", underline";
  if (s.strikeout) key += ", strikeout";
  key += ", " + std::to_string(s.point_size);
  return key;
}

FontStyle ParseFontSpec(std::string_view spec) {
  FontStyle s;
  const auto comma = spec.find(',');
  s.face = comma == std::string_view::npos ? std::string() : std::string(spec.substr(0, comma));
  s.bold = spec.find(", bold") != std::string_view::npos;
  s.italic = spec.find(", italic") != std::string_view::npos;
  s.underline = spec.find(", underline") != std::string_view::npos;
  s.strikeout = spec.find(", strikeout") != std::string_view::npos;
  // Decimal value of the last two characters, as atoi reads them (leading blank allowed, stops at the
  // first character that is not a digit).
  const std::string_view tail = spec.size() >= 2 ? spec.substr(spec.size() - 2) : spec;
  std::int32_t size = 0;
  std::size_t i = 0;
  while (i < tail.size() && (tail[i] == ' ' || tail[i] == '\t')) ++i;
  bool negative = false;
  if (i < tail.size() && (tail[i] == '-' || tail[i] == '+')) negative = tail[i++] == '-';
  while (i < tail.size() && tail[i] >= '0' && tail[i] <= '9') size = size * 10 + (tail[i++] - '0');
  s.point_size = negative ? -size : size;
  return s;
}

std::string FontTable::Merge(const FontStyle& style, std::int32_t dpi_y) {
  std::string key = MakeFontSpec(style);
  if (const auto it = index_.find(key); it != index_.end()) {
    entries_[it->second].second.in_use = true;
    return key;
  }
  Font font;
  font.style = style;
  font.weight = style.bold ? 700 : 400;
  // Height in device units: points at the screen's vertical resolution (72 points an inch), rounded.
  const std::int64_t scaled = static_cast<std::int64_t>(style.point_size) * dpi_y;
  font.height = -static_cast<std::int32_t>((scaled >= 0 ? scaled + 36 : scaled - 36) / 72);
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, std::move(font));
  return key;
}

const Font* FontTable::Find(const std::string& key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void FontTable::Clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace palette
