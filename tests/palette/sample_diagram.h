// A small diagram that uses every kind of record content: the default palette, entities with a table,
// list items, a contained set and a caption, relations with mid-points, a text entity, and a relation
// without a source entity. Shared by the tests, the benchmark and the fuzz seeds.
#pragma once

#include "palette/engine/default_palette.h"
#include "palette/engine/diagram_model.h"

namespace palette::sample {

inline void BuildSampleDiagram(DiagramModel& m) {
  BuildDefaultPalette(m);
  m.settings.ExtentRight = 800;
  m.settings.ExtentBottom = 600;

  Entity& mh1 = m.AddEntity("Manhole");
  mh1.UserName = "MH-1";
  mh1.Text = "MH-1\rRim 102.50";
  mh1.Left = 100;
  mh1.Top = 100;
  mh1.Right = 124;
  mh1.Bottom = 124;
  mh1.Table.emplace();
  mh1.Table->Resize(3, 2);
  mh1.Table->Cell(0, 0) = Variant::String("Invert");
  mh1.Table->Cell(1, 0) = Variant::Double(98.25);
  mh1.Table->Cell(2, 0) = Variant::Null();
  mh1.Table->Cell(0, 1) = Variant::Int16(-7);
  mh1.Table->Cell(1, 1) = Variant::Int32(123456);
  mh1.Table->Cell(2, 1) = Variant::Single(0.013f);
  mh1.Table->GridLines = 0;
  mh1.Table->TextJustification = 2;

  Entity& ci2 = m.AddEntity("Curb Inlet");
  ci2.UserName = "CI-2";
  ci2.Text = "CI-2";
  ci2.Left = 300;
  ci2.Top = 100;
  ci2.Right = 324;
  ci2.Bottom = 124;
  ci2.Graphic = "ICON_SQUARE_BLUE";

  Entity& list = m.AddEntity("Gutter Inlet");
  list.UserName = "LIST-3";
  list.Shape = idoListShape;
  list.ListItems = {"first", "", "third \xc3\xa9"};  // e acute: a character of the 8-bit code page
  list.Left = 100;
  list.Top = 300;
  list.Right = 160;
  list.Bottom = 360;

  Entity& box = m.AddEntity("Ditch Inlet");
  box.UserName = "BOX-4";
  box.Container = 1;
  box.ContainedIds = std::vector<std::int32_t>{ci2.ObjectID, list.ObjectID};
  box.Left = 80;
  box.Top = 80;
  box.Right = 400;
  box.Bottom = 400;

  Entity& out = m.AddEntity("Outfall");
  out.UserName = "OUT";
  out.Text = "OUT\rTW 95.00";
  out.Left = 500;
  out.Top = 100;
  out.Right = 524;
  out.Bottom = 124;

  Entity& caption = m.AddEntity("");
  caption.UserName = "CAPTION-6";
  caption.ObjectFlags = kEntityIsCaption;
  caption.Text = "MH-1\r18 in";
  caption.Left = 190;
  caption.Top = 80;
  caption.Right = 230;
  caption.Bottom = 100;

  Relation& r1 = m.AddRelation("18 Inch Pipe", &mh1, &ci2);
  r1.UserName = "MH-1";
  r1.Text = "MH-1\r18 in";
  r1.SourcePoint = {124, 112};
  r1.DestinationPoint = {300, 112};
  r1.MidPoints = {{200, 112}, {250, 90}};
  r1.TextEntity = &caption;
  r1.SourceRelativePosition = 5;
  r1.DestinationRelativePosition = 4;

  Relation& r2 = m.AddRelation("24 Inch Pipe", &ci2, &out);
  r2.UserName = "CI-2";
  r2.Type = idoCurve;
  r2.SourcePoint = {324, 112};
  r2.DestinationPoint = {500, 112};

  Relation& r3 = m.AddRelation("12 Inch Pipe", &list, &mh1);
  r3.UserName = "LIST-3";
  r3.SourceListIndex = 2;
  r3.DrawStyle = 1;

  // A relation without a source entity: written after the others, and counted.
  Relation& orphan = m.AddRelation("15 Inch Pipe", nullptr, &out);
  orphan.UserName = "ORPHAN";
}

}  // namespace palette::sample
