// Files of a benchmark program in the temporary folder: names of this process's own, so that two
// benchmark programs (or two runs of one) at once never write the same file, each removed with its
// journal when the program ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace pz::bench {

// <temp>/pz-bench-<process id>-<name>, removed at exit.
inline std::string temp_file(const std::string& name) {
    static std::mutex lock;
    static std::vector<std::string>* made = nullptr;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pz-bench-" + std::to_string(::getpid()) + "-" + name)).string();
    const std::lock_guard<std::mutex> hold(lock);
    if (!made) {
        made = new std::vector<std::string>();   // outlives the static destructors the exit handler runs among
        std::atexit([] {
            std::error_code ec;
            for (const std::string& p : *made) {
                std::filesystem::remove(p, ec);
                std::filesystem::remove(p + "-journal", ec);
            }
        });
    }
    made->push_back(path);
    return path;
}

}  // namespace pz::bench
