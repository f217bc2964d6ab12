// The default services of a headless control.
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "palette/engine/classes.h"
#include "palette/engine/host.h"

namespace palette {
namespace {

// True when the file starts like a picture the platform's loaders read.
bool looks_like_picture(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char b[8] = {};
  const std::size_t n = std::fread(b, 1, sizeof b, f);
  std::fclose(f);
  if (n >= 2 && b[0] == 'B' && b[1] == 'M') return true;                                      // BMP
  if (n >= 4 && std::memcmp(b, "GIF8", 4) == 0) return true;                                  // GIF
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return true;                    // JPEG
  if (n >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) return true;                     // PNG
  if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == 0) return true;                // ICO
  if (n >= 4 && b[0] == 0xD7 && b[1] == 0xCD && b[2] == 0xC6 && b[3] == 0x9A) return true;    // WMF
  return false;
}

}  // namespace

void DiagramHost::ShowMessage(const std::string&, const std::string&, MessageIcon) {}

bool DiagramHost::LoadPicture(const std::string& name) { return IsBuiltinBitmap(name) || looks_like_picture(name); }

}  // namespace palette
