// Test helper: builds file bytes field by field, in the layouts the format tables give, so that tests
// can state records of any version by hand.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "palette/engine/diagram_model.h"
#include "palette/engine/file.h"
#include "palette/engine/primitives.h"
#include "palette/engine/records.h"

namespace palette::test {

struct Bytes {
  std::vector<std::uint8_t> b;

  Bytes& u8(int v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    return *this;
  }
  Bytes& i16(int v) { return u8(v).u8(v >> 8); }
  Bytes& i32(std::int64_t v) { return u8(static_cast<int>(v)).u8(static_cast<int>(v >> 8)).u8(static_cast<int>(v >> 16)).u8(static_cast<int>(v >> 24)); }
  // A text field of 8-bit characters: L = length + 1, the characters and a NUL.
  Bytes& str(std::string_view s) {
    i32(static_cast<std::int64_t>(s.size()) + 1);
    for (const char c : s) u8(c);
    return u8(0);
  }
  // Rectangle in file order: left, right, top, bottom.
  Bytes& rect(int left, int top, int right, int bottom) { return i16(left).i16(right).i16(top).i16(bottom); }
  Bytes& pt(int x, int y) { return i16(x).i16(y); }
  Bytes& raw(std::span<const std::uint8_t> more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
  Bytes& zeros(std::size_t n) {
    b.insert(b.end(), n, 0);
    return *this;
  }
  std::size_t size() const { return b.size(); }
};

// Bytes of a field written by a writer primitive.
template <typename F>
std::vector<std::uint8_t> written(F&& write) {
  MemoryFile f;
  write(f);
  return f.take();
}

// Common block of a version 10 to 16 record (no UserData, UserString, FontSpec, FillPattern; InetUrl
// and InetHost from 15; TextJustification from 11; the legacy font fields).
inline Bytes& common_legacy(Bytes& x, int version, int flags, std::string_view text, int kind, int id,
                            std::string_view user_name, int user_id, std::string_view class_name,
                            int left, int top, int right, int bottom, std::string_view face, int size,
                            int style_bits, int text_color, int back_color, int fill_fore, int fill_back) {
  if (version >= 15) x.str("http://example.test").u8(1);
  if (version >= 11) x.i32(2);  // TextJustification right
  x.i32(flags).str(text).i32(kind).i32(id).str(user_name).i32(user_id).str(class_name);
  x.rect(left, top, right, bottom);
  x.str(face).i16(size).i32(style_bits);
  return x.i32(text_color).i32(back_color).i32(fill_fore).i32(fill_back);
}

// A version 10 to 16 entity record: Border, TextOrientation, Container, common block, Frame, Shape,
// Graphic.
inline Bytes entity_legacy(int version, int id, std::string_view user_name, std::string_view class_name) {
  Bytes x;
  x.u8(0).i16(1).u8(0);  // Border 0, TextOrientation top, not a container
  common_legacy(x, version, 0x4, "label", 0, id, user_name, id, class_name, 10, 20, 34, 44, "Arial", -12, 3,
                0x0000FF, 0x00FF00, 0xFF0000, 0x123456);
  x.i16(idoHeavyIndent).i16(idoCircle).str("");  // Frame, Shape, no picture
  return x;
}

// The common block of version 410, with the given identity and rectangle and defaults elsewhere.
inline Bytes& common_410(Bytes& x, int kind, int id, std::string_view user_name, int user_id,
                         std::string_view class_name, std::string_view text = "", int flags = 0) {
  x.i32(0).str("").str("Arial, 10").u8(0).str("").u8(0).i32(1);
  x.i32(flags).str(text).i32(kind).i32(id).str(user_name).i32(user_id).str(class_name);
  x.rect(0, 0, 24, 24);
  return x.i32(0).i32(0xC0C0C0).i32(0).i32(0xC0C0C0);
}

// A minimal version 410 entity record.
inline Bytes entity_410(int id, std::string_view user_name, int user_id, std::string_view text = "", int flags = 0) {
  Bytes x;
  x.u8(0).i32(0).u8(0).i16(-1).i16(-1).i32(0).str("<None>").u8(1).i16(4).u8(0);
  common_410(x, 0, id, user_name, user_id, "Generic", text, flags);
  return x.i16(idoFlat).i16(idoRectangle).str("");
}

// A file header (marker, empty password, version) and a settings block of a version, with the fields
// from its starting row on filled from a fresh model.
inline Bytes file_start(int version) {
  DiagramModel fresh;
  MemoryFile f;
  WriteSettingsBlock(fresh, version, f);
  Bytes x;
  x.raw(std::vector<std::uint8_t>{'I', 'D', 'O', 'P', 'W', 'D', 0}).i32(0).i32(version);
  return x.raw(f.bytes());
}

}  // namespace palette::test
