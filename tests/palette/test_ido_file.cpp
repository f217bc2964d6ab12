// Whole palette and diagram files: reading, writing, resets, events, safety of saves, damaged files
// and round trips.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bytes.h"
#include "palette/engine/codepage.h"
#include "palette/engine/diagram_model.h"
#include "palette/engine/records.h"
#include "palette/engine/versions.h"
#include "recording_host.h"
#include "sample_diagram.h"

namespace palette {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::RecordingHost;
using V = std::vector<std::uint8_t>;

class IdoFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pz_ido_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    start_dir_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(start_dir_);
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static V load(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return V((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  static void store(const std::string& p, const V& bytes) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::size_t files_in_dir() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }

  fs::path dir_, start_dir_;
  RecordingHost host_;
};

V sample_bytes(FileMode mode) {
  DiagramModel m;
  sample::BuildSampleDiagram(m);
  return m.WriteIdoBytes(mode);
}

TEST_F(IdoFile, EmptyPaletteStartsWithMarkerNoPasswordAndVersion410) {
  DiagramModel m;
  ASSERT_EQ(m.PaletteSaveFile(path("empty.plt")), 1);
  const V bytes = load(path("empty.plt"));
  ASSERT_GE(bytes.size(), 15u);
  EXPECT_EQ(V(bytes.begin(), bytes.begin() + 15),
            (V{0x49, 0x44, 0x4F, 0x50, 0x57, 0x44, 0x00, 0, 0, 0, 0, 0x9A, 0x01, 0x00, 0x00}));
  // After the settings block: no entities, no relations, no classes, no rules.
  EXPECT_EQ(V(bytes.end() - 20, bytes.end()), V(20, 0));
  EXPECT_EQ(m.FileName, path("empty.plt"));
}

TEST_F(IdoFile, PasswordBytesAreScrambledAndReadBack) {
  DiagramModel m;
  m.Password = "a\xc3\xa9";  // 'a' and e acute (byte E9, sign-extended)
  const V bytes = m.WriteIdoBytes(FileMode::Palette);
  const V expected = Bytes().i32(2).i32(0x61 ^ kPasswordScramble).i32(static_cast<std::int32_t>(0xFFFFFFE9u) ^ kPasswordScramble).b;
  EXPECT_EQ(V(bytes.begin() + 7, bytes.begin() + 19), expected);
  EXPECT_EQ(bytes[17], 0xFF);  // upper 16 bits all ones for a byte of 128 or more
  EXPECT_EQ(bytes[18], 0xFF);

  int asked = 0;
  DiagramModel same;
  same.Password = m.Password;
  same.events.PasswordRequired = [&](const std::string&, std::string&) { ++asked; };
  EXPECT_EQ(same.ReadIdoBytes(FileMode::Palette, bytes, "p"), 1);
  EXPECT_EQ(asked, 0);

  struct Case {
    std::string offered;
    std::int32_t result;
  };
  for (const Case& c : {Case{"a\xc3\xa9", 1}, Case{"A\xc3\xa9", 0}, Case{"", 0}}) {
    DiagramModel other;
    std::string asked_path;
    other.events.PasswordRequired = [&](const std::string& p, std::string& password) {
      asked_path = p;
      password = c.offered;
    };
    EXPECT_EQ(other.ReadIdoBytes(FileMode::Palette, bytes, "the.plt"), c.result) << c.offered;
    EXPECT_EQ(asked_path, "the.plt");
    EXPECT_EQ(other.Password, "");  // the control's password does not change
  }
}

TEST_F(IdoFile, ANegativePasswordCountIsAnEmptyPasswordComparedLikeAnyOther) {
  V bytes = sample_bytes(FileMode::Palette);   // count 0 at bytes 7..10: no password
  {
    DiagramModel open;
    open.Password = "pw";
    open.events.PasswordRequired = [](const std::string&, std::string&) { FAIL() << "a zero count has no password"; };
    EXPECT_EQ(open.ReadIdoBytes(FileMode::Palette, bytes, "zero.plt"), 1);
  }
  const V minus_one = Bytes().i32(-1).b;
  std::copy(minus_one.begin(), minus_one.end(), bytes.begin() + 7);
  struct Case {
    std::string control, offered;
    int asked;
    std::int32_t result;
  };
  // The file's password is empty: a control with another password asks, and only an empty answer
  // opens it; a control with no password opens it without asking.
  for (const Case& c : {Case{"pw", "pw", 1, 0}, Case{"pw", "", 1, 1}, Case{"", "x", 0, 1}}) {
    DiagramModel m;
    m.Password = c.control;
    int asked = 0;
    m.events.PasswordRequired = [&](const std::string&, std::string& password) {
      ++asked;
      password = c.offered;
    };
    EXPECT_EQ(m.ReadIdoBytes(FileMode::Palette, bytes, "minus.plt"), c.result) << c.control << "/" << c.offered;
    EXPECT_EQ(asked, c.asked) << c.control << "/" << c.offered;
  }
}

// Read in palette mode, the file's classes and rules join the control's (a class already present
// keeps its own); read as a diagram they replace them.
TEST_F(IdoFile, APaletteMergesItsClassesAndRulesADiagramReplacesThem) {
  DiagramModel file;
  EntityClass manhole;
  manhole.Template.ClassName = "MANHOLE";
  file.entity_classes.Append(manhole);
  EntityClass outfall;
  outfall.Template.ClassName = "OUTFALL";
  file.entity_classes.Append(outfall);
  RelationClass pipe;
  pipe.Template.ClassName = "PIPE";
  file.relation_classes.Append(pipe);
  file.rules.Append({"MANHOLE", "PIPE", "OUTFALL"});

  auto reader = [](DiagramModel& m) {
    EntityClass inlet;
    inlet.Template.ClassName = "INLET";
    m.entity_classes.Append(inlet);
    EntityClass own;
    own.Template.ClassName = "Manhole";
    own.ImageName = "MINE";
    m.entity_classes.Append(own);
    RelationClass ditch;
    ditch.Template.ClassName = "DITCH";
    m.relation_classes.Append(ditch);
    m.rules.Append({"INLET", "DITCH", "Manhole"});
  };
  auto names = [](const auto& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(list[i].Name());
    return out;
  };

  DiagramModel merged;
  reader(merged);
  ASSERT_EQ(merged.ReadIdoBytes(FileMode::Palette, file.WriteIdoBytes(FileMode::Palette), "p.plt"), 1);
  EXPECT_EQ(names(merged.entity_classes), (std::vector<std::string>{"INLET", "Manhole", "OUTFALL"}));
  EXPECT_EQ(merged.entity_classes[1].ImageName, "MINE");
  EXPECT_EQ(names(merged.relation_classes), (std::vector<std::string>{"DITCH", "PIPE"}));
  EXPECT_EQ(merged.rules.size(), 2u);

  DiagramModel replaced;
  reader(replaced);
  ASSERT_EQ(replaced.ReadIdoBytes(FileMode::Diagram, file.WriteIdoBytes(FileMode::Diagram), "d.ido"), 1);
  EXPECT_EQ(names(replaced.entity_classes), (std::vector<std::string>{"MANHOLE", "OUTFALL"}));
  EXPECT_EQ(names(replaced.relation_classes), (std::vector<std::string>{"PIPE"}));
  EXPECT_EQ(replaced.rules.size(), 1u);
}

TEST_F(IdoFile, VerifyMarkerSkipsThePasswordBlock) {
  V bytes = sample_bytes(FileMode::Palette);
  bytes.erase(bytes.begin() + 7, bytes.begin() + 11);
  const char marker[7] = {'V', 'e', 'r', 'i', 'f', 'y', '\0'};
  std::copy(marker, marker + 7, bytes.begin());
  DiagramModel m;
  m.Password = "whatever";
  m.events.PasswordRequired = [](const std::string&, std::string&) { FAIL() << "no password is compared"; };
  EXPECT_EQ(m.ReadIdoBytes(FileMode::Palette, bytes, "v"), 1);
  EXPECT_EQ(m.entity_classes.size(), 7u);
}

TEST_F(IdoFile, MarkersOtherThanTheTwoAreNotOfThisFormat) {
  for (const V& bytes : {V{}, V{'I', 'D', 'O'}, V{'I', 'D', 'O', 'P', 'W', 'D', 'X', 0, 0, 0, 0},
                         V{'i', 'd', 'o', 'p', 'w', 'd', 0, 0, 0, 0, 0}, V(64, 0)}) {
    DiagramModel m(&host_);
    EXPECT_EQ(m.ReadIdoBytes(FileMode::Diagram, bytes, "x"), -4);
  }
  EXPECT_TRUE(host_.messages.empty());
  store(path("text.plt"), V{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
  DiagramModel m;
  EXPECT_EQ(m.PaletteReadFile(path("text.plt")), -4);
  EXPECT_FALSE(Succeeded(-4));
  EXPECT_EQ(m.PaletteReadFile(path("text.plt")), -4);  // the file was closed and unlocked
}

TEST_F(IdoFile, RefusedVersionShowsBothMessagesEmptiesTheDiagramAndRestoresTheDirectory) {
  V bytes = sample_bytes(FileMode::Diagram);
  const V v12 = Bytes().i32(12).b;
  std::copy(v12.begin(), v12.end(), bytes.begin() + 11);
  fs::create_directories(dir_ / "sub");
  store(path("sub/v12.ido"), bytes);

  DiagramModel m(&host_);
  sample::BuildSampleDiagram(m);
  ASSERT_GT(m.EntityCount(true), 0);
  const fs::path before = fs::current_path();
  EXPECT_EQ(m.ReadIdoFile(FileMode::Diagram, path("sub/v12.ido")), -5);
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(m.EntityCount(true), 0);
  EXPECT_EQ(m.RelationCount(), 0);
  ASSERT_EQ(host_.messages.size(), 2u);
  EXPECT_EQ(host_.messages[0].text, "Unable to read file.  Version Unrecognized.");
  EXPECT_EQ(host_.messages[0].caption, "IDO");
  EXPECT_EQ(host_.messages[1].text, "This version of the IDO file is not recognized.");
  EXPECT_EQ(host_.messages[1].caption, "Error");
  EXPECT_EQ(host_.messages[1].icon, MessageIcon::Exclamation);
  EXPECT_EQ(m.FileName, "");
}

TEST_F(IdoFile, Version4AppliesItsSettingsThenIsRefused) {
  Bytes x = test::file_start(4);
  // The version-4 block is rows 29 to 38; put zoom 150 in row 34.
  const std::size_t zoom_at = 15 + 5 * 2;
  x.b[zoom_at] = 150;
  x.b[zoom_at + 1] = 0;
  DiagramModel m(&host_);
  EXPECT_EQ(m.ReadIdoBytes(FileMode::Palette, x.b, "v4"), -5);
  EXPECT_EQ(m.settings.ZoomValue, 150);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text, "This version of the IDO file is not recognized.");
}

TEST_F(IdoFile, PaletteModeTakesSettingsAndClassesButLeavesTheDiagram) {
  DiagramModel source;
  sample::BuildSampleDiagram(source);
  source.settings.ZoomValue = 175;
  source.settings.DiagramTitle = "From the file";
  const V diagram_file = source.WriteIdoBytes(FileMode::Diagram);

  DiagramModel m;
  Entity& mine = m.AddEntity("");
  mine.UserName = "MINE";
  const std::int32_t highest = m.highest_object_id;
  int palette_loaded = 0, diagram_loaded = 0;
  m.events.PaletteLoaded = [&](const std::string&) { ++palette_loaded; };
  m.events.DiagramLoaded = [&](const std::string&) { ++diagram_loaded; };
  m.events.BeforeDiagramReset = [](std::int32_t&) { FAIL() << "a palette read does not reset the diagram"; };
  EXPECT_EQ(m.ReadIdoBytes(FileMode::Palette, diagram_file, "d.ido"), 1);
  EXPECT_EQ(m.EntityCount(true), 1);
  EXPECT_EQ(m.entities[0]->UserName, "MINE");
  EXPECT_EQ(m.RelationCount(), 0);
  EXPECT_EQ(m.highest_object_id, highest);
  EXPECT_TRUE(mine.Outgoing.empty());
  EXPECT_EQ(m.settings.ZoomValue, 175);
  EXPECT_EQ(m.settings.DiagramTitle, "From the file");
  EXPECT_EQ(m.entity_classes.size(), 7u);
  EXPECT_EQ(m.relation_classes.size(), 12u);
  EXPECT_EQ(m.rules.size(), 6u);
  EXPECT_EQ(palette_loaded, 1);
  EXPECT_EQ(diagram_loaded, 0);
  EXPECT_EQ(m.FileName, "d.ido");
  EXPECT_FALSE(m.Modified);
}

TEST_F(IdoFile, ResetThenReadOfAMissingFileLeavesAnEmptyPalette) {
  DiagramModel m;
  sample::BuildSampleDiagram(m);
  std::vector<std::string> raised;
  m.events.BeforePaletteReset = [&](std::int32_t&) { raised.push_back("BeforePaletteReset"); };
  m.events.PaletteReset = [&] { raised.push_back("PaletteReset"); };
  m.events.BeforePaletteLoaded = [&](const std::string&, std::int32_t&) { raised.push_back("BeforePaletteLoaded"); };
  m.events.PaletteLoaded = [&](const std::string&) { raised.push_back("PaletteLoaded"); };
  EXPECT_EQ(m.ResetPaletteContents(), 1);
  EXPECT_FALSE(Succeeded(m.PaletteReadFile(path("missing.plt"))));
  EXPECT_EQ(m.PaletteReadFile(""), 0);
  EXPECT_EQ(raised, (std::vector<std::string>{"BeforePaletteReset", "PaletteReset"}));
  EXPECT_TRUE(m.entity_classes.empty());
  EXPECT_TRUE(m.relation_classes.empty());
  EXPECT_EQ(m.rules.size(), 0u);
  EXPECT_EQ(m.entity_classes.DefaultClass(), "None");
  EXPECT_EQ(m.EntityCount(true), 6);  // the diagram is untouched
}

TEST_F(IdoFile, CancelledResetsChangeNothing) {
  DiagramModel m(&host_);
  sample::BuildSampleDiagram(m);
  m.events.BeforePaletteReset = [](std::int32_t& status) { status = 5; };
  m.events.BeforeDiagramReset = [&](std::int32_t&) { m.CancelAction(); };
  EXPECT_EQ(m.ResetPaletteContents(), 0);
  EXPECT_EQ(m.ResetDiagramContents(), 0);
  EXPECT_EQ(m.entity_classes.size(), 7u);
  EXPECT_EQ(m.EntityCount(true), 6);
  m.events.BeforeDiagramReset = nullptr;
  host_.property_page_open = true;
  EXPECT_EQ(m.ResetDiagramContents(), 0);
  host_.property_page_open = false;
  int modified = 0;
  m.events.Modified = [&] { ++modified; };
  EXPECT_EQ(m.ResetDiagramContents(), 1);
  EXPECT_EQ(m.EntityCount(true), 0);
  EXPECT_EQ(m.highest_object_id, 0);
  EXPECT_TRUE(m.Modified);
  EXPECT_EQ(modified, 1);
}

TEST_F(IdoFile, CancelledDiagramResetMakesTheReadAddToTheDiagram) {
  const V bytes = sample_bytes(FileMode::Diagram);
  DiagramModel m;
  Entity& old = m.AddEntity("");
  old.UserName = "OLD";
  m.events.BeforeDiagramReset = [](std::int32_t& status) { status = 1; };
  EXPECT_EQ(m.ReadIdoBytes(FileMode::Diagram, bytes, "d"), 1);
  EXPECT_EQ(m.EntityCount(true), 7);
  EXPECT_EQ(m.entities[0]->UserName, "OLD");
}

TEST_F(IdoFile, CancelledLoadChangesNothing) {
  const V bytes = sample_bytes(FileMode::Diagram);
  DiagramModel m;
  m.events.BeforeDiagramLoaded = [](const std::string&, std::int32_t& status) { status = -1; };
  EXPECT_EQ(m.ReadIdoBytes(FileMode::Diagram, bytes, "d"), 0);
  EXPECT_EQ(m.EntityCount(true), 0);
  EXPECT_TRUE(m.entity_classes.empty());
  EXPECT_EQ(m.FileName, "");
}

TEST_F(IdoFile, DiagramModeReplacesTheListsAndResolvesRelations) {
  const V bytes = sample_bytes(FileMode::Diagram);
  DiagramModel m;
  EntityClass extra;
  extra.Template.ClassName = "Extra";
  m.entity_classes.Append(extra);
  int loaded = 0;
  m.events.DiagramLoaded = [&](const std::string& p) {
    EXPECT_EQ(p, "d.ido");
    ++loaded;
  };
  ASSERT_EQ(m.ReadIdoBytes(FileMode::Diagram, bytes, "d.ido"), 1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(m.entity_classes.Find("Extra"), nullptr);
  EXPECT_EQ(m.entity_classes.size(), 7u);
  ASSERT_EQ(m.EntityCount(true), 6);
  EXPECT_EQ(m.EntityCount(false), 5);  // one entity is a relation's caption
  ASSERT_EQ(m.RelationCount(), 4);
  EXPECT_EQ(m.highest_object_id, 10);
  const Entity& mh1 = *m.entities[0];
  EXPECT_EQ(mh1.UserName, "MH-1");
  // Relations come back grouped by source entity: MH-1's, CI-2's, LIST-3's, then the one without a source.
  EXPECT_EQ(m.relations[0]->UserName, "MH-1");
  EXPECT_EQ(m.relations[0]->SourceEntity, &mh1);
  EXPECT_EQ(m.relations[0]->TextEntity, m.entities[5].get());
  EXPECT_EQ(m.relations[3]->UserName, "ORPHAN");
  EXPECT_EQ(m.relations[3]->SourceEntity, nullptr);
  EXPECT_EQ(m.relations[3]->DestinationEntity, m.entities[4].get());
  EXPECT_EQ(mh1.Outgoing.size(), 1u);
  EXPECT_EQ(mh1.Incoming.size(), 1u);
  EXPECT_EQ(m.entities[4]->Incoming.size(), 2u);
  // Caption placement: centre (210, 90) against the line (124, 112) to (300, 112).
  EXPECT_EQ(m.relations[0]->CaptionPosition, 49);
  EXPECT_EQ(m.relations[0]->CaptionDistance, -22);
  EXPECT_EQ(m.relations[1]->CaptionPosition, 30);  // no caption entity: the defaults
  EXPECT_EQ(m.scroll_area, (Rect{0, 0, 524 + 12, 400 + 12}));
}

TEST_F(IdoFile, ReadingRecordsInBothModesLeavesOneLinkPerRelation) {
  const V bytes = sample_bytes(FileMode::Diagram);
  DiagramModel m;
  ASSERT_EQ(m.ReadIdoBytes(FileMode::Diagram, bytes, "d"), 1);
  ASSERT_EQ(m.ReadIdoBytes(FileMode::Palette, bytes, "d"), 1);
  std::size_t links = 0;
  for (const auto& e : m.entities) links += e->Outgoing.size() + e->Incoming.size();
  EXPECT_EQ(links, 7u);  // three relations with two ends, one with a destination only
}

TEST_F(IdoFile, EmptyCaptionEntitiesAreDroppedAndNotSavedAgain) {
  DiagramModel source;
  sample::BuildSampleDiagram(source);
  source.entities[5]->Text.clear();
  const V bytes = source.WriteIdoBytes(FileMode::Diagram);
  DiagramModel m;
  ASSERT_EQ(m.ReadIdoBytes(FileMode::Diagram, bytes, "d"), 1);
  EXPECT_EQ(m.EntityCount(true), 5);
  EXPECT_EQ(m.relations[0]->TextEntity, nullptr);
  const V again = m.WriteIdoBytes(FileMode::Diagram);
  DiagramModel n;
  ASSERT_EQ(n.ReadIdoBytes(FileMode::Diagram, again, "d"), 1);
  EXPECT_EQ(n.EntityCount(true), 5);
}

TEST_F(IdoFile, DuplicateNamesInADiagramAreReportedAndRenamed) {
  DiagramModel source;
  Entity& a = source.AddEntity("");
  a.UserName = "MH-1";
  Entity& b = source.AddEntity("");
  b.UserName = "MH-1";
  Entity& c = source.AddEntity("");
  c.UserName = "mh-1";
  c.UserID = a.UserID;
  Relation& r1 = source.AddRelation("", &a, &b);
  r1.UserName = "P";
  Relation& r2 = source.AddRelation("", &b, &c);
  r2.UserName = "P";
  const V bytes = source.WriteIdoBytes(FileMode::Diagram);

  DiagramModel m(&host_);
  ASSERT_EQ(m.ReadIdoBytes(FileMode::Diagram, bytes, "d"), 1);
  ASSERT_EQ(host_.messages.size(), 3u);
  EXPECT_EQ(host_.messages[0].text, "Duplicate Entity Symbol Found: 2, MH-1.  Renaming.");
  EXPECT_EQ(host_.messages[0].caption, "Diagram");
  EXPECT_EQ(host_.messages[1].text, "Duplicate Entity Symbol Found: 1, mh-1.  Renaming.");
  EXPECT_EQ(m.entities[1]->UserName, "MH-1 Renamed");
  EXPECT_EQ(m.entities[1]->UserID, 2);
  EXPECT_EQ(m.entities[2]->UserName, "mh-1 Renamed(2)");
  EXPECT_EQ(m.entities[2]->UserID, 3);  // 1 and 2 are taken
  EXPECT_EQ(m.relations[1]->UserName, "P Renamed");

  DiagramModel quiet(&host_);
  quiet.name_checking = false;
  host_.messages.clear();
  ASSERT_EQ(quiet.ReadIdoBytes(FileMode::Diagram, bytes, "d"), 1);
  EXPECT_EQ(host_.messages.size(), 3u);  // still reported
  EXPECT_EQ(quiet.entities[1]->UserName, "MH-1");
}

TEST_F(IdoFile, SavingInPaletteModeWritesNoEntitiesOrRelations) {
  DiagramModel m;
  sample::BuildSampleDiagram(m);
  const V bytes = m.WriteIdoBytes(FileMode::Palette);
  DiagramModel back;
  ASSERT_EQ(back.ReadIdoBytes(FileMode::Diagram, bytes, "p"), 1);
  EXPECT_EQ(back.EntityCount(true), 0);
  EXPECT_EQ(back.RelationCount(), 0);
  EXPECT_EQ(back.entity_classes.size(), 7u);
}

TEST_F(IdoFile, FileNameFollowsReadsAndSavesAndAnEmptyPathMeansFileName) {
  DiagramModel m;
  sample::BuildSampleDiagram(m);
  EXPECT_EQ(m.WriteIdoFile(FileMode::Diagram), 0);  // no path and no FileName
  EXPECT_EQ(files_in_dir(), 0u);
  std::vector<std::string> saved;
  m.events.BeforeDiagramSaved = [&](const std::string& p, std::int32_t&) { saved.push_back("before:" + p); };
  m.events.DiagramSaved = [&](const std::string& p) { saved.push_back("after:" + p); };
  ASSERT_EQ(m.WriteIdoFile(FileMode::Diagram, path("a.ido")), 1);
  EXPECT_EQ(m.FileName, path("a.ido"));
  ASSERT_EQ(m.WriteIdoFile(FileMode::Diagram), 1);  // to FileName; the events get the empty argument
  EXPECT_EQ(saved, (std::vector<std::string>{"before:" + path("a.ido"), "after:" + path("a.ido"), "before:", "after:"}));
  EXPECT_EQ(files_in_dir(), 1u);
  DiagramModel r;
  ASSERT_EQ(r.ReadIdoFile(FileMode::Palette, path("a.ido")), 1);
  EXPECT_EQ(r.FileName, path("a.ido"));
  EXPECT_FALSE(m.Modified);
}

TEST_F(IdoFile, ReadingMakesTheFilesFolderCurrentAndRestoresIt) {
  fs::create_directories(dir_ / "pictures");
  store(path("pictures/node.bmp"), V{'B', 'M', 0, 0});
  DiagramModel source;
  Entity& e = source.AddEntity("");
  e.Graphic = "node.bmp";  // a picture beside the diagram file, named without a folder
  const V bytes = source.WriteIdoBytes(FileMode::Diagram);
  store(path("pictures/d.ido"), bytes);

  DiagramModel m;  // the default host loads picture files by their first bytes
  fs::path during;
  m.events.DiagramLoaded = [&](const std::string&) { during = fs::current_path(); };
  const fs::path before = fs::current_path();
  ASSERT_EQ(m.ReadIdoFile(FileMode::Diagram, path("pictures/d.ido")), 1);
  EXPECT_EQ(fs::canonical(during), fs::canonical(dir_ / "pictures"));
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(m.entities[0]->Graphic, "node.bmp");
  // Read from elsewhere, the same name resolves to nothing.
  DiagramModel n;
  ASSERT_EQ(n.ReadIdoBytes(FileMode::Diagram, bytes, "d.ido"), 1);
  EXPECT_EQ(n.entities[0]->Graphic, "");
}

TEST_F(IdoFile, CancelledSaveLeavesTheExistingFileAsItWas) {
  const V original{'o', 'l', 'd'};
  store(path("keep.plt"), original);
  DiagramModel m;
  m.events.BeforePaletteSaved = [](const std::string&, std::int32_t& status) { status = 1; };
  EXPECT_EQ(m.PaletteSaveFile(path("keep.plt")), 0);
  EXPECT_EQ(load(path("keep.plt")), original);
  EXPECT_EQ(files_in_dir(), 1u);  // no temporary file left
  EXPECT_EQ(m.FileName, "");
}

TEST_F(IdoFile, FailedSaveLeavesTheExistingFileAsItWas) {
  const V original(100, 'x');
  store(path("keep.ido"), original);
  DiagramModel m(&host_);
  sample::BuildSampleDiagram(m);
  // Files may not grow beyond 1,000 bytes while the save runs: the write fails with EFBIG.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::int32_t result = m.WriteIdoFile(FileMode::Diagram, path("keep.ido"));
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(load(path("keep.ido")), original);
  EXPECT_EQ(files_in_dir(), 1u);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].text.find("The existing file is unchanged"), std::string::npos);
  EXPECT_EQ(m.FileName, "");
}

// A save removes what a killed save left beside its file, but not another running program's file.
TEST_F(IdoFile, SaveRemovesTheTemporaryFilesOfKilledSaves) {
  const pid_t gone = fork();   // a process id that no longer runs
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string killed = path(".net.ido." + std::to_string(gone) + ".31.tmp");
  const std::string running = path(".net.ido." + std::to_string(getppid()) + ".32.tmp");
  const std::string other = path(".other.ido." + std::to_string(gone) + ".33.tmp");
  for (const std::string& p : {killed, running, other}) store(p, V(10, 'h'));
  DiagramModel m;
  sample::BuildSampleDiagram(m);
  ASSERT_EQ(m.WriteIdoFile(FileMode::Diagram, path("net.ido")), 1);
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(files_in_dir(), 3u);
}

TEST_F(IdoFile, AFileInUseElsewhereIsNeitherReadNorReplaced) {
  DiagramModel m;
  sample::BuildSampleDiagram(m);
  ASSERT_EQ(m.WriteIdoFile(FileMode::Diagram, path("busy.ido")), 1);
  const V before = load(path("busy.ido"));
  const int fd = ::open(path("busy.ido").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  DiagramModel r;
  EXPECT_EQ(r.ReadIdoFile(FileMode::Diagram, path("busy.ido")), 0);
  m.settings.ZoomValue = 33;
  EXPECT_EQ(m.WriteIdoFile(FileMode::Diagram, path("busy.ido")), 0);
  ::close(fd);
  EXPECT_EQ(load(path("busy.ido")), before);
  EXPECT_EQ(r.ReadIdoFile(FileMode::Diagram, path("busy.ido")), 1);
  EXPECT_EQ(m.WriteIdoFile(FileMode::Palette, path(".")), 0);  // a folder is not a file
}

TEST_F(IdoFile, ReadersShareAFileAndASaveWaitsForThemAll) {
  DiagramModel m;
  sample::BuildSampleDiagram(m);
  ASSERT_EQ(m.WriteIdoFile(FileMode::Diagram, path("shared.ido")), 1);
  const V before = load(path("shared.ido"));
  // Another program reading the file holds a shared lock on it.
  const int fd = ::open(path("shared.ido").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
  DiagramModel r1;
  DiagramModel r2;
  EXPECT_EQ(r1.ReadIdoFile(FileMode::Diagram, path("shared.ido")), 1);
  EXPECT_EQ(r2.ReadIdoFile(FileMode::Diagram, path("shared.ido")), 1);
  EXPECT_EQ(r1.entities.size(), m.entities.size());
  // The reads released their locks: the other reader can still upgrade to an exclusive one.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
  // A save does not replace the file while it is being read.
  m.settings.ZoomValue = 33;
  EXPECT_EQ(m.WriteIdoFile(FileMode::Diagram, path("shared.ido")), 0);
  EXPECT_EQ(load(path("shared.ido")), before);
  ::close(fd);
  EXPECT_EQ(m.WriteIdoFile(FileMode::Diagram, path("shared.ido")), 1);
  EXPECT_NE(load(path("shared.ido")), before);
}

TEST_F(IdoFile, AFileCutShortAtAnyByteEndsWithAnErrorAndAMessage) {
  // The sample diagram with one class of each kind and one rule, so that every section is short.
  DiagramModel source;
  sample::BuildSampleDiagram(source);
  EntityClass manhole = *source.entity_classes.Find("Manhole");
  RelationClass pipe = *source.relation_classes.Find("18 Inch Pipe");
  source.entity_classes.Clear();
  source.relation_classes.Clear();
  source.rules.Clear();
  source.entity_classes.Append(manhole);
  source.relation_classes.Append(pipe);
  source.rules.Append(Rule{"Manhole", "<Any Class>", "<Any Class>"});
  const V bytes = source.WriteIdoBytes(FileMode::Diagram);
  for (const FileMode mode : {FileMode::Diagram, FileMode::Palette}) {
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      const std::span<const std::uint8_t> part(bytes.data(), n);
      RecordingHost host;
      DiagramModel m(&host);
      const std::int32_t result = m.ReadIdoBytes(mode, part, "cut");
      if (n < 7) {
        ASSERT_EQ(result, -4) << n;
        continue;
      }
      ASSERT_EQ(result, -6) << n;
      ASSERT_EQ(host.messages.size(), 1u) << n;
      ASSERT_EQ(host.messages[0].caption, "Error");
      ASSERT_NE(host.messages[0].text.find("at byte "), std::string::npos) << host.messages[0].text;
      ASSERT_EQ(m.LastError(), host.messages[0].text);
      ASSERT_EQ(m.FileName, "");
      for (const auto& r : m.relations) {  // what was kept is linked to entities of the diagram
        if (r->SourceEntity) {
          ASSERT_FALSE(r->SourceEntity->Outgoing.empty());
        }
      }
    }
  }
  DiagramModel m;
  EXPECT_EQ(m.ReadIdoBytes(FileMode::Diagram, bytes, "whole"), 1);
}

TEST_F(IdoFile, ADamagedFileOnDiskRestoresTheDirectoryAndKeepsFileName) {
  V bytes = sample_bytes(FileMode::Diagram);
  bytes.resize(bytes.size() / 2);
  fs::create_directories(dir_ / "sub");
  store(path("sub/half.ido"), bytes);
  DiagramModel m(&host_);
  m.FileName = "before.ido";
  const fs::path before = fs::current_path();
  EXPECT_EQ(m.ReadIdoFile(FileMode::Diagram, path("sub/half.ido")), -6);
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(m.FileName, "before.ido");
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text.rfind("Unable to read file.  The file is damaged or incomplete (", 0), 0u);
}

TEST_F(IdoFile, HugeCountsAreRefusedBeforeAnythingIsMade) {
  Bytes x = test::file_start(410);
  x.i32(0x7FFFFFFF);
  x.zeros(64);
  DiagramModel m(&host_);
  EXPECT_EQ(m.ReadIdoBytes(FileMode::Diagram, x.b, "huge"), -6);
  EXPECT_EQ(m.EntityCount(true), 0);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].text.find("entity count"), std::string::npos) << host_.messages[0].text;

  Bytes password;
  password.raw(V{'I', 'D', 'O', 'P', 'W', 'D', 0}).i32(0x40000000).i32(1);
  EXPECT_EQ(m.ReadIdoBytes(FileMode::Palette, password.b, "pw"), -6);
  Bytes negative = test::file_start(410);
  negative.i32(-5).i32(-5).i32(-1).i32(-1).i32(-1);  // counts of zero or less: nothing to read
  EXPECT_EQ(m.ReadIdoBytes(FileMode::Diagram, negative.b, "neg"), 1);
}

TEST_F(IdoFile, LegacyVersion16FileIsReadAndConverted) {
  Bytes x = test::file_start(16);
  x.i32(2);
  x.raw(test::entity_legacy(16, 1, "MH-1", "Manhole").b);
  x.raw(test::entity_legacy(16, 2, "OUT", "Outfall").b);
  x.i32(1);
  // Relation: legacy ends, Thickness, text id, common block, legacy mid-points, arrows, stored type 1.
  x.pt(34, 32).pt(100, 32).i16(2).i32(0);
  test::common_legacy(x, 16, 0, "MH-1", 1, 3, "P-1", 3, "18 Inch Pipe", 0, 0, 0, 0, "Arial", 10, 0, 0, 0, 0, 0);
  x.pt(60, 32).pt(60, 80).i16(1).i16(0).i16(1).i32(1).i32(2);
  x.i32(1).str("cc1").raw(test::entity_legacy(16, -1, "T", "Manhole").b);  // entity classes
  x.i32(0);                                                                // relation classes
  x.i32(1).raw(V(304, 0));                                                 // one rule of empty names
  DiagramModel m(&host_);
  ASSERT_EQ(m.ReadIdoBytes(FileMode::Diagram, x.b, "old.ido"), 1) << m.LastError();
  ASSERT_EQ(m.EntityCount(true), 2);
  EXPECT_EQ(m.entities[0]->FontSpec, "Arial, bold, italic, 12");
  ASSERT_EQ(m.RelationCount(), 1);
  const Relation& r = *m.relations[0];
  EXPECT_EQ(r.SourceEntity, m.entities[0].get());
  EXPECT_EQ(r.DestinationEntity, m.entities[1].get());
  EXPECT_EQ(r.Type, ido90Degree);                         // stored 1
  EXPECT_EQ(r.MidPoints, (std::vector<Point>{{60, 56}}));  // two mid-points made one
  EXPECT_EQ(r.SourcePoint, (Point{34, 32}));
  ASSERT_EQ(m.entity_classes.size(), 1u);
  EXPECT_EQ(m.entity_classes[0].ImageName, "ICON_CIRCLE_RED");
  EXPECT_EQ(m.rules.size(), 1u);
  // Written again it is a version-410 file that reads back the same.
  const V current = m.WriteIdoBytes(FileMode::Diagram);
  DiagramModel n;
  ASSERT_EQ(n.ReadIdoBytes(FileMode::Diagram, current, "new.ido"), 1);
  EXPECT_EQ(n.WriteIdoBytes(FileMode::Diagram), current);
}

TEST_F(IdoFile, PalettesRoundTripToTheSameBytes) {
  DiagramModel m;
  sample::BuildSampleDiagram(m);
  m.Password = "pw";
  m.settings.TrackHandles = 2;
  m.settings.Graphic = "ICON_BUCKET";
  m.settings.HideInvisibleEntities = 1;
  m.tools_palette_window = ToolsPaletteWindow{0, 2};
  ASSERT_EQ(m.PaletteSaveFile(path("a.plt")), 1);
  const V first = load(path("a.plt"));
  DiagramModel back;
  back.Password = "pw";
  back.tools_palette_window = ToolsPaletteWindow{};
  ASSERT_EQ(back.PaletteReadFile(path("a.plt")), 1);
  ASSERT_EQ(back.PaletteSaveFile(path("b.plt")), 1);
  EXPECT_EQ(load(path("b.plt")), first);
}

TEST_F(IdoFile, DiagramsRoundTripToTheSameBytes) {
  DiagramModel m;
  sample::BuildSampleDiagram(m);
  const V first = m.WriteIdoBytes(FileMode::Diagram);
  DiagramModel second;
  ASSERT_EQ(second.ReadIdoBytes(FileMode::Diagram, first, "a"), 1);
  const V again = second.WriteIdoBytes(FileMode::Diagram);
  // The one difference the format makes: a contained set reads back in reverse order.
  EXPECT_EQ(*second.entities[3]->ContainedIds, (std::vector<std::int32_t>{3, 2}));
  EXPECT_NE(again, first);
  DiagramModel third;
  ASSERT_EQ(third.ReadIdoBytes(FileMode::Diagram, again, "b"), 1);
  EXPECT_EQ(third.WriteIdoBytes(FileMode::Diagram), first);

  // Without containers one round trip gives the same bytes; the model keeps every field.
  DiagramModel plain;
  sample::BuildSampleDiagram(plain);
  plain.entities[3]->ContainedIds->pop_back();
  const V bytes = plain.WriteIdoBytes(FileMode::Diagram);
  DiagramModel read;
  ASSERT_EQ(read.ReadIdoBytes(FileMode::Diagram, bytes, "c"), 1);
  EXPECT_EQ(read.WriteIdoBytes(FileMode::Diagram), bytes);
  EXPECT_EQ(read.entities[0]->Table->Cell(2, 1), Variant::Single(0.013f));
  EXPECT_EQ(read.entities[2]->ListItems, (std::vector<std::string>{"first", "", "third \xc3\xa9"}));
  EXPECT_EQ(read.relations[0]->MidPoints, (std::vector<Point>{{200, 112}, {250, 90}}));
  EXPECT_EQ(read.relations[2]->SourceListIndex, 2);
}

TEST_F(IdoFile, CharactersOutsideTheCodePageAreReplaced) {
  DiagramModel m;
  Entity& e = m.AddEntity("");
  e.Text = "MH \xe2\x86\x92 1";  // an arrow: not in the 8-bit code page
  const V bytes = m.WriteIdoBytes(FileMode::Diagram);
  DiagramModel back;
  ASSERT_EQ(back.ReadIdoBytes(FileMode::Diagram, bytes, "d"), 1);
  EXPECT_EQ(back.entities[0]->Text, "MH ? 1");
}

TEST_F(IdoFile, EditingKeepsLinksConsistent) {
  DiagramModel m;
  sample::BuildSampleDiagram(m);
  Entity* ci2 = m.entities[1].get();
  m.DeleteEntity(ci2);
  EXPECT_EQ(m.EntityCount(true), 5);
  EXPECT_EQ(m.RelationCount(), 2);  // the two pipes at CI-2 went with it
  for (const auto& r : m.relations) {
    EXPECT_NE(r->SourceEntity, ci2);
    EXPECT_NE(r->DestinationEntity, ci2);
  }
  EXPECT_TRUE(m.entities[0]->Outgoing.empty());
  Entity& fresh = m.AddEntity("Manhole");
  EXPECT_EQ(fresh.ObjectID, 11);
  EXPECT_EQ(fresh.UserName, "Manhole_11");
  EXPECT_EQ(fresh.Shape, idoCircle);
  EXPECT_EQ(m.FindEntity(11), &fresh);
}

}  // namespace
}  // namespace palette
