// Field primitives: byte layouts of the integer, floating, rectangle, point, text and variant fields.
#include "palette/engine/primitives.h"

#include <cstring>

#include "palette/engine/codepage.h"

namespace palette {
namespace {

template <typename T>
void put_le(T value, std::uint8_t* out) {
  auto u = static_cast<std::make_unsigned_t<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    out[i] = static_cast<std::uint8_t>(u & 0xFF);
    u = static_cast<std::make_unsigned_t<T>>(u >> 8);
  }
}

template <typename T>
T get_le(const std::uint8_t* in) {
  std::make_unsigned_t<T> u = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) u = static_cast<std::make_unsigned_t<T>>((u << 8) | in[i]);
  return static_cast<T>(u);
}

template <typename T>
std::int32_t write_le(T value, File& file) {
  std::uint8_t b[sizeof(T)];
  put_le(value, b);
  file.Write(b, sizeof(T));
  return 1;
}

template <typename T>
bool read_le(T& destination, InputBuffer& in) {
  const std::uint8_t* p = in.Take(sizeof(T));
  if (!p) return false;
  destination = get_le<T>(p);
  return true;
}

std::int16_t low16(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(v) & 0xFFFF); }

}  // namespace

bool Variant::operator==(const Variant& o) const {
  if (type != o.type) return false;
  switch (type) {
    case kVtInt16: return i16 == o.i16;
    case kVtInt32: return i32 == o.i32;
    case kVtSingle: return std::memcmp(&f32, &o.f32, sizeof f32) == 0;
    case kVtDouble:
    case kVtDate: return std::memcmp(&f64, &o.f64, sizeof f64) == 0;
    case kVtString: return text == o.text;
    default: return true;
  }
}

std::int32_t WriteBytes(const void* bytes, std::size_t n, File& file) {
  file.Write(bytes, n);
  return 1;
}

std::int32_t WriteByte(std::int32_t value, File& file) {
  const auto b = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFF);
  file.Write(&b, 1);
  return 1;
}

std::int32_t WriteInt16(std::int16_t value, File& file) { return write_le(value, file); }
std::int32_t WriteIntAsInt16(std::int32_t value, File& file) { return write_le(low16(value), file); }
std::int32_t WriteInt32(std::int32_t value, File& file) { return write_le(value, file); }

std::int32_t WriteFloat32(float value, File& file) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return write_le(bits, file);
}

std::int32_t WriteFloat64(double value, File& file) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return write_le(bits, file);
}

std::int32_t WriteRect16(const Rect& r, File& file) {
  // File order: left, right, top, bottom.
  std::uint8_t b[8];
  put_le(low16(r.Left), b);
  put_le(low16(r.Right), b + 2);
  put_le(low16(r.Top), b + 4);
  put_le(low16(r.Bottom), b + 6);
  file.Write(b, 8);
  return 1;
}

std::int32_t WritePoint16(const Point& p, File& file) {
  std::uint8_t b[4];
  put_le(low16(p.x), b);
  put_le(low16(p.y), b + 2);
  file.Write(b, 4);
  return 1;
}

std::int32_t WriteString(std::string_view utf8, File& file) {
  std::string bytes = utf8_to_cp1252(utf8);
  if (bytes.size() > kMaxTextBytes) bytes.resize(kMaxTextBytes);
  // Text bytes end at an inner NUL for a reader, so the writer stops there too.
  if (const auto nul = bytes.find('\0'); nul != std::string::npos) bytes.resize(nul);
  const auto length = static_cast<std::int32_t>(bytes.size() + 1);
  write_le(length, file);
  bytes.push_back('\0');
  file.Write(bytes.data(), bytes.size());
  return 1;
}

std::int32_t WriteVariant(const Variant& v, File& file) {
  write_le(v.type, file);
  switch (v.type) {
    case kVtEmpty:
    case kVtNull: return 1;
    case kVtInt16: return WriteInt16(v.i16, file);
    case kVtInt32: return WriteInt32(v.i32, file);
    case kVtSingle: return WriteFloat32(v.f32, file);
    case kVtDouble:
    case kVtDate: return WriteFloat64(v.f64, file);
    case kVtString: return WriteString(v.text, file);
    default: return 0;  // the tag alone; the file stays aligned
  }
}

std::int32_t ReadBytes(void* destination, std::size_t n, InputBuffer& in) {
  const std::uint8_t* p = in.Take(n);
  if (!p) return 0;
  if (n > 0) std::memcpy(destination, p, n);
  return 1;
}

std::int32_t ReadByte(std::uint8_t& destination, InputBuffer& in) {
  const std::uint8_t* p = in.Take(1);
  if (!p) return 0;
  destination = *p;
  return 1;
}

std::int32_t ReadInt16(std::int16_t& destination, InputBuffer& in) { return read_le(destination, in) ? 1 : 0; }

std::int32_t ReadInt16AsInt(std::int32_t& destination, InputBuffer& in) {
  std::int16_t v;
  if (!read_le(v, in)) return 0;
  destination = v;
  return 1;
}

std::int32_t ReadInt32(std::int32_t& destination, InputBuffer& in) { return read_le(destination, in) ? 1 : 0; }

std::int32_t ReadFloat32(float& destination, InputBuffer& in) {
  std::uint32_t bits;
  if (!read_le(bits, in)) return 0;
  std::memcpy(&destination, &bits, sizeof bits);
  return 1;
}

std::int32_t ReadFloat64(double& destination, InputBuffer& in) {
  std::uint64_t bits;
  if (!read_le(bits, in)) return 0;
  std::memcpy(&destination, &bits, sizeof bits);
  return 1;
}

std::int32_t ReadRect16(Rect& destination, InputBuffer& in) {
  const std::uint8_t* p = in.Take(8);
  if (!p) return 0;
  destination.Left = get_le<std::int16_t>(p);
  destination.Right = get_le<std::int16_t>(p + 2);
  destination.Top = get_le<std::int16_t>(p + 4);
  destination.Bottom = get_le<std::int16_t>(p + 6);
  return 1;
}

std::int32_t ReadPoint16(Point& destination, InputBuffer& in) {
  const std::uint8_t* p = in.Take(4);
  if (!p) return 0;
  destination.x = get_le<std::int16_t>(p);
  destination.y = get_le<std::int16_t>(p + 2);
  return 1;
}

std::int32_t ReadString(std::string& destination, InputBuffer& in) {
  std::int32_t stored;
  if (!read_le(stored, in)) return 0;
  const std::int16_t n = low16(stored);
  if (n == 0) {
    destination.clear();
    return 1;
  }
  if (n < 0) {
    in.Fail("a text length is outside the format");
    return 0;
  }
  const std::uint8_t* p = in.Take(static_cast<std::size_t>(n));
  if (!p) return 0;
  const auto* chars = reinterpret_cast<const char*>(p);
  const void* nul = std::memchr(chars, 0, static_cast<std::size_t>(n));
  const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - chars)
                                 : static_cast<std::size_t>(n);
  destination = cp1252_to_utf8(std::string_view(chars, length));
  return 1;
}

std::int32_t ReadVariant(Variant& destination, InputBuffer& in) {
  std::int32_t tag;
  if (!read_le(tag, in)) return 0;
  Variant v;
  std::int32_t ok = 1;
  switch (tag) {
    case kVtEmpty:
    case kVtNull: v.type = tag; break;
    case kVtInt16: v.type = tag; ok = ReadInt16(v.i16, in); break;
    case kVtInt32: v.type = tag; ok = ReadInt32(v.i32, in); break;
    case kVtSingle: v.type = tag; ok = ReadFloat32(v.f32, in); break;
    case kVtDouble:
    case kVtDate: v.type = tag; ok = ReadFloat64(v.f64, in); break;
    case kVtString: v.type = tag; ok = ReadString(v.text, in); break;
    default:
      destination = Variant{};  // unsupported: an empty variant, only the tag was read
      return 0;
  }
  if (!ok) return 0;
  destination = std::move(v);
  return 1;
}

}  // namespace palette
