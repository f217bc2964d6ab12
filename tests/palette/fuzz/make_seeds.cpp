// Writes the seed inputs of the fuzz corpus into the folder given: the default palette, a sample
// diagram, the sample with each known version number in its header (old layouts that the bytes no
// longer match, so the reader's version paths are reached), a file with a password and one with the
// "Verify" marker.
#include <cstdio>
#include <string>
#include <vector>

#include "palette/engine/default_palette.h"
#include "../sample_diagram.h"

namespace {

bool save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  using palette::FileMode;
  bool ok = true;

  palette::DiagramModel pal;
  palette::BuildDefaultPalette(pal);
  ok &= save(dir + "/default_palette.plt", pal.WriteIdoBytes(FileMode::Palette));

  palette::DiagramModel dia;
  palette::sample::BuildSampleDiagram(dia);
  const auto diagram = dia.WriteIdoBytes(FileMode::Diagram);
  ok &= save(dir + "/sample_diagram.ido", diagram);

  for (const int version : {4, 10, 11, 15, 16, 19, 191, 192, 193, 200, 201, 202, 290, 291, 400}) {
    auto bytes = diagram;
    for (int i = 0; i < 4; ++i) bytes[11 + i] = static_cast<std::uint8_t>((version >> (8 * i)) & 0xFF);
    ok &= save(dir + "/sample_version_" + std::to_string(version) + ".ido", bytes);
  }

  auto verify = diagram;
  verify.erase(verify.begin() + 7, verify.begin() + 11);  // no password block
  const char marker[7] = {'V', 'e', 'r', 'i', 'f', 'y', '\0'};
  std::copy(marker, marker + 7, verify.begin());
  ok &= save(dir + "/verify_marker.ido", verify);

  palette::DiagramModel locked;
  palette::BuildDefaultPalette(locked);
  locked.Password = "secret";
  ok &= save(dir + "/password_palette.plt", locked.WriteIdoBytes(FileMode::Palette));
  return ok ? 0 : 1;
}
