// Font names of palette and diagram files ("FontSpec"): the face, then ", bold", ", italic",
// ", underline", ", strikeout" for each style that applies, then ", " and the point size
// (for example "Arial, bold, 12"), and the control's font table keyed by such names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace palette {

constexpr const char* kDefaultFontSpec = "Arial, 10";
constexpr const char* kDefaultFontSpecDoubleByte = "System, 10";

struct FontStyle {
  std::string face;
  bool bold = false, italic = false, underline = false, strikeout = false;
  std::int32_t point_size = 10;
};

// Canonical key of a style: face, styles in the fixed order, ", " and the size in decimal.
std::string MakeFontSpec(const FontStyle& style);

// Parses a key the way the file reader does: the face is the text before the first comma (empty when
// there is none); a style is set when its phrase occurs anywhere; the size is the decimal value of the
// last two characters (a leading blank allowed), so sizes above 99 keep only their last two digits.
FontStyle ParseFontSpec(std::string_view spec);

// A display font of the control's font table.
struct Font {
  FontStyle style;
  std::int32_t weight = 400;  // 700 when bold
  std::int32_t height = 0;    // negative: the point size in device units (character height)
  bool in_use = true;
};

// The control's font table: keys in the order they were added, each with its font.
class FontTable {
 public:
  // Adds a font under its canonical key unless the key is present; in either case marks it in use.
  // dpi_y is the screen's vertical resolution in dots per inch. Returns the key.
  std::string Merge(const FontStyle& style, std::int32_t dpi_y);
  const Font* Find(const std::string& key) const;
  std::size_t size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, Font>>& entries() const { return entries_; }
  void Clear();

 private:
  std::vector<std::pair<std::string, Font>> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace palette
