// Contents of the default palette. Colours are 0x00BBGGRR.
#include "palette/engine/default_palette.h"

#include <array>

namespace palette {
namespace {

constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr const char* kLabelFont = "Arial, 8";
constexpr std::int32_t kNodeSize = 24;  // nodes and the outfall are drawn 24 by 24

struct EntityClassSpec {
  const char* name;
  std::int32_t shape;
  std::int32_t fill;
  const char* image;
};

// Fill colours: inlets in blues and greens, structures in greys and browns, the outfall in green.
constexpr std::array<EntityClassSpec, 7> kEntityClasses = {{
    {"Curb Inlet", idoRectangle, 0xFFCC99, "ICON_SQUARE_BLUE"},
    {"Outfall", idoDiamond, 0x33CC33, "ICON_DIAMOND_GRAY"},
    {"Manhole", idoCircle, 0xC0C0C0, "ICON_CIRCLE_GRAY"},
    {"Endwall - Straight", idoRectangle, 0x6699CC, "ICON_SQUARE_BLACK"},
    {"Endwall - Sloped", idoOctagon, 0x6699CC, "ICON_OCTAGON_GRAY"},
    {"Ditch Inlet", idoRoundRect, 0x99CC99, "ICON_ROUNDRECT_GREEN"},
    {"Gutter Inlet", idoRoundRect, 0x80E6FF, "ICON_ROUNDRECT_BLUE"},
}};

struct PipeClassSpec {
  const char* name;
  std::int16_t thickness;  // line width grows with the diameter
};

constexpr std::array<PipeClassSpec, 12> kPipeClasses = {{
    {"12 Inch Pipe", 1}, {"15 Inch Pipe", 1}, {"18 Inch Pipe", 1}, {"24 Inch Pipe", 2},
    {"30 Inch Pipe", 2}, {"36 Inch Pipe", 2}, {"42 Inch Pipe", 3}, {"48 Inch Pipe", 3},
    {"54 Inch Pipe", 3}, {"60 Inch Pipe", 4}, {"66 Inch Pipe", 4}, {"72 Inch Pipe", 4},
}};

constexpr std::int32_t kPipeColor = 0x800000;  // dark blue

}  // namespace

void BuildDefaultPalette(DiagramModel& model) {
  model.entity_classes.Clear();
  model.relation_classes.Clear();
  model.rules.Clear();

  Settings& s = model.settings;
  s.DiagramTitle = "Storm Sewer Network";
  s.BackColor = kWhite;
  s.GridLineColor = 0xE0E0E0;
  s.GridWidth = 12;
  s.GridHeight = 12;
  s.ZoomValue = 100;
  s.DisplayImages = -1;
  model.fonts.Merge(ParseFontSpec(kLabelFont), model.host().ScreenDpiY());

  for (const auto& spec : kEntityClasses) {
    EntityClass c;
    c.ImageName = spec.image;
    Entity& t = c.Template;
    t = Entity(-1, kLabelFont);
    t.ClassName = spec.name;
    t.UserName = spec.name;
    t.Shape = spec.shape;
    t.Frame = idoFlat;
    t.Border = 1;
    t.BorderColor = kBlack;
    t.BackColor = spec.fill;
    t.FillBackColor = spec.fill;
    t.TextColor = kBlack;
    t.TextOrientation = 0;  // caption below the shape
    t.TextJustification = 1;
    t.Right = kNodeSize;
    t.Bottom = kNodeSize;
    t.ObjectFlags = kEntityDisplayCaption;
    model.entity_classes.Append(std::move(c));
  }

  for (const auto& spec : kPipeClasses) {
    RelationClass c;
    c.ImageName = "ICON_LINE_STRAIGHT";
    Relation& t = c.Template;
    t = Relation(-1, kLabelFont);
    t.ClassName = spec.name;
    t.UserName = spec.name;
    t.Thickness = spec.thickness;
    t.BackColor = kPipeColor;
    t.FillForeColor = kPipeColor;
    t.TextColor = kBlack;
    t.DestinationArrow = 1;  // flow direction
    t.Type = idoStraight;
    model.relation_classes.Append(std::move(c));
  }

  // A pipe may leave any class but the outfall, towards any class.
  for (const auto& spec : kEntityClasses) {
    if (std::string_view(spec.name) == "Outfall") continue;
    model.rules.Append(Rule{spec.name, kAnyClass, kAnyClass});
  }
  model.entity_classes.SetDefaultClass("Curb Inlet");
  model.relation_classes.SetDefaultClass("18 Inch Pipe");
}

}  // namespace palette
