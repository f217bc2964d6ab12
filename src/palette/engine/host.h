// What the palette library asks of the program that shows the diagram (the control), and the events it
// raises. Everything is called synchronously on the caller's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace palette {

enum class MessageIcon { None, Exclamation, Information };

// Services of the control. The defaults do what a headless control can: no message is shown, a picture
// loads when it is a built-in bitmap or a file whose first bytes are those of a BMP, GIF, JPEG, PNG, ICO
// or WMF picture, and there is no tools palette window, no overview window and no property page.
class DiagramHost {
 public:
  virtual ~DiagramHost() = default;

  // A message box with one OK button and no owner window.
  virtual void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon);
  // Loads a picture by name (a built-in bitmap or a file path, relative to the current directory); true
  // when it loaded. Used for entity pictures and the background picture.
  virtual bool LoadPicture(const std::string& name);
  // The view should be drawn again.
  virtual void Repaint() {}
  // The tools palette window's class buttons should be built again from the class lists.
  virtual void RebuildToolsPaletteButtons() {}
  // The overview window, when one is attached, should be refreshed.
  virtual void RefreshOverview() {}
  // True while a property-page dialog of the control is open.
  virtual bool PropertyPageOpen() { return false; }
  // The undo history should be emptied, or trimmed to a new limit.
  virtual void ClearUndoHistory() {}
  virtual void TrimUndoHistory(std::int32_t /*limit*/) {}
  // Screen's vertical resolution (dots per inch), for font heights.
  virtual std::int32_t ScreenDpiY() { return 96; }
  // True on a system set up for double-byte character sets (new objects then use "System, 10").
  virtual bool DoubleByteSystem() { return false; }
};

// The control's events. A before-event's status is 0 when the handler is called; a handler that leaves
// it at any other value cancels the operation.
struct DiagramEvents {
  using BeforeFile = std::function<void(const std::string& file_name, std::int32_t& status)>;
  using AfterFile = std::function<void(const std::string& file_name)>;
  using BeforeReset = std::function<void(std::int32_t& status)>;
  using AfterReset = std::function<void()>;

  BeforeFile BeforeDiagramLoaded, BeforePaletteLoaded, BeforeDiagramSaved, BeforePaletteSaved;
  AfterFile DiagramLoaded, PaletteLoaded, DiagramSaved, PaletteSaved;
  BeforeReset BeforeDiagramReset, BeforePaletteReset;
  AfterReset DiagramReset, PaletteReset;
  // Raised for a file whose password differs from the control's: the handler may fill in a password.
  std::function<void(const std::string& file_name, std::string& password)> PasswordRequired;
  // Raised when Modified becomes true.
  std::function<void()> Modified;
};

}  // namespace palette
