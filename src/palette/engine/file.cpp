// File, BufferedWriteFile, MemoryFile and InputBuffer.
#include "palette/engine/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace palette {

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

bool File::Open(const std::string& path, unsigned flags) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  failed_ = false;
  error_.clear();
  int os_flags = O_CLOEXEC;
  os_flags |= (flags & kWriteOnly) ? O_WRONLY : O_RDONLY;
  if (flags & kCreate) os_flags |= O_CREAT | O_TRUNC;
  if (flags & kNew) os_flags |= O_CREAT | O_EXCL;
  fd_ = ::open(path.c_str(), os_flags, 0666);
  if (fd_ < 0) {
    set_failed(std::string("cannot open ") + path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

void File::Write(const void* bytes, std::size_t n) {
  if (failed_ || n == 0) return;
  if (fd_ < 0) {
    set_failed("write to a file that is not open");
    return;
  }
  if (!os_write(bytes, n) && !failed_) set_failed(std::string("write failed: ") + std::strerror(errno));
}

bool File::os_write(const void* bytes, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  while (n > 0) {
    const ssize_t done = ::write(fd_, p, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

void File::Flush() {}

bool File::Commit() {
  if (failed_ || fd_ < 0) return false;
  if (::fsync(fd_) != 0) {
    set_failed(std::string("cannot commit the file: ") + std::strerror(errno));
    return false;
  }
  return true;
}

void File::Close() {
  if (fd_ < 0) return;
  if (::close(fd_) != 0 && !failed_) set_failed(std::string("close failed: ") + std::strerror(errno));
  fd_ = -1;
}

void File::set_failed(const std::string& what) {
  failed_ = true;
  error_ = what;
}

BufferedWriteFile::~BufferedWriteFile() {
  // A destructor never writes: an unclosed file is dropped with whatever was handed over.
  buffer_.clear();
}

bool BufferedWriteFile::Open(const std::string& path, unsigned flags) {
  buffer_.clear();
  used_ = 0;
  buffer_.resize(kBufferSize);
  return File::Open(path, flags);
}

void BufferedWriteFile::Write(const void* bytes, std::size_t n) {
  if (buffer_.empty()) {
    File::Write(bytes, n);
    return;
  }
  if (used_ + n > kBufferSize) Flush();
  if (n > kBufferSize) {
    File::Write(bytes, n);
    return;
  }
  std::memcpy(buffer_.data() + used_, bytes, n);
  used_ += n;
}

void BufferedWriteFile::Flush() {
  if (!buffer_.empty() && used_ > 0) {
    File::Write(buffer_.data(), used_);
    used_ = 0;
  }
  File::Flush();
}

void BufferedWriteFile::Close() {
  Flush();
  buffer_.clear();
  buffer_.shrink_to_fit();
  used_ = 0;
  File::Close();
}

void MemoryFile::Write(const void* bytes, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  bytes_.insert(bytes_.end(), p, p + n);
}

const std::uint8_t* InputBuffer::Take(std::size_t n) {
  if (failed_) return nullptr;
  if (n > bytes_.size() - pos_) {
    Fail("the file ends early");
    return nullptr;
  }
  const std::uint8_t* p = bytes_.data() + pos_;
  pos_ += n;
  return p;
}

bool InputBuffer::CanHold(std::int64_t count, std::size_t min_bytes) {
  if (failed_) return false;
  if (count <= 0) return true;
  const auto left = static_cast<std::uint64_t>(bytes_.size() - pos_);
  if (static_cast<std::uint64_t>(count) > left / (min_bytes == 0 ? 1 : min_bytes)) {
    Fail("a count is larger than the rest of the file can hold");
    return false;
  }
  return true;
}

void InputBuffer::Fail(const char* reason) {
  if (failed_) return;
  failed_ = true;
  reason_ = reason;
  fail_pos_ = pos_;
  fail_part_ = part_;
  fail_record_ = record_;
}

std::string InputBuffer::FailureText() const {
  std::string text = fail_part_;
  if (fail_record_ >= 0) {
    text += ' ';
    text += std::to_string(fail_record_ + 1);
  }
  text += " at byte ";
  text += std::to_string(fail_pos_);
  text += ": ";
  text += reason_;
  return text;
}

}  // namespace palette
