// Test helper: a host that records the messages it is asked to show and loads the built-in bitmaps
// and the picture files a test names.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "palette/engine/classes.h"
#include "palette/engine/host.h"

namespace palette::test {

class RecordingHost : public DiagramHost {
 public:
  struct Message {
    std::string text, caption;
    MessageIcon icon;
  };
  std::vector<Message> messages;
  std::set<std::string> picture_files;  // names that load besides the built-in bitmaps
  bool property_page_open = false;

  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override {
    messages.push_back({text, caption, icon});
  }
  bool LoadPicture(const std::string& name) override { return picture_files.count(name) || IsBuiltinBitmap(name); }
  bool PropertyPageOpen() override { return property_page_open; }
};

}  // namespace palette::test
