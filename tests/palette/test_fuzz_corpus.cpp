// Replays the committed fuzz corpus (seeds and the inputs that once failed) through the reader in both
// modes, with the checks the fuzz target makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_check.h"

namespace palette {
namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryInputReadsSafelyAndItsRewriteSettles) {
  const char* source = std::getenv("PZ_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const fs::path corpus = fs::path(source) / "tests/data/palette/corpus";
  ASSERT_TRUE(fs::is_directory(corpus / "seeds"));
  std::size_t inputs = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (!entry.is_regular_file() || entry.path().filename().string().front() == '.' ||
        entry.path().extension() == ".md")
      continue;
    std::ifstream f(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    for (const FileMode mode : {FileMode::Palette, FileMode::Diagram}) {
      EXPECT_EQ(fuzz::CheckInput(bytes, mode), "")
          << entry.path() << (mode == FileMode::Diagram ? " (diagram mode)" : " (palette mode)");
    }
    ++inputs;
  }
  EXPECT_GT(inputs, 0u);
}

}  // namespace
}  // namespace palette
