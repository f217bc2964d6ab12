// The file layer of palette and diagram files.
//
// Writing goes through File (an unbuffered file on a descriptor) and BufferedWriteFile, which gathers
// written bytes in a 65,535-byte block and hands the block to File when the next write would not fit.
// MemoryFile collects the bytes in memory (for tests, benchmarks and the fuzz target).
// Reading does not go through File: a file is read whole into memory and parsed from an InputBuffer,
// which knows how many bytes remain, so that no read runs past the input and no count is trusted
// beyond what the remaining bytes can hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace palette {

// A plain file written through its descriptor. Errors are sticky: after the first failed write every
// later operation does nothing, and failed() and error() tell what happened.
class File {
 public:
  enum OpenFlags : unsigned {
    kWriteOnly = 1,  // open for writing
    kCreate = 2,     // create the file, truncating an existing one
    kNew = 4,        // fail when the file exists (used for temporary files)
  };

  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  virtual ~File();

  // Opens path with the flags (mode 0666 less the umask for a new file). Returns true on success;
  // on failure error() says why.
  virtual bool Open(const std::string& path, unsigned flags);
  // Writes n bytes.
  virtual void Write(const void* bytes, std::size_t n);
  // Hands over pending bytes (File holds none) and, for File itself, does nothing more.
  virtual void Flush();
  // Closes the file.
  virtual void Close();

  // Commits the written bytes to the disk (fsync); false on failure.
  bool Commit();
  bool is_open() const { return fd_ >= 0; }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

 protected:
  // Writes n bytes to the descriptor; false on failure. Tests override it to watch the hand-overs.
  virtual bool os_write(const void* bytes, std::size_t n);
  void set_failed(const std::string& what);

 private:
  int fd_ = -1;
  bool failed_ = false;
  std::string error_;
};

// Collects written bytes in a 65,535-byte buffer and hands them to File in blocks.
class BufferedWriteFile : public File {
 public:
  static constexpr std::size_t kBufferSize = 65535;

  ~BufferedWriteFile() override;
  // Releases a buffer from an earlier use, allocates a fresh one, then opens through File.
  bool Open(const std::string& path, unsigned flags) override;
  // Without a buffer: straight through File. Otherwise flushes first when the bytes would not fit, then
  // copies them into the buffer. A single write larger than the whole buffer (which the format never
  // produces: its longest field is a text of 32,767 bytes) goes straight through File after the flush.
  void Write(const void* bytes, std::size_t n) override;
  // Hands the buffered bytes to File's Write and empties the buffer.
  void Flush() override;
  // Flushes, releases the buffer and closes the file.
  void Close() override;

  std::size_t used() const { return used_; }
  bool has_buffer() const { return !buffer_.empty(); }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t used_ = 0;
};

// A file in memory: every write is appended to bytes().
class MemoryFile : public File {
 public:
  bool Open(const std::string&, unsigned) override { return true; }
  void Write(const void* bytes, std::size_t n) override;
  void Flush() override {}
  void Close() override {}
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The bytes of a file being read, with the reading position. Every read checks the bytes left; a read
// that does not fit marks the input failed (and records where and in which part of the file), reads
// nothing, and every later read fails too, so a damaged file ends with an error instead of values
// left over from earlier fields.
class InputBuffer {
 public:
  explicit InputBuffer(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Takes n bytes; nullptr (and the input failed) when fewer remain.
  const std::uint8_t* Take(std::size_t n);
  std::size_t remaining() const { return failed_ ? 0 : bytes_.size() - pos_; }
  std::size_t position() const { return pos_; }
  bool failed() const { return failed_; }

  // True when count items of at least min_bytes each can still follow; otherwise marks the input failed.
  bool CanHold(std::int64_t count, std::size_t min_bytes);
  // Marks the input failed with a reason (the first reason is kept).
  void Fail(const char* reason);

  // Where the reader stands, for the error message: a part of the file and a record number (-1: none).
  void SetPlace(const char* part, std::int64_t record = -1) {
    part_ = part;
    record_ = record;
  }
  // "entity record 3 at byte 120: the file ends early"
  std::string FailureText() const;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
  const char* reason_ = "";
  std::size_t fail_pos_ = 0;
  const char* part_ = "file header";
  std::int64_t record_ = -1;
  const char* fail_part_ = "";
  std::int64_t fail_record_ = -1;
};

}  // namespace palette
