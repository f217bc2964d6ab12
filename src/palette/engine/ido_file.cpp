// Reading and writing whole palette and diagram files.
//
// File layout: marker "IDOPWD" and a NUL (a reader also takes "Verify" and a NUL, after which the
// password block is absent); password block (int32 N, then N int32: each byte of the password,
// sign-extended and combined by exclusive-or with kPasswordScramble); int32 version (410 when written);
// settings block; int32 entity count and the entity records; int32 relation count and the relation
// records; entity-class list, relation-class list and rule list, each an int32 count and the records.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>
#include <cerrno>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <unordered_map>
#include <unordered_set>

#include "palette/engine/codepage.h"
#include "palette/engine/diagram_model.h"
#include "palette/engine/messages.h"
#include "palette/engine/primitives.h"
#include "palette/engine/records.h"
#include "palette/engine/versions.h"

namespace palette {

namespace {

// Removes the temporary files ".<file>.<pid>.<n>.tmp" that a save killed while it ran left beside
// target: those of a process that no longer runs (or of this one, whose saves remove their own).
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder, const std::string& file) {
  const std::string prefix = "." + file + ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    char* rest = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &rest, 10);
    const bool stale = pid > 0 && rest && *rest == '.' &&
                       (pid == static_cast<long>(::getpid()) ||
                        (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH));
    if (stale && it->symlink_status(ec).type() != std::filesystem::file_type::directory) ::unlink(it->path().c_str());
  }
}

namespace fs = std::filesystem;

constexpr char kMarker[7] = {'I', 'D', 'O', 'P', 'W', 'D', '\0'};
// Files larger than this are refused as damaged rather than read into memory.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 30;

// A descriptor with a lock (LOCK_SH to read, LOCK_EX to replace), released on every path.
class LockedFile {
 public:
  LockedFile(const std::string& path, int flags, int lock) {
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd_ >= 0 && ::flock(fd_, lock | LOCK_NB) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Makes the file's folder the current directory, and restores the previous one when it ends.
class CurrentDirectoryGuard {
 public:
  explicit CurrentDirectoryGuard(const std::string& file_path) {
    std::error_code ec;
    previous_ = fs::current_path(ec);
    if (ec) return;
    const fs::path folder = fs::absolute(fs::path(file_path), ec).parent_path();
    if (ec || folder.empty()) return;
    fs::current_path(folder, ec);
    changed_ = !ec;
  }
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;
  ~CurrentDirectoryGuard() { Restore(); }
  void Restore() {
    if (!changed_) return;
    std::error_code ec;
    fs::current_path(previous_, ec);
    changed_ = false;
  }

 private:
  fs::path previous_;
  bool changed_ = false;
};

bool read_all(int fd, std::vector<std::uint8_t>& bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) return false;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);  // a file that shrank while being read ends where its bytes end
  return true;
}

std::int32_t clamp_to_int32(double v) {
  if (!(v == v)) return 0;
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::lround(v));
}

}  // namespace

std::int32_t DiagramModel::ReadIdoFile(FileMode mode, const std::string& path) {
  last_error_.clear();
  if (path.empty()) return kResultNothingDone;
  LockedFile file(path, O_RDONLY, LOCK_SH);  // readers share the file; a save in progress excludes them
  if (file.fd() < 0) return kResultNothingDone;
  std::vector<std::uint8_t> bytes;
  if (!read_all(file.fd(), bytes)) {
    struct stat st {};
    if (::fstat(file.fd(), &st) == 0 && S_ISREG(st.st_mode)) {  // too large to be a file of the format
      last_error_ = DamagedFileMessage("the file is larger than 1 GiB");
      host_->ShowMessage(last_error_, kErrorCaption, MessageIcon::Exclamation);
      return kResultDamaged;
    }
    return kResultNothingDone;
  }
  return ReadParsed(mode, bytes, path, true);
}

std::int32_t DiagramModel::ReadIdoBytes(FileMode mode, std::span<const std::uint8_t> bytes, const std::string& path) {
  last_error_.clear();
  return ReadParsed(mode, bytes, path, false);
}

std::int32_t DiagramModel::ReadParsed(FileMode mode, std::span<const std::uint8_t> bytes, const std::string& path,
                                      bool change_directory) {
  const bool diagram = mode == FileMode::Diagram;
  InputBuffer in(bytes);
  in.SetPlace("file header");

  // Marker: the text before the first NUL of its 7 bytes.
  const std::uint8_t* marker_bytes = in.Take(sizeof kMarker);
  if (!marker_bytes) return kResultNotThisFormat;
  const auto* marker_chars = reinterpret_cast<const char*>(marker_bytes);
  const std::string marker(marker_chars, strnlen(marker_chars, sizeof kMarker));
  if (marker != "IDOPWD" && marker != "Verify") return kResultNotThisFormat;

  auto damaged = [&]() {
    last_error_ = DamagedFileMessage(in.FailureText());
    host_->ShowMessage(last_error_, kErrorCaption, MessageIcon::Exclamation);
    if (tools_palette_window) host_->RebuildToolsPaletteButtons();
    host_->Repaint();
    return kResultDamaged;
  };

  if (marker == "IDOPWD") {
    std::int32_t n = 0;
    // A negative count reads no values: an empty password, compared like any other (only a zero
    // count means no password).
    if (!ReadInt32(n, in) || (n > 0 && !in.CanHold(n, 4))) return damaged();
    std::string file_password;
    for (std::int32_t i = 0; i < n; ++i) {
      std::int32_t v = 0;
      if (!ReadInt32(v, in)) return damaged();
      file_password.push_back(static_cast<char>((v ^ kPasswordScramble) & 0xFF));
    }
    if (n != 0 && file_password != utf8_to_cp1252(Password)) {
      std::string offered;
      if (events.PasswordRequired) events.PasswordRequired(path, offered);
      if (file_password != utf8_to_cp1252(offered)) return kResultNothingDone;
    }
  }

  if (!RaiseBefore(diagram ? events.BeforeDiagramLoaded : events.BeforePaletteLoaded, path)) return kResultNothingDone;

  std::optional<CurrentDirectoryGuard> directory;
  if (change_directory) directory.emplace(path);

  if (diagram) ResetDiagramContents();  // refused or cancelled: the records are added to the old diagram

  std::int32_t version = 0;
  if (!ReadInt32(version, in)) return damaged();
  ReadSettingsBlock(*this, version, in);
  if (in.failed()) return damaged();
  host_->Repaint();  // background and grid line colours of the block

  if (!IsRecordVersion(version)) {
    host_->ShowMessage(kVersionNotRecognizedText, kErrorCaption, MessageIcon::Exclamation);
    return kResultVersionRefused;
  }

  std::int32_t entity_count = 0, relation_count = 0;
  in.SetPlace("entity count");
  if (!ReadInt32(entity_count, in) || !in.CanHold(entity_count, 1)) return damaged();
  if (!diagram) {
    // The records are parsed to reach the palette section, each into a scratch object that is dropped.
    RecordContext skip;
    skip.host = host_;
    skip.load_pictures = false;
    for (std::int32_t i = 0; i < entity_count; ++i) {
      in.SetPlace("entity record", i);
      Entity scratch(0, default_font_);
      if (!ReadEntityRecord(scratch, version, in, skip)) return damaged();
    }
    in.SetPlace("relation count");
    if (!ReadInt32(relation_count, in) || !in.CanHold(relation_count, 1)) return damaged();
    for (std::int32_t i = 0; i < relation_count; ++i) {
      in.SetPlace("relation record", i);
      Relation scratch(0, default_font_);
      if (!ReadRelationRecord(scratch, version, in, skip)) return damaged();
    }
  } else {
    ObjectIndex entity_index, relation_index;
    std::unordered_map<std::int32_t, Entity*> by_id;
    for (const auto& e : entities) {
      entity_index.Add(e->UserID, e->UserName);
      by_id.emplace(e->ObjectID, e.get());
    }
    for (const auto& r : relations) relation_index.Add(r->UserID, r->UserName);

    RecordContext context;
    context.host = host_;
    context.name_checking = name_checking;
    context.duplicates = &entity_index;
    for (std::int32_t i = 0; i < entity_count; ++i) {
      in.SetPlace("entity record", i);
      auto entity = std::make_unique<Entity>(0, default_font_);
      if (!ReadEntityRecord(*entity, version, in, context)) return damaged();
      if ((entity->ObjectFlags & kEntityIsCaption) && entity->Text.empty()) continue;  // empty caption: dropped
      entity_index.Add(entity->UserID, entity->UserName);
      by_id.emplace(entity->ObjectID, entity.get());
      highest_object_id = std::max(highest_object_id, entity->ObjectID);
      entities.push_back(std::move(entity));
    }
    in.SetPlace("relation count");
    if (!ReadInt32(relation_count, in) || !in.CanHold(relation_count, 1)) return damaged();
    context.duplicates = &relation_index;
    context.entities = &by_id;
    for (std::int32_t i = 0; i < relation_count; ++i) {
      in.SetPlace("relation record", i);
      auto relation = std::make_unique<Relation>(0, default_font_);
      if (!ReadRelationRecord(*relation, version, in, context)) return damaged();
      relation_index.Add(relation->UserID, relation->UserName);
      highest_object_id = std::max(highest_object_id, relation->ObjectID);
      DeriveCaptionPlacement(*relation);
      relations.push_back(std::move(relation));
    }
  }

  // The palette section: in diagram mode the file's lists replace the old ones; in palette mode they are
  // merged into them.
  if (diagram) entity_classes.Clear();
  if (!ReadClassList(*this, version, in, ClassKind::Entity)) return damaged();
  if (diagram) relation_classes.Clear();
  if (!ReadClassList(*this, version, in, ClassKind::Relation)) return damaged();
  if (diagram) rules.Clear();
  if (!ReadRuleList(rules, version, in)) return damaged();

  FileName = path;
  if (tools_palette_window) host_->RebuildToolsPaletteButtons();
  host_->Repaint();
  const auto& loaded = diagram ? events.DiagramLoaded : events.PaletteLoaded;
  if (loaded) loaded(path);
  if (directory) directory->Restore();
  RecomputeScrollArea();
  host_->RefreshOverview();
  Modified = false;
  host_->Repaint();
  return kResultDone;
}

void DiagramModel::DeriveCaptionPlacement(Relation& r) const {
  // The caption's centre projected on the line from the first to the last point: the position in
  // percent of the line's length from the source end, and the signed distance from the line.
  if (!r.TextEntity) return;
  const Entity& t = *r.TextEntity;
  const double cx = (static_cast<double>(t.Left) + t.Right) / 2, cy = (static_cast<double>(t.Top) + t.Bottom) / 2;
  const double x0 = r.SourcePoint.x, y0 = r.SourcePoint.y;
  const double dx = static_cast<double>(r.DestinationPoint.x) - x0, dy = static_cast<double>(r.DestinationPoint.y) - y0;
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0) {
    r.CaptionDistance = clamp_to_int32(std::hypot(cx - x0, cy - y0));
    return;
  }
  r.CaptionPosition = clamp_to_int32(100 * ((cx - x0) * dx + (cy - y0) * dy) / length2);
  r.CaptionDistance = clamp_to_int32((dx * (cy - y0) - dy * (cx - x0)) / std::sqrt(length2));
}

void DiagramModel::RecomputeScrollArea() {
  if (!show_scroll_bars) return;
  std::int64_t right = 0, bottom = 0;
  for (const auto& e : entities) {
    right = std::max<std::int64_t>({right, e->Left, e->Right});
    bottom = std::max<std::int64_t>({bottom, e->Top, e->Bottom});
  }
  for (const auto& r : relations) {
    for (const Point& p : {r->SourcePoint, r->DestinationPoint}) {
      right = std::max<std::int64_t>(right, p.x);
      bottom = std::max<std::int64_t>(bottom, p.y);
    }
    for (const Point& p : r->MidPoints) {
      right = std::max<std::int64_t>(right, p.x);
      bottom = std::max<std::int64_t>(bottom, p.y);
    }
  }
  right += settings.GridWidth;
  bottom += settings.GridHeight;
  scroll_area = Rect{0, 0, right == 0 ? 200 : static_cast<std::int32_t>(std::min<std::int64_t>(right, INT32_MAX)),
                     bottom == 0 ? 200 : static_cast<std::int32_t>(std::min<std::int64_t>(bottom, INT32_MAX))};
}

void DiagramModel::WriteBody(FileMode mode, File& f) const {
  WriteBytes(kMarker, sizeof kMarker, f);
  const std::string password = utf8_to_cp1252(Password);
  WriteInt32(static_cast<std::int32_t>(password.size()), f);
  for (const char c : password) WriteInt32(static_cast<std::int32_t>(static_cast<signed char>(c)) ^ kPasswordScramble, f);
  WriteInt32(kCurrentVersion, f);
  WriteSettingsBlock(*this, kCurrentVersion, f);

  if (mode == FileMode::Palette) {
    WriteInt32(0, f);
    WriteInt32(0, f);
  } else {
    WriteInt32(EntityCount(true), f);
    for (const auto& e : entities) WriteEntityRecord(*e, kCurrentVersion, f);
    // Relations entity by entity, each entity's outgoing relations in order; then every relation that
    // has no source entity in the list, so the count always matches the records written.
    WriteInt32(RelationCount(), f);
    std::unordered_set<const Relation*> pending;
    pending.reserve(relations.size());
    for (const auto& r : relations) pending.insert(r.get());
    for (const auto& e : entities) {
      for (const Relation* r : e->Outgoing) {
        if (r->SourceEntity == e.get() && pending.erase(r)) WriteRelationRecord(*r, kCurrentVersion, f);
      }
    }
    for (const auto& r : relations) {
      if (pending.erase(r.get())) WriteRelationRecord(*r, kCurrentVersion, f);
    }
  }

  WriteInt32(static_cast<std::int32_t>(entity_classes.size()), f);
  WriteClassList(*this, kCurrentVersion, f, ClassKind::Entity);
  WriteInt32(static_cast<std::int32_t>(relation_classes.size()), f);
  WriteClassList(*this, kCurrentVersion, f, ClassKind::Relation);
  WriteInt32(static_cast<std::int32_t>(rules.size()), f);
  WriteRuleList(rules, kCurrentVersion, f);
}

std::vector<std::uint8_t> DiagramModel::WriteIdoBytes(FileMode mode) const {
  MemoryFile f;
  WriteBody(mode, f);
  return f.take();
}

std::int32_t DiagramModel::WriteIdoFile(FileMode mode, const std::string& path_argument) {
  last_error_.clear();
  const std::string path = path_argument.empty() ? FileName : path_argument;
  if (path.empty()) return kResultNothingDone;

  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::weakly_canonical(target, ec);  // replace the file the link names, not the link
    if (ec) return kResultNothingDone;
  }
  const fs::file_status status = fs::status(target, ec);  // not found: no error, the file is new
  const bool exists = fs::exists(status);
  if (exists && !fs::is_regular_file(status)) return kResultNothingDone;
  if (exists && ::access(target.c_str(), W_OK) != 0) return kResultNothingDone;  // no right to replace it

  // While the target is in use elsewhere (locked), the save fails.
  std::optional<LockedFile> target_lock;
  if (exists) {
    target_lock.emplace(target.string(), O_RDONLY, LOCK_EX);
    if (target_lock->fd() < 0) return kResultNothingDone;
  }

  // A new temporary file beside the target.
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  RemoveStaleTemporaryFiles(folder, target.filename().string());
  BufferedWriteFile file;
  std::string temp;
  std::random_device random;
  for (int attempt = 0; attempt < 100 && !file.is_open(); ++attempt) {
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(random() % 1000000);
    name += ".tmp";
    temp = (folder / name).string();
    if (!file.Open(temp, File::kWriteOnly | File::kNew) && errno != EEXIST) break;
  }
  if (!file.is_open()) return kResultNothingDone;
  struct RemoveUnlessKept {
    std::string path;
    bool keep = false;
    ~RemoveUnlessKept() {
      if (!keep) ::unlink(path.c_str());
    }
  } temp_file{temp};
  if (exists) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) ::chmod(temp.c_str(), st.st_mode & 07777);
  }

  const bool diagram = mode == FileMode::Diagram;
  if (!RaiseBefore(diagram ? events.BeforeDiagramSaved : events.BeforePaletteSaved, path_argument)) {
    file.Close();
    return kResultNothingDone;
  }

  WriteBody(mode, file);
  file.Flush();
  file.Commit();
  file.Close();
  if (file.failed() || ::rename(temp.c_str(), target.c_str()) != 0) {
    last_error_ = SaveFailedMessage(path, file.failed() ? file.error() : std::string(std::strerror(errno)));
    host_->ShowMessage(last_error_, kErrorCaption, MessageIcon::Exclamation);
    return kResultNothingDone;
  }
  temp_file.keep = true;
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);  // the new name is committed too
    ::close(dir);
  }

  FileName = path;
  const auto& saved = diagram ? events.DiagramSaved : events.PaletteSaved;
  if (saved) saved(path_argument);
  return kResultDone;
}

}  // namespace palette
