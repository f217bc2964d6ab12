// Field primitives of palette and diagram files: the pairs of writers and readers from which every
// section is built. All integers are little-endian; there is no padding between fields.
//
// Writers take (value, file) and return 1 (WriteVariant: 0 for a type it cannot store).
// Readers take (destination, input) and return 1, or 0 when the input failed (the destination is then
// unchanged and the input stays failed) or, for ReadVariant, when the stored type is not supported.
//
// Texts are UTF-8 in memory and Windows-1252 in the file: int32 L = bytes + 1 (its low 16 bits count),
// then the bytes and a NUL. A text is at most 32,766 bytes in the file; the writer cuts a longer one
// there, and the reader refuses a stored length whose low 16 bits are 32,768 or more (the input fails),
// since such a length cannot come from a writer of the format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "palette/engine/file.h"

namespace palette {

struct Rect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const Rect&) const = default;
};

struct Point {
  std::int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// Variant types that files store (OLE Automation numbers).
enum VariantType : std::int32_t {
  kVtEmpty = 0,
  kVtNull = 1,
  kVtInt16 = 2,
  kVtInt32 = 3,
  kVtSingle = 4,
  kVtDouble = 5,
  kVtCurrency = 6,
  kVtDate = 7,
  kVtString = 8,
};

// A table cell value. Only the member that the type names is meaningful.
struct Variant {
  std::int32_t type = kVtEmpty;
  std::int16_t i16 = 0;
  std::int32_t i32 = 0;
  float f32 = 0;
  double f64 = 0;   // double and date
  std::string text;  // string (UTF-8)

  static Variant Null() { return Of(kVtNull); }
  static Variant Int16(std::int16_t v) { Variant x = Of(kVtInt16); x.i16 = v; return x; }
  static Variant Int32(std::int32_t v) { Variant x = Of(kVtInt32); x.i32 = v; return x; }
  static Variant Single(float v) { Variant x = Of(kVtSingle); x.f32 = v; return x; }
  static Variant Double(double v) { Variant x = Of(kVtDouble); x.f64 = v; return x; }
  static Variant Date(double v) { Variant x = Of(kVtDate); x.f64 = v; return x; }
  static Variant String(std::string v) { Variant x = Of(kVtString); x.text = std::move(v); return x; }
  static Variant Of(std::int32_t type) { Variant x; x.type = type; return x; }

  // Same type and same stored payload (floating values compared bit for bit).
  bool operator==(const Variant& other) const;
};

// Largest text the format holds, in bytes of the file's code page.
constexpr std::size_t kMaxTextBytes = 32766;

std::int32_t WriteBytes(const void* bytes, std::size_t n, File& file);
std::int32_t WriteByte(std::int32_t value, File& file);
std::int32_t WriteInt16(std::int16_t value, File& file);
std::int32_t WriteIntAsInt16(std::int32_t value, File& file);
std::int32_t WriteInt32(std::int32_t value, File& file);
std::int32_t WriteFloat32(float value, File& file);
std::int32_t WriteFloat64(double value, File& file);
std::int32_t WriteRect16(const Rect& value, File& file);
std::int32_t WritePoint16(const Point& value, File& file);
std::int32_t WriteString(std::string_view utf8, File& file);
std::int32_t WriteVariant(const Variant& value, File& file);

std::int32_t ReadBytes(void* destination, std::size_t n, InputBuffer& in);
std::int32_t ReadByte(std::uint8_t& destination, InputBuffer& in);
std::int32_t ReadInt16(std::int16_t& destination, InputBuffer& in);
std::int32_t ReadInt16AsInt(std::int32_t& destination, InputBuffer& in);
std::int32_t ReadInt32(std::int32_t& destination, InputBuffer& in);
std::int32_t ReadFloat32(float& destination, InputBuffer& in);
std::int32_t ReadFloat64(double& destination, InputBuffer& in);
std::int32_t ReadRect16(Rect& destination, InputBuffer& in);
std::int32_t ReadPoint16(Point& destination, InputBuffer& in);
std::int32_t ReadString(std::string& destination, InputBuffer& in);
std::int32_t ReadVariant(Variant& destination, InputBuffer& in);

}  // namespace palette
