// Field primitives, the 8-bit code page, the input bounds and the buffered writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "bytes.h"
#include "palette/engine/codepage.h"
#include "palette/engine/file.h"
#include "palette/engine/primitives.h"

namespace palette {
namespace {

using test::Bytes;
using test::written;
using V = std::vector<std::uint8_t>;

TEST(FieldPrimitives, EmptyTextIsLengthOneAndANul) {
  EXPECT_EQ(written([](File& f) { WriteString("", f); }), (V{0x01, 0, 0, 0, 0}));
  const V bytes{0x01, 0, 0, 0, 0};
  InputBuffer in(bytes);
  std::string s = "old";
  EXPECT_EQ(ReadString(s, in), 1);
  EXPECT_EQ(s, "");
  EXPECT_EQ(in.position(), 5u);
}

TEST(FieldPrimitives, StoredLengthWithZeroLow16BitsIsEmptyAndConsumesFourBytes) {
  const V bytes{0x00, 0x00, 0x01, 0x00, 'X'};
  InputBuffer in(bytes);
  std::string s = "old";
  EXPECT_EQ(ReadString(s, in), 1);
  EXPECT_EQ(s, "");
  EXPECT_EQ(in.position(), 4u);
}

TEST(FieldPrimitives, InnerNulEndsTheTextButAllBytesAreConsumed) {
  const V bytes = Bytes().i32(5).u8('a').u8('b').u8(0).u8('c').u8(0).b;
  InputBuffer in(bytes);
  std::string s;
  EXPECT_EQ(ReadString(s, in), 1);
  EXPECT_EQ(s, "ab");
  EXPECT_EQ(in.position(), 9u);
}

TEST(FieldPrimitives, RectangleIsStoredLeftRightTopBottom) {
  const V bytes = written([](File& f) { WriteRect16(Rect{1, 2, 3, 4}, f); });
  EXPECT_EQ(bytes, (V{1, 0, 3, 0, 2, 0, 4, 0}));
  InputBuffer in(bytes);
  Rect r;
  ASSERT_EQ(ReadRect16(r, in), 1);
  EXPECT_EQ(r, (Rect{1, 2, 3, 4}));
}

TEST(FieldPrimitives, IntAsInt16KeepsTheLow16BitsAndSignExtends) {
  struct Case {
    std::int32_t value;
    V bytes;
    std::int32_t read_back;
  };
  for (const Case& c : {Case{0x12345, {0x45, 0x23}, 0x2345}, Case{-1, {0xFF, 0xFF}, -1},
                        Case{40000, {0x40, 0x9C}, -25536}, Case{-32768, {0x00, 0x80}, -32768}}) {
    const V bytes = written([&](File& f) { WriteIntAsInt16(c.value, f); });
    EXPECT_EQ(bytes, c.bytes) << c.value;
    InputBuffer in(bytes);
    std::int32_t v = 0;
    ASSERT_EQ(ReadInt16AsInt(v, in), 1);
    EXPECT_EQ(v, c.read_back) << c.value;
  }
}

TEST(FieldPrimitives, NullVariantIsItsTagAlone) {
  EXPECT_EQ(written([](File& f) { EXPECT_EQ(WriteVariant(Variant::Null(), f), 1); }), (V{1, 0, 0, 0}));
}

TEST(FieldPrimitives, CurrencyVariantIsWrittenAsTagWithResultZeroAndReadsEmpty) {
  EXPECT_EQ(written([](File& f) { EXPECT_EQ(WriteVariant(Variant::Of(kVtCurrency), f), 0); }), (V{6, 0, 0, 0}));
  for (const std::int32_t tag : {6, 9, 17, -3}) {
    const V bytes = Bytes().i32(tag).i32(0x11111111).b;
    InputBuffer in(bytes);
    Variant v = Variant::Int32(5);
    EXPECT_EQ(ReadVariant(v, in), 0) << tag;
    EXPECT_EQ(v.type, kVtEmpty) << tag;
    EXPECT_EQ(in.position(), 4u) << tag;
    EXPECT_FALSE(in.failed()) << tag;
  }
}

TEST(FieldPrimitives, SupportedVariantsRoundTrip) {
  for (const Variant& v : {Variant{}, Variant::Null(), Variant::Int16(-2), Variant::Int32(-70000),
                           Variant::Single(1.5f), Variant::Double(-2.25), Variant::Date(45000.5),
                           Variant::String("Inlet \xc3\xa9")}) {
    const V bytes = written([&](File& f) { EXPECT_EQ(WriteVariant(v, f), 1); });
    InputBuffer in(bytes);
    Variant back;
    EXPECT_EQ(ReadVariant(back, in), 1);
    EXPECT_EQ(back, v) << v.type;
    EXPECT_EQ(in.remaining(), 0u);
  }
  // A double variant: tag 5 and the 8 bytes of the double (1.0 = 3FF0000000000000).
  EXPECT_EQ(written([](File& f) { WriteVariant(Variant::Double(1.0), f); }),
            (V{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(FieldPrimitives, TextLongerThanTheFormatIsCutAt32766Bytes) {
  const std::string long_text(40000, 'x');
  const V bytes = written([&](File& f) { WriteString(long_text, f); });
  ASSERT_EQ(bytes.size(), 4u + 32767u);
  EXPECT_EQ(Bytes().i32(32767).b, V(bytes.begin(), bytes.begin() + 4));
  EXPECT_EQ(bytes.back(), 0);
  InputBuffer in(bytes);
  std::string back;
  ASSERT_EQ(ReadString(back, in), 1);
  EXPECT_EQ(back, std::string(32766, 'x'));
}

TEST(FieldPrimitives, StoredLengthOf32768OrMoreIsRefused) {
  for (const std::int64_t stored : {0x8000, 0xFFFF, 0x1FFFF}) {
    V bytes = Bytes().i32(stored).b;
    bytes.resize(bytes.size() + 70000, 'a');
    InputBuffer in(bytes);
    std::string s = "old";
    EXPECT_EQ(ReadString(s, in), 0) << stored;
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(s, "old");
  }
}

TEST(FieldPrimitives, ReadPastTheEndFailsLeavesTheDestinationAndStaysFailed) {
  const V bytes{0x01, 0x02, 0x03};
  InputBuffer in(bytes);
  std::int32_t v = 77;
  EXPECT_EQ(ReadInt32(v, in), 0);
  EXPECT_EQ(v, 77);
  EXPECT_TRUE(in.failed());
  std::uint8_t b = 9;
  EXPECT_EQ(ReadByte(b, in), 0);  // the three bytes left are not handed out after a failure
  EXPECT_EQ(b, 9);
  EXPECT_NE(in.FailureText().find("at byte 0"), std::string::npos);
  // A text whose length promises more bytes than remain.
  const V text = Bytes().i32(10).u8('a').b;
  InputBuffer in2(text);
  std::string s = "old";
  EXPECT_EQ(ReadString(s, in2), 0);
  EXPECT_EQ(s, "old");
}

TEST(FieldPrimitives, CountsLargerThanTheRestCanHoldFail) {
  const V bytes(16, 0);
  InputBuffer in(bytes);
  EXPECT_TRUE(in.CanHold(4, 4));
  EXPECT_TRUE(in.CanHold(-5, 4));
  EXPECT_FALSE(in.CanHold(5, 4));
  EXPECT_TRUE(in.failed());
}

TEST(CodePage, TextsAreWrittenInWindows1252) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  for (const Case& c : {Case{"abc", "abc"}, Case{"\xc3\xa9", "\xe9"}, Case{"\xe2\x82\xac", "\x80"},
                        Case{"\xc5\xa0", "\x8a"}, Case{"\xe6\x97\xa5", "?"}, Case{"a\xff" "b", "a?b"},
                        Case{"\xf0\x9f\x98\x80", "?"}}) {
    EXPECT_EQ(utf8_to_cp1252(c.utf8), c.bytes) << c.utf8;
  }
  // Every byte converts back unchanged, the five undefined ones included.
  std::string all;
  for (int i = 1; i < 256; ++i) all.push_back(static_cast<char>(i));
  EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(all)), all);
  EXPECT_EQ(cp1252_to_utf8("\x80"), "\xe2\x82\xac");
}

TEST(CodePage, NamesCompareIgnoringCase) {
  EXPECT_TRUE(equal_ignoring_case("Manhole", "MANHOLE"));
  EXPECT_TRUE(equal_ignoring_case("\xc3\x89" "cole", "\xc3\xa9" "COLE"));  // E acute
  EXPECT_FALSE(equal_ignoring_case("Manhole", "Manhole "));
}

// Records each block that the buffered writer hands to the file.
class RecordingFile : public BufferedWriteFile {
 public:
  std::vector<std::size_t> blocks;
  V content;

 protected:
  bool os_write(const void* bytes, std::size_t n) override {
    blocks.push_back(n);
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    content.insert(content.end(), p, p + n);
    return true;
  }
};

class BufferedWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (std::filesystem::temp_directory_path() / ("pz_buffered_" + std::to_string(::getpid()))).string();
    ASSERT_TRUE(file_.Open(path_, File::kWriteOnly | File::kCreate));
  }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string path_;
  RecordingFile file_;
};

TEST_F(BufferedWriter, HandsOverABlockWhenTheNextFieldWouldNotFit) {
  V expected;
  for (int i = 0; i < 70; ++i) {
    const V field(1000, static_cast<std::uint8_t>(i));
    file_.Write(field.data(), field.size());
    expected.insert(expected.end(), field.begin(), field.end());
  }
  EXPECT_EQ(file_.blocks, (std::vector<std::size_t>{65000}));
  file_.Close();
  EXPECT_EQ(file_.blocks, (std::vector<std::size_t>{65000, 5000}));
  EXPECT_EQ(file_.content, expected);
}

TEST_F(BufferedWriter, FillsTheBufferExactlyBeforeHandingItOver) {
  const V a(65535, 1), b(1, 2);
  file_.Write(a.data(), a.size());
  EXPECT_TRUE(file_.blocks.empty());
  EXPECT_EQ(file_.used(), 65535u);
  file_.Write(b.data(), b.size());
  EXPECT_EQ(file_.blocks, (std::vector<std::size_t>{65535}));
  EXPECT_EQ(file_.used(), 1u);
}

TEST_F(BufferedWriter, AWriteLargerThanTheBufferGoesStraightThroughAfterTheFlush) {
  const V small(10, 1), big(100000, 2), tail(5, 3);
  file_.Write(small.data(), small.size());
  file_.Write(big.data(), big.size());
  file_.Write(tail.data(), tail.size());
  file_.Close();
  EXPECT_EQ(file_.blocks, (std::vector<std::size_t>{10, 100000, 5}));
  ASSERT_EQ(file_.content.size(), 100015u);
  EXPECT_EQ(file_.content[9], 1);
  EXPECT_EQ(file_.content[10], 2);
  EXPECT_EQ(file_.content[100010], 3);
  EXPECT_FALSE(file_.has_buffer());
}

}  // namespace
}  // namespace palette
