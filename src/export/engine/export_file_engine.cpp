#include "export/engine/export_file_engine.h"

#include "platform/vb/errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pz::exchange {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t FLUSH_AT = 1 << 16;   // bytes kept before they go to the file

std::string error_text(int system_error) { return std::strerror(system_error); }

}  // namespace

int file_error_number(int system_error) {
    switch (system_error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return file_err::DISK_FULL;
    case ENOENT:
    case ENOTDIR:
        return file_err::PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL:
        return file_err::PATH_FILE_ACCESS;
    case ETXTBSY:
    case EBUSY:
        return file_err::PERMISSION_DENIED;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
        return file_err::DISK_NOT_READY;
    default:
        return file_err::DEVICE_IO;
    }
}

ExportFile::ExportFile(const std::string& path) {
    if (path.empty()) throw vb::VbError(file_err::PATH_FILE_ACCESS, "no file name");
    fs::path target(path);
    std::error_code ec;
    // A link is followed, so that the file it names is replaced and the link stays.
    if (fs::is_symlink(target, ec)) {
        fs::path real = fs::weakly_canonical(target, ec);
        if (!ec) target = real;
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) throw vb::VbError(file_err::PATH_FILE_ACCESS, path + " is a folder");
        if (::access(target.c_str(), W_OK) != 0)
            throw vb::VbError(file_err::PERMISSION_DENIED, path + ": " + error_text(errno));
    }
    target_ = target.string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string stem(".");
    stem += target.filename().string().substr(0, 64);
    stem += ".pz-export-";
    stem += std::to_string(::getpid());
    for (int attempt = 0; fd_ < 0; ++attempt) {
        std::string name = stem;
        name += '-';
        name += std::to_string(attempt);
        temp_ = (folder / name).string();
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt > 1000)) {
            const int e = errno;
            temp_.clear();
            throw vb::VbError(file_error_number(e), path + ": " + error_text(e));
        }
    }
    // An existing target keeps its permissions.
    if (::stat(target_.c_str(), &st) == 0) (void)::fchmod(fd_, st.st_mode & 07777);
}

ExportFile::~ExportFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void ExportFile::fail(int system_error, const std::string& what) {
    throw vb::VbError(file_error_number(system_error), what + ": " + error_text(system_error));
}

void ExportFile::write_line(std::string_view bytes) {
    buffer_ += bytes;
    buffer_ += "\r\n";
    if (buffer_.size() >= FLUSH_AT) flush();
}

void ExportFile::flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, temp_);
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void ExportFile::commit() {
    flush();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail(errno, temp_);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) fail(errno, target_);
    committed_ = true;
}

}  // namespace pz::exchange
