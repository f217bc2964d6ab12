// Class lists, legacy image names and rules.
#include <gtest/gtest.h>

#include "bytes.h"
#include "palette/engine/diagram_model.h"
#include "palette/engine/records.h"

namespace palette {
namespace {

using test::Bytes;
using V = std::vector<std::uint8_t>;

EntityClass entity_class(const std::string& name, std::int32_t shape) {
  EntityClass c;
  c.Template.ClassName = name;
  c.Template.Shape = shape;
  c.ImageName = "ICON_CIRCLE_RED";
  return c;
}

V class_list(const DiagramModel& m, ClassKind kind) {
  MemoryFile f;
  WriteInt32(static_cast<std::int32_t>(kind == ClassKind::Entity ? m.entity_classes.size() : m.relation_classes.size()), f);
  WriteClassList(m, 410, f, kind);
  return f.take();
}

TEST(ClassList, AClassAlreadyPresentKeepsItsPropertiesWhateverTheFileSpelling) {
  DiagramModel file;
  file.entity_classes.Append(entity_class("MANHOLE", idoDiamond));
  file.entity_classes.Append(entity_class("Outfall", idoOctagon));
  const V bytes = class_list(file, ClassKind::Entity);

  DiagramModel m;
  m.entity_classes.Append(entity_class("Manhole", idoCircle));
  InputBuffer in(bytes);
  ASSERT_TRUE(ReadClassList(m, 410, in, ClassKind::Entity));
  EXPECT_EQ(in.remaining(), 0u);
  ASSERT_EQ(m.entity_classes.size(), 2u);
  EXPECT_EQ(m.entity_classes[0].Name(), "Manhole");
  EXPECT_EQ(m.entity_classes[0].Template.Shape, idoCircle);
  EXPECT_EQ(m.entity_classes[1].Name(), "Outfall");
  EXPECT_EQ(m.entity_classes.Find("outfall"), &m.entity_classes[1]);
}

TEST(ClassList, OldVersionsDefaultTheShowFlagAndTheImage) {
  struct Case {
    int version;
    bool has_image;
  };
  for (const Case& c : {Case{10, false}, Case{11, true}, Case{15, true}, Case{16, true}}) {
    Bytes x;
    x.i32(2);
    for (const char* name : {"Manhole", "Curb Inlet"}) {
      if (c.has_image) x.str("cs2");
      x.raw(test::entity_legacy(c.version, -1, "T", name).b);
    }
    DiagramModel m;
    InputBuffer in(x.b);
    ASSERT_TRUE(ReadClassList(m, c.version, in, ClassKind::Entity)) << c.version;
    EXPECT_EQ(in.remaining(), 0u);
    ASSERT_EQ(m.entity_classes.size(), 2u);
    for (const auto& cls : m.entity_classes) {
      EXPECT_EQ(cls->ShowFlag, 1);
      EXPECT_EQ(cls->ImageName, c.has_image ? "ICON_SQUARE_BLUE" : "") << c.version;
    }
    EXPECT_EQ(m.entity_classes[1].Name(), "Curb Inlet");
  }
}

TEST(ClassList, ShowFlagAndImageNameRoundTrip) {
  DiagramModel m;
  RelationClass pipe;
  pipe.Template.ClassName = "12 Inch Pipe";
  pipe.Template.Thickness = 2;
  pipe.ShowFlag = 0;
  pipe.ImageName = "c:\\pics\\pipe.bmp";
  m.relation_classes.Append(pipe);
  const V bytes = class_list(m, ClassKind::Relation);
  DiagramModel back;
  InputBuffer in(bytes);
  ASSERT_TRUE(ReadClassList(back, 410, in, ClassKind::Relation));
  ASSERT_EQ(back.relation_classes.size(), 1u);
  EXPECT_EQ(back.relation_classes[0].ShowFlag, 0);
  EXPECT_EQ(back.relation_classes[0].ImageName, "c:\\pics\\pipe.bmp");
  EXPECT_EQ(back.relation_classes[0].Template.Thickness, 2);
  EXPECT_EQ(class_list(back, ClassKind::Relation), bytes);
}

TEST(ClassList, LegacyImageNamesBecomeBuiltinBitmapNames) {
  struct Case {
    std::string stored, expected;
  };
  for (const Case& c : {Case{"Circle", "ICON_CIRCLE_GRAY"}, Case{"cc1", "ICON_CIRCLE_RED"},
                        Case{"ICON_ORTHO", "ICON_LINE_ORTHO"}, Case{"pvido", "PVIDO"},
                        Case{"circle.bmp", "circle.bmp"}, Case{"c:\\pics\\cc1", "c:\\pics\\cc1"}, Case{"", ""}}) {
    EXPECT_EQ(ModernImageName(c.stored), c.expected) << c.stored;
  }
}

TEST(ClassList, ButtonImagesResolveToBuiltinBitmapsOrFiles) {
  EXPECT_TRUE(ResolveClassImage("c:\\pics\\ICON_BUCKET.bmp").builtin);
  EXPECT_EQ(ResolveClassImage("c:\\pics\\ICON_BUCKET.bmp").name, "ICON_BUCKET");
  EXPECT_FALSE(ResolveClassImage("pics/pipe").builtin);
  EXPECT_EQ(ResolveClassImage("pics/pipe").name, "pics/pipe.bmp");
  EXPECT_EQ(ResolveClassImage("pics/pipe.png").name, "pics/pipe.png");
}

TEST(ClassList, DefaultClassIsNoneOrTheFirstClass) {
  ClassList<EntityClass> list;
  EXPECT_EQ(list.DefaultClass(), "None");
  list.Append(entity_class("Manhole", 0));
  EXPECT_EQ(list.DefaultClass(), "Manhole");
  list.SetDefaultClass("NONE");
  EXPECT_EQ(list.DefaultClass(), "Manhole");
  list.SetDefaultClass("Outfall");
  EXPECT_EQ(list.DefaultClass(), "Outfall");
  list.Clear();
  EXPECT_EQ(list.DefaultClass(), "None");
}

V rule_records(const std::vector<Rule>& rules) {
  Bytes x;
  x.i32(static_cast<std::int64_t>(rules.size()));
  for (const Rule& r : rules) {
    RuleList one;
    one.Append(r);
    MemoryFile f;
    WriteRuleList(one, 410, f);
    x.raw(f.bytes());
  }
  return x.b;
}

std::vector<Rule> read_rules(const V& bytes, RuleList list = {}) {
  InputBuffer in(bytes);
  EXPECT_TRUE(ReadRuleList(list, 410, in));
  EXPECT_EQ(in.remaining(), 0u);
  return std::vector<Rule>(list.begin(), list.end());
}

TEST(RuleList, RecordIsThreeFieldsOf101BytesAndAZero) {
  RuleList rules;
  rules.Append(Rule{"Manhole", "12 Inch Pipe", "Outfall"});
  MemoryFile f;
  WriteRuleList(rules, 410, f);
  const V& b = f.bytes();
  ASSERT_EQ(b.size(), 304u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "Manhole");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 101)), "12 Inch Pipe");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 202)), "Outfall");
  EXPECT_EQ(b[303], 0);
  EXPECT_EQ(b[100], 0);
}

TEST(RuleList, ARuleAlreadyCoveredIsDropped) {
  const Rule any_dest{"Manhole", "12 Inch Pipe", "<Any Class>"};
  const Rule exact{"Manhole", "12 Inch Pipe", "Outfall"};
  EXPECT_EQ(read_rules(rule_records({any_dest, exact})), (std::vector<Rule>{any_dest}));
  EXPECT_EQ(read_rules(rule_records({exact, any_dest})), (std::vector<Rule>{exact, any_dest}));
  const Rule all{"<Any Class>", "<Any Class>", "<Any Class>"};
  EXPECT_EQ(read_rules(rule_records({all, exact, any_dest, Rule{"a", "b", "c"}})), (std::vector<Rule>{all}));
  // Names compare ignoring case.
  EXPECT_EQ(read_rules(rule_records({exact, Rule{"MANHOLE", "12 inch pipe", "outfall"}})), (std::vector<Rule>{exact}));
}

TEST(RuleList, CoverageTriesTheEightKeys) {
  struct Case {
    Rule rule;
    bool covers;  // the triple (Manhole, 12 Inch Pipe, Outfall)
  };
  const std::string any = kAnyClass;
  const Case cases[] = {
      {{"Manhole", "12 Inch Pipe", "Outfall"}, true}, {{any, any, any}, true},
      {{"Manhole", "12 Inch Pipe", any}, true},       {{any, "12 Inch Pipe", "Outfall"}, true},
      {{"Manhole", any, "Outfall"}, true},            {{any, any, "Outfall"}, true},
      {{"Manhole", any, any}, true},                  {{any, "12 Inch Pipe", any}, true},
      {{"Curb Inlet", any, any}, false},              {{"Manhole", "15 Inch Pipe", any}, false},
  };
  for (const Case& c : cases) {
    RuleList list;
    list.Append(c.rule);
    EXPECT_EQ(list.Covers("Manhole", "12 Inch Pipe", "Outfall"), c.covers) << c.rule.Source << "/" << c.rule.Relation;
  }
}

TEST(RuleList, NamesAreCutTo99Characters) {
  const std::string long_name(120, 'n');
  const auto rules = read_rules(rule_records({Rule{long_name, "p", "d"}}));
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].Source, std::string(99, 'n'));
  EXPECT_EQ(rules[0].Relation, "p");
}

TEST(RuleList, AFieldWithoutItsZeroByteDoesNotRunIntoTheNext) {
  Bytes x;
  x.i32(1);
  V record(304, 'a');
  record[101] = 'R';
  record[102] = 0;
  record[202] = 'D';
  record[203] = 0;
  x.raw(record);
  const auto rules = read_rules(x.b);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].Source, std::string(99, 'a'));
  EXPECT_EQ(rules[0].Relation, "R");
  EXPECT_EQ(rules[0].Destination, "D");
}

TEST(RuleList, CountsOfZeroOrLessEndTheListAndHugeCountsFail) {
  for (const std::int64_t count : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-2147483648LL}}) {
    const V bytes = Bytes().i32(count).b;
    EXPECT_TRUE(read_rules(bytes).empty()) << count;
  }
  const V huge = Bytes().i32(2).zeros(304).b;
  RuleList list;
  InputBuffer in(huge);
  EXPECT_FALSE(ReadRuleList(list, 410, in));
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace palette
