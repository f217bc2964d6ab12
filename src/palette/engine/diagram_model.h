// The state of the diagramming control that palette and diagram files hold: settings and fonts, the
// diagram (entities and relations), the palette (entity classes, relation classes, rules), and the file
// operations that read, write and empty them.
//
// Results of the file operations: 1 done; 0 nothing done (no path, file not opened or in use, password
// refused, cancelled, or a save that failed); -4 not a file of this format; -5 version refused;
// -6 the file is damaged or ends early (see below). Only 1 means success: callers that turn a result
// into a Boolean should use Succeeded(), since the negative results are failures too.
//
// A file that ends inside a field, holds a text length outside the format, or gives a count larger than
// the rest of the file can hold, stops the read at that point with -6 and the message
// "Unable to read file.  The file is damaged or incomplete (<where>)." (caption "Error"). What had been
// applied before that point stays (as after a refused version); the object being read when the file
// ended is dropped; FileName and Modified do not change and no after-event is raised.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "palette/engine/classes.h"
#include "palette/engine/font_spec.h"
#include "palette/engine/host.h"
#include "palette/engine/objects.h"
#include "palette/engine/settings.h"

namespace palette {

enum class FileMode { Diagram, Palette };

constexpr std::int32_t kResultDone = 1;
constexpr std::int32_t kResultNothingDone = 0;
constexpr std::int32_t kResultNotThisFormat = -4;
constexpr std::int32_t kResultVersionRefused = -5;
constexpr std::int32_t kResultDamaged = -6;

constexpr bool Succeeded(std::int32_t result) { return result == kResultDone; }

class DiagramModel {
 public:
  // The host gives pictures, messages and repaints; nullptr uses the default host (no messages).
  explicit DiagramModel(DiagramHost* host = nullptr);
  DiagramModel(const DiagramModel&) = delete;
  DiagramModel& operator=(const DiagramModel&) = delete;
  ~DiagramModel();

  // --- File operations ---------------------------------------------------------------------------
  // Reads a palette (*.PLT) or diagram (*.IDO) file. The file is opened with an exclusive lock (the read
  // fails with 0 while another handle holds one) and read whole; while it is parsed, the current
  // directory is the file's folder (so picture names without a folder resolve beside it), and the
  // previous one is restored on every path.
  std::int32_t ReadIdoFile(FileMode mode, const std::string& path);
  // Parses file bytes as ReadIdoFile does after opening (no lock, no change of directory). path is what
  // the events and FileName receive.
  std::int32_t ReadIdoBytes(FileMode mode, std::span<const std::uint8_t> bytes, const std::string& path);

  // Writes the file. An empty path means FileName (the events then receive the empty path). The bytes go
  // to a new temporary file in the target's folder, which replaces the target only once it is written
  // whole and committed: a cancelled or failed save leaves an existing file as it was. The save fails
  // with 0 while another handle holds a lock on the target.
  std::int32_t WriteIdoFile(FileMode mode, const std::string& path = {});
  // The bytes WriteIdoFile writes (no events, FileName unchanged).
  std::vector<std::uint8_t> WriteIdoBytes(FileMode mode) const;

  std::int32_t PaletteReadFile(const std::string& path) { return ReadIdoFile(FileMode::Palette, path); }
  std::int32_t PaletteSaveFile(const std::string& path) { return WriteIdoFile(FileMode::Palette, path); }

  // Empties the class lists and the rule list (default classes become "None"). 1, or 0 when cancelled.
  std::int32_t ResetPaletteContents();
  // Empties the diagram (entities, relations, selection, undo history; highest id 0) and sets Modified.
  // 1, or 0 when a property page is open or the reset is cancelled.
  std::int32_t ResetDiagramContents();

  // Entities in the entity list (all), or those that are not a relation's caption.
  std::int32_t EntityCount(bool all) const;
  std::int32_t RelationCount() const { return static_cast<std::int32_t>(relations.size()); }

  // Sets the status of the before-event being raised to 1 (cancels the operation).
  void CancelAction() { event_status_ = 1; }

  // Message of the last read that ended with -6, or of the last save that failed ("" otherwise).
  const std::string& LastError() const { return last_error_; }

  // --- Editing the diagram -----------------------------------------------------------------------
  // A new entity of a class (its template's properties; the generic defaults for an unknown class) with
  // the next object id, UserID the id and UserName "<class>_<id>", appended to the entity list.
  Entity& AddEntity(const std::string& class_name);
  // Appends an entity as it is (its id raises the highest object id).
  Entity& AppendEntity(std::unique_ptr<Entity> entity);
  // A new relation of a class from source to destination (either may be null), linked into both.
  Relation& AddRelation(const std::string& class_name, Entity* source, Entity* destination);
  // Appends a relation as it is and links it into its end entities.
  Relation& AppendRelation(std::unique_ptr<Relation> relation);
  // Removes a relation (unlinked from its ends), or an entity with every relation that ends at it.
  void DeleteRelation(Relation* relation);
  void DeleteEntity(Entity* entity);
  Entity* FindEntity(std::int32_t object_id) const;
  // Sets Modified; raises the Modified event when it becomes true.
  void SetModified(bool modified);

  DiagramHost& host() const { return *host_; }
  // Font of new objects: "Arial, 10", or "System, 10" on a double-byte system.
  const std::string& DefaultFontSpec() const { return default_font_; }

  // --- State -------------------------------------------------------------------------------------
  Settings settings;
  FontTable fonts;
  std::optional<ToolsPaletteWindow> tools_palette_window;  // none: the control has no such window

  std::vector<std::unique_ptr<Entity>> entities;     // in order; the order in which they are written
  std::vector<std::unique_ptr<Relation>> relations;  // in order
  std::int32_t highest_object_id = 0;
  std::vector<std::int32_t> selection;  // ObjectIDs of the selected objects
  Relation* current_relation = nullptr;

  ClassList<EntityClass> entity_classes;
  ClassList<RelationClass> relation_classes;
  RuleList rules;

  std::string FileName;
  std::string Password;
  bool Modified = false;
  bool name_checking = true;     // false: idoNoChecking (duplicates are reported but not renamed)
  bool show_scroll_bars = true;
  Rect scroll_area;              // scrollable area, recomputed from the content after a read

  DiagramEvents events;

 private:
  struct ReadState;
  std::int32_t ReadParsed(FileMode mode, std::span<const std::uint8_t> bytes, const std::string& path,
                          bool change_directory);
  bool RaiseBefore(const DiagramEvents::BeforeFile& event, const std::string& path);
  bool RaiseBefore(const DiagramEvents::BeforeReset& event);
  void WriteBody(FileMode mode, class File& file) const;
  void RecomputeScrollArea();
  void DeriveCaptionPlacement(Relation& relation) const;

  DiagramHost* host_;
  std::string default_font_;
  std::int32_t event_status_ = 0;
  std::string last_error_;
};

}  // namespace palette
