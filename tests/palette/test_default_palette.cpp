// The default palette file that the build writes into the data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "palette/engine/default_palette.h"

namespace palette {
namespace {

std::string data_file() {
  const char* dir = std::getenv("PZ_DATA_DIR");
  return std::string(dir ? dir : ".") + "/" + kDefaultPaletteFileName;
}

TEST(DefaultPalette, HoldsTheSevenEntityClassesAndTwelvePipeClasses) {
  DiagramModel m;
  ASSERT_EQ(m.PaletteReadFile(data_file()), 1) << data_file();
  const std::vector<std::string> entity_names = {"Curb Inlet", "Outfall", "Manhole", "Endwall - Straight",
                                                 "Endwall - Sloped", "Ditch Inlet", "Gutter Inlet"};
  ASSERT_EQ(m.entity_classes.size(), entity_names.size());
  for (std::size_t i = 0; i < entity_names.size(); ++i) {
    const EntityClass& c = m.entity_classes[i];
    EXPECT_EQ(c.Name(), entity_names[i]);
    EXPECT_EQ(c.Template.Right - c.Template.Left, 24);
    EXPECT_EQ(c.Template.Bottom - c.Template.Top, 24);
    EXPECT_EQ(c.Template.FontSpec, "Arial, 8");
    EXPECT_NE(c.Template.BackColor, c.Template.TextColor);
    EXPECT_TRUE(IsBuiltinBitmap(c.ImageName)) << c.ImageName;
    EXPECT_EQ(c.ShowFlag, 1);
  }
  const std::vector<std::string> pipes = {"12 Inch Pipe", "15 Inch Pipe", "18 Inch Pipe", "24 Inch Pipe",
                                          "30 Inch Pipe", "36 Inch Pipe", "42 Inch Pipe", "48 Inch Pipe",
                                          "54 Inch Pipe", "60 Inch Pipe", "66 Inch Pipe", "72 Inch Pipe"};
  ASSERT_EQ(m.relation_classes.size(), pipes.size());
  for (std::size_t i = 0; i < pipes.size(); ++i) {
    EXPECT_EQ(m.relation_classes[i].Name(), pipes[i]);
    EXPECT_EQ(m.relation_classes[i].Template.DestinationArrow, 1);
  }
  EXPECT_LT(m.relation_classes[0].Template.Thickness, m.relation_classes[11].Template.Thickness);
  // A pipe may leave a manhole, but not the outfall.
  EXPECT_TRUE(m.rules.Covers("Manhole", "18 Inch Pipe", "Outfall"));
  EXPECT_FALSE(m.rules.Covers("Outfall", "18 Inch Pipe", "Manhole"));
  EXPECT_NE(m.fonts.Find("Arial, 8"), nullptr);
}

TEST(DefaultPalette, FileIsWhatTheLibraryWrites) {
  std::ifstream f(data_file(), std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  DiagramModel m;
  BuildDefaultPalette(m);
  EXPECT_EQ(m.WriteIdoBytes(FileMode::Palette), bytes);
}

}  // namespace
}  // namespace palette
