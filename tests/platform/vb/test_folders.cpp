#include "platform/vb/vb.h"
#include "support/env_guard.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

using pz::test::EnvGuard;

class Folders : public ::testing::Test {
protected:
    pz::test::TempDir dir_;
    const fs::path root_{dir_.path()};
};

TEST_F(Folders, SystemFolderFromOverrideIsCreatedWithoutTrailingSlash)
{
    const std::string wanted = (root_ / "a" / "b").string();
    EnvGuard system_dir("PYMOZQ_SYSTEM_DIR", (wanted + "/").c_str());
    EXPECT_EQ(vb::system_folder(), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
}

TEST_F(Folders, SystemFolderFallsBackToConfigHomeThenHome)
{
    EnvGuard system_dir("PYMOZQ_SYSTEM_DIR", "");
    {
        EnvGuard config("XDG_CONFIG_HOME", (root_ / "cfg").c_str());
        EXPECT_EQ(vb::system_folder(), (root_ / "cfg" / "PymoZqV3").string());
    }
    EnvGuard config("XDG_CONFIG_HOME", nullptr);
    EnvGuard home("HOME", root_.c_str());
    EXPECT_EQ(vb::system_folder(), (root_ / ".config" / "PymoZqV3").string());
    EXPECT_TRUE(fs::is_directory(root_ / ".config" / "PymoZqV3"));
}

TEST_F(Folders, SystemFolderThatCannotBeCreatedIsPathNotFound)
{
    const fs::path file = root_ / "plain_file";
    { std::FILE* f = std::fopen(file.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    EnvGuard system_dir("PYMOZQ_SYSTEM_DIR", (file / "sub").c_str());
    try {
        vb::system_folder();
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::err::PATH_NOT_FOUND);
    }
}

TEST_F(Folders, DataFolderFromEnvironmentOrBesideTheProgram)
{
    {
        EnvGuard data("PZ_DATA_DIR", "/opt/pz/share/");
        EXPECT_EQ(vb::data_folder(), "/opt/pz/share");
    }
    EnvGuard data("PZ_DATA_DIR", nullptr);
    // The test program runs from <build>/tests, so its data folder is <build>/share/PymoZqV3.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    const fs::path expected = (program.parent_path().parent_path() / "share" / "PymoZqV3").lexically_normal();
    EXPECT_EQ(vb::data_folder(), expected.string());
    EXPECT_EQ(vb::data_folder().back(), '3');
}

}  // namespace
