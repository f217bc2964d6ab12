#include "platform/vb/folders.h"

#include "platform/vb/errors.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vb {

namespace {

namespace fs = std::filesystem;

std::string environment(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string home_folder()
{
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string without_trailing_slash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

std::string system_folder()
{
    std::string folder = environment("PYMOZQ_SYSTEM_DIR");
    if (folder.empty()) {
        std::string base = environment("XDG_CONFIG_HOME");
        if (base.empty()) {
            std::string home = home_folder();
            if (home.empty())
                throw make_error(err::PATH_NOT_FOUND);
            base = without_trailing_slash(home) + "/.config";
        }
        folder = without_trailing_slash(base) + "/PymoZqV3";
    }
    folder = without_trailing_slash(folder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        throw make_error(err::PATH_NOT_FOUND);
    return folder;
}

std::string data_folder()
{
    std::string folder = environment("PZ_DATA_DIR");
    if (!folder.empty())
        return without_trailing_slash(folder);
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        throw make_error(err::PATH_NOT_FOUND);
    fs::path share = (program.parent_path() / ".." / "share" / "PymoZqV3").lexically_normal();
    return without_trailing_slash(share.string());
}

}  // namespace vb
