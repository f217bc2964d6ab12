// Build tool: writes the default palette file to the path given on the command line.
#include <cstdio>

#include "palette/engine/default_palette.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
    return 2;
  }
  palette::DiagramModel model;
  palette::BuildDefaultPalette(model);
  if (!palette::Succeeded(model.PaletteSaveFile(argv[1]))) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[1], model.LastError().c_str());
    return 1;
  }
  return 0;
}
