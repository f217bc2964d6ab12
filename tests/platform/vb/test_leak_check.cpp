// The sanitized test runs look for leaks: LeakSanitizer is on in the tests' environment, so a
// test that leaks fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

TEST(LeakCheck, LeakSanitizerIsOnInSanitizedRuns) {
#if defined(__SANITIZE_ADDRESS__)
    const char* options = std::getenv("ASAN_OPTIONS");
    ASSERT_NE(options, nullptr);
    EXPECT_NE(std::string(options).find("detect_leaks=1"), std::string::npos) << options;
    EXPECT_EQ(std::string(options).find("detect_leaks=0"), std::string::npos) << options;
    // Nothing leaked so far in this process.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
    GTEST_SKIP() << "not a sanitized build";
#endif
}
