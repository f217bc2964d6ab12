// Replays the committed fuzz corpus of each text reader and of the import file reader (seeds and the inputs that once failed)
// through the checks the fuzz targets make.
#include "fuzz_checks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pz::fuzz {
namespace {

namespace fs = std::filesystem;

void replay(const std::string& target, std::string (*check)(std::string_view)) {
    const char* source = std::getenv("PZ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path corpus = fs::path(source) / "tests/data/fuzz" / target;
    ASSERT_TRUE(fs::is_directory(corpus / "seeds")) << corpus;
    std::size_t inputs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
        std::ifstream f(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(check(bytes), "") << entry.path();
        ++inputs;
    }
    EXPECT_GT(inputs, 0u);
}

TEST(FuzzCorpus, ReportTemplates) { replay("report_template", check_report_template); }
TEST(FuzzCorpus, SelectionFormulas) { replay("selection_formula", check_selection_formula); }
TEST(FuzzCorpus, SettingsFiles) { replay("settings_file", check_settings_file); }
TEST(FuzzCorpus, ImportFiles) { replay("import_file", check_import_file); }

}  // namespace
}  // namespace pz::fuzz
