// The export file: written under a temporary name in the target's folder and put in place of the
// target only when the run has written every line, so that a failed run leaves no half file and an
// existing target as it was.
//
// File errors are runtime errors (vb::VbError) with the old runtime's numbers, which the run's
// messages are chosen by:
//   61 disk full; 70 permission denied (the target exists and may not be written);
//   71 disk not ready; 75 path/file access error (an empty name, a folder as target, a folder that may
//   not be written); 76 path not found (the folder does not exist); 57 any other device error.
#pragma once

#include <string>
#include <string_view>

namespace pz::exchange {

namespace file_err {
constexpr int DEVICE_IO = 57;
constexpr int DISK_FULL = 61;
constexpr int PERMISSION_DENIED = 70;
constexpr int DISK_NOT_READY = 71;
constexpr int PATH_FILE_ACCESS = 75;
constexpr int PATH_NOT_FOUND = 76;
}  // namespace file_err

// The number of a file error from a system error code (errno).
int file_error_number(int system_error);

class ExportFile {
public:
    // Creates the temporary file beside `path` (vb::VbError when it cannot be).
    explicit ExportFile(const std::string& path);
    // Removes the temporary file unless commit() put it in place.
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // Appends the bytes and a carriage return and line feed.
    void write_line(std::string_view bytes);
    // Writes what is left, closes the file and renames it to the target (replacing an existing one).
    void commit();

    const std::string& temporary_path() const { return temp_; }

private:
    void flush();
    void fail(int system_error, const std::string& what);

    std::string target_;
    std::string temp_;
    std::string buffer_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace pz::exchange
