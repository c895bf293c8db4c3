// Value encodings of the settings file and the rules that turn stored values
// into window state.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "settings/settings_values.h"

namespace ondrix {
namespace {

// ReadInt accepts a signed decimal, 0x or 0X hex, and $ hex. Anything else, spaces around the
// digits and overflow included, returns the caller's default.
TEST(SettingsValues, IntegersReadDecimalAndBothHexSpellingsElseTheDefault) {
  // 777 is the result of no valid case here, so any fallback shows.
  constexpr std::int32_t kDefault = 777;
  const struct {
    const char* text;
    std::int32_t expected;
  } cases[] = {
      {"0", 0},
      {"415", 415},
      {"-5", -5},
      {"+12", 12},
      {"007", 7},
      {"0x1F", 31},
      {"0X1f", 31},
      {"$FF", 255},
      {"$ff", 255},
      {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},  // hex spells a 32-bit pattern
      {"0x80000000", INT32_MIN},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      // Not integers: the default.
      {"", kDefault},
      {"0x", kDefault},  // too short to be hex, and not decimal either
      {"$", kDefault},
      {"0xG1", kDefault},
      {"$-1", kDefault},
      {"-0x1F", kDefault},
      {"-", kDefault},
      {"12a", kDefault},
      {" 12", kDefault},
      {"12 ", kDefault},
      {"1.0", kDefault},
      {"true", kDefault},
      // Out of range: the default, never a wrapped value.
      {"2147483648", kDefault},
      {"-2147483649", kDefault},
      {"99999999999999999999", kDefault},
      {"$100000000", kDefault},
      {"0x1FFFFFFFF", kDefault},
  };
  // Hex is read as a 32-bit pattern: "$FFFFFFFF" gives -1 and "0x80000000" gives INT32_MIN. The
  // decimal 2147483648 is out of range. A sign before hex ("-0x1F", "$-1") is refused. The text is
  // quoted in the message so empty or space cases are visible.
  for (const auto& c : cases) EXPECT_EQ(ReadInt(c.text, kDefault), c.expected) << '"' << c.text << '"';
}

// A boolean is an integer under the same rules, true when non-zero. Text that is no integer
// ("true", "yes", "", "0x") returns the default, so "true" with a default of false reads false.
TEST(SettingsValues, BooleansAreIntegersWithNonZeroTrue) {
  const struct {
    const char* text;
    bool default_value;
    bool expected;
  } cases[] = {
      {"1", false, true},   {"0", true, false},     {"2", false, true},
      {"-1", false, true},  {"0x0", true, false},   {"$1", false, true},
      {"true", false, false}, {"true", true, true}, {"false", true, true},
      {"", true, true},     {"yes", false, false},  {"0x", true, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadBool(c.text, c.default_value), c.expected)
        << '"' << c.text << "\" default " << c.default_value;
  // Writing gives "1" or "0" and plain decimal. INT32_MIN must survive a write and read, because
  // its negation overflows a 32-bit int.
  EXPECT_EQ(WriteBool(true), "1");
  EXPECT_EQ(WriteBool(false), "0");
  EXPECT_EQ(WriteInt(-5), "-5");
  EXPECT_EQ(WriteInt(32768), "32768");
  EXPECT_EQ(ReadInt(WriteInt(INT32_MIN), 0), INT32_MIN);
}

// Every name and every value occurs once in the table. ColorToText prefers the name, so name,
// value and text round-trip without loss.
TEST(SettingsValues, ColourNamesAreUniqueAndRoundTrip) {
  const auto& names = StandardColorNames();
  std::set<std::string> seen_names;
  std::set<Color> seen_values;
  for (const auto& row : names) {
    EXPECT_TRUE(seen_names.insert(std::string(row.name)).second) << row.name;
    EXPECT_TRUE(seen_values.insert(row.value).second) << row.name;
    EXPECT_EQ(ColorToText(row.value), row.name);
    EXPECT_EQ(ReadColor(ColorToText(row.value), 0x00123456), row.value) << row.name;
  }
  // There are 52 named colours.
  EXPECT_EQ(names.size(), 52u);
}

// Reading accepts a "cl" name in any case, "$" hex up to 32 bits, and decimal, signed or unsigned,
// within 32 bits. A "0x" prefix and a name without "cl" are refused. Writing uses the name when
// there is one, else "$" with eight uppercase hex digits.
TEST(SettingsValues, ColoursWriteNamesOrDollarHexAndReadLeniently) {
  const Color kDefault = 0x00ABCDEF;
  const struct {
    const char* text;
    Color expected;
  } reads[] = {
      {"clbtnface", 0xFF00000F},
      {"CLWINDOW", 0xFF000005},
      {"clWindowText", 0xFF000008},
      {"ClReD", 0x000000FF},
      {"clMenuBar", 0xFF00001E},
      {"clHotLight", 0xFF00001A},
      {"clNone", 0x1FFFFFFF},
      {"cldefault", 0x20000000},
      {"$00C08040", 0x00C08040},
      {"$00c08040", 0x00C08040},
      {"$FF00000F", 0xFF00000F},
      {"12632256", 0x00C0C0C0},
      {"-16777201", 0xFF00000F},  // a system colour spelled as a signed number
      {"4278190095", 0xFF00000F},
      // Not colours: the default.
      {"", kDefault},
      {"$", kDefault},
      {"clRedd", kDefault},
      {"red", kDefault},
      {"$1FFFFFFFF", kDefault},
      {"8589934592", kDefault},
      {"-2147483649", kDefault},
      {"$00C0 8040", kDefault},
      {"0x00C08040", kDefault},  // colours know "$" only
  };
  // "-16777201" as a signed 32-bit number and "4278190095" as an unsigned one are the same
  // pattern, 0xFF00000F, which is clBtnFace.
  for (const auto& c : reads) EXPECT_EQ(ReadColor(c.text, kDefault), c.expected) << '"' << c.text << '"';

  const struct {
    Color value;
    const char* text;
  } writes[] = {
      {0x000000FF, "clRed"},
      {0x00C08040, "$00C08040"},
      {0x00000001, "$00000001"},
      {0xFF00000F, "clBtnFace"},
      {0xFF000019, "$FF000019"},  // index 25 has no name
      {0xFFFFFFFF, "$FFFFFFFF"},
      {0x1FFFFFFF, "clNone"},
  };
  // 0xFF000019 has no standard name, so it is written as "$FF000019", like any unnamed value.
  for (const auto& c : writes) EXPECT_EQ(ColorToText(c.value), c.text);
}

// 0xFF00000F is a system colour of index 15. An RGB value, clNone and clDefault are not system
// colours.
TEST(SettingsValues, SystemColoursResolveThroughTheSystemTable) {
  EXPECT_TRUE(IsSystemColor(0xFF00000F));
  EXPECT_EQ(SystemColorIndex(0xFF00000F), 15);
  EXPECT_FALSE(IsSystemColor(0x00C08040));
  EXPECT_FALSE(IsSystemColor(kClNone));
  EXPECT_FALSE(IsSystemColor(kClDefault));

  // The fake system table returns 0x00100000 plus the index, so each result shows which index was
  // looked up.
  const auto system = [](int index) { return std::uint32_t(0x00100000 + index); };
  const int kWindowIndex = 5;
  // A system colour resolves through the table by its index and plain RGB stays as it is. clNone,
  // clDefault and an index with no entry use the fallback index passed in, here 5.
  EXPECT_EQ(ResolveColor(0xFF00000F, kWindowIndex, system), 0x0010000Fu);
  EXPECT_EQ(ResolveColor(0x00C08040, kWindowIndex, system), 0x00C08040u);
  EXPECT_EQ(ResolveColor(kClNone, kWindowIndex, system), 0x00100005u);
  EXPECT_EQ(ResolveColor(kClDefault, kWindowIndex, system), 0x00100005u);
  EXPECT_EQ(ResolveColor(0xFF0000C8, kWindowIndex, system), 0x00100005u);  // no such index
}

// Halves go to the even neighbour for both signs: 622.5 gives 622, 623.5 gives 624, and -2.5 gives
// -2.
TEST(SettingsValues, DpiSizesRoundHalvesToEven) {
  EXPECT_EQ(RoundTiesToEven(518.75), 519);
  EXPECT_EQ(RoundTiesToEven(622.5), 622);
  EXPECT_EQ(RoundTiesToEven(623.5), 624);
  EXPECT_EQ(RoundTiesToEven(1.5), 2);
  EXPECT_EQ(RoundTiesToEven(1.25), 1);
  EXPECT_EQ(RoundTiesToEven(2.5), 2);
  EXPECT_EQ(RoundTiesToEven(-2.5), -2);
  EXPECT_EQ(RoundTiesToEven(-1.5), -2);

  const struct {
    int ppi;
    double scale;
    int width, panel1;
  } cases[] = {
      {96, 1.0, 415, 36},
      {120, 1.25, 529, 36},
      {144, 1.5, 632, 72},
      {192, 2.0, 840, 72},
      {72, 0.75, 321, 36},
  };
  // The scale is ppi/96 in every case: 120 gives 1.25 and 72 gives 0.75. The width and top-bar
  // height are checked as whole pixels per ppi.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(DpiScaleFor(c.ppi), c.scale) << c.ppi;
    EXPECT_EQ(NormalMinWidthFor(c.ppi), c.width) << c.ppi;
    EXPECT_EQ(TopBarMaxHeightFor(c.ppi), c.panel1) << c.ppi;
  }

  // The origin is (screen - window) / 2, truncated toward zero. So (1000-415)/2 = 292.5 gives 292,
  // and (400-415)/2 = -7.5 gives -7: a window wider than the screen starts left of zero.
  EXPECT_EQ(CentredOrigin(1920, 415), 752);
  EXPECT_EQ(CentredOrigin(1000, 415), 292);  // 292.5 truncated
  EXPECT_EQ(CentredOrigin(400, 415), -7);    // -7.5 truncated toward zero
  EXPECT_EQ(CentredOrigin(0, 0), 0);
}

TEST(SettingsValues, TransparencyLevelsAndTheOpacityRule) {
  // Off, 90% ... 10%.
  const int levels[] = {255, 225, 200, 175, 150, 125, 100, 75, 50, 25};
  // Index 0 is "off" (255), and the rest run from 90% down to 10%.
  ASSERT_EQ(TransparencyLevels().size(), std::size(levels));
  for (std::size_t i = 0; i < std::size(levels); ++i) {
    EXPECT_EQ(TransparencyLevels()[i].value, levels[i]);
    EXPECT_EQ(LevelItemForValue(levels[i]), &TransparencyLevels()[i]);
  }
  // Only exact values have an item. 128, 0 and 381 (125+256) match none, even though 381 reads as
  // an alpha of 125.
  EXPECT_EQ(LevelItemForValue(128), nullptr);
  EXPECT_EQ(LevelItemForValue(0), nullptr);
  EXPECT_EQ(LevelItemForValue(125 + 256), nullptr);

  // The stored value keeps only its low byte as alpha: 381 gives 125, and -1 gives 255.
  EXPECT_EQ(AlphaFromStored(128), 128);
  EXPECT_EQ(AlphaFromStored(125 + 256), 125);
  EXPECT_EQ(AlphaFromStored(-1), 255);

  const struct {
    int value;
    bool mini_only, mini_mode;
    Opacity expected;
  } rules[] = {
      {255, false, false, {false, 255}},
      {255, false, true, {false, 255}},
      {255, true, true, {false, 255}},
      {125, false, false, {true, 125}},
      {125, false, true, {true, 125}},
      {125, true, false, {false, 255}},  // normal layout shown: opaque
      {125, true, true, {true, 125}},
      {128, false, false, {true, 128}},  // no level item, still applied
      {125 + 256, false, false, {true, 125}},
      {511, false, false, {true, 255}},
      // An alpha of 0 would hide the window for good: drawn opaque instead.
      {0, false, false, {false, 255}},
      {256, false, true, {false, 255}},
      {-256, true, true, {false, 255}},
  };
  // A stored 255 is never applied. With mini_only set, transparency applies only while in mini
  // mode. Otherwise the low byte is applied, so 511 is applied at 255, unlike 255 itself. A low
  // byte of 0, from 0, 256 or -256, is drawn opaque.
  for (const auto& r : rules)
    EXPECT_EQ(OpacityFor(r.value, r.mini_only, r.mini_mode), r.expected)
        << r.value << ' ' << r.mini_only << ' ' << r.mini_mode;
}

// Items are checked in their writing order and the last ticked one wins. With nothing ticked,
// transparency keeps the value passed in, priority stores 32 and the default action stores "".
TEST(SettingsValues, RadioGroupsStoreTheLastTickedItemOfTheirWritingOrder) {
  // The choices ticked, named by the value each stands for.
  const auto only = [](std::set<int> ticked) {
    return [ticked](int value) { return ticked.count(value) > 0; };
  };
  const auto only_texts = [](std::set<std::string> ticked) {
    return [ticked](std::string_view text) { return ticked.count(std::string(text)) > 0; };
  };
  EXPECT_EQ(TransparencyValueToStore(only({125}), 255), 125);
  EXPECT_EQ(TransparencyValueToStore(only({255}), 125), 255);
  // With 25 and 225 ticked the result is 225, so the writing order is not the order of
  // TransparencyLevels. The same goes for 225 and 255.
  EXPECT_EQ(TransparencyValueToStore(only({25, 225}), 0), 225);
  EXPECT_EQ(TransparencyValueToStore(only({225, 255}), 0), 255);
  EXPECT_EQ(TransparencyValueToStore(only({}), 128), 128);
  // No level stands for 128, so nothing counts as ticked and the value passed in, 255, is stored.
  EXPECT_EQ(TransparencyValueToStore(only({128}), 255), 255);  // no level stands for 128

  // Real-time, high, above normal, normal, below normal, idle.
  const int priorities[] = {256, 128, 32768, 32, 16384, 64};
  ASSERT_EQ(PriorityItems().size(), std::size(priorities));
  for (std::size_t i = 0; i < std::size(priorities); ++i) {
    EXPECT_EQ(PriorityItems()[i].value, priorities[i]);
    EXPECT_EQ(PriorityValueToStore(only({priorities[i]})), priorities[i]);
    EXPECT_EQ(PriorityItemForValue(priorities[i]), &PriorityItems()[i]);
  }
  EXPECT_EQ(PriorityItemForValue(99), nullptr);
  // With nothing ticked, 32 is stored, the normal item.
  EXPECT_EQ(PriorityValueToStore(only({})), 32);
  EXPECT_EQ(PriorityValueToStore(only({128, 64})), 64);
  EXPECT_EQ(PriorityValueToStore(only({256, 32})), 32);

  EXPECT_EQ(DefaultActionTextToStore(only_texts({"SHA-256"})), "SHA-256");
  EXPECT_EQ(DefaultActionTextToStore(only_texts({"HAVAL 256,5"})), "HAVAL 256,5");
  EXPECT_EQ(DefaultActionTextToStore(only_texts({"nocalculate"})), "nocalculate");
  EXPECT_EQ(DefaultActionTextToStore(only_texts({"ask"})), "ask");
  // With ask and CRC32 both ticked, "ask" wins, so here too the writing order differs from the
  // menu order.
  EXPECT_EQ(DefaultActionTextToStore(only_texts({"ask", "CRC32"})), "ask");
  EXPECT_EQ(DefaultActionTextToStore(only_texts({"nocalculate", "MD4"})), "MD4");
  EXPECT_EQ(DefaultActionTextToStore(only_texts({})), "");
}

// DefaultActionItemFor matches the stored text exactly and with case. Empty text maps to item 0,
// the same as "nocalculate". Other cases, trailing spaces and the menu's caption all miss.
TEST(SettingsValues, DefaultActionTextsMapToTheirItemsExactly) {
  const struct {
    const char* text;
    int action;  // the index in menu order; -1: no action
  } cases[] = {
      {"", 0},
      {"nocalculate", 0},
      {"ask", 1},
      {"MD4", 2},
      {"MD5", 3},
      {"SHA1", 4},
      {"SHA-256", 5},
      {"SHA-384", 6},
      {"SHA-512", 7},
      {"RIPEMD-128", 8},
      {"RIPEMD-160", 9},
      {"HAVAL 256,5", 10},
      {"TIGER 192", 11},
      {"CRC32", 12},
      {"md5", -1},
      {"Ask", -1},
      {"NoCalculate", -1},
      {"HAVAL 256", -1},  // the menu's caption, not the stored text
      {"MD5 ", -1},
      {"sha256", -1},
  };
  for (const auto& c : cases) {
    const auto* row = DefaultActionItemFor(c.text);
    if (c.action < 0) {
      EXPECT_EQ(row, nullptr) << '"' << c.text << '"';
      continue;
    }
    EXPECT_EQ(row, &DefaultActionItems()[std::size_t(c.action)]) << '"' << c.text << '"';
  }
  // Every item's stored text leads back to the item.
  for (const auto& row : DefaultActionItems()) EXPECT_EQ(DefaultActionItemFor(row.stored_text), &row);
  EXPECT_EQ(DefaultActionItemFor("TIGER 192")->type, ChecksumType::TIGER);
  // The ask item carries no checksum type.
  EXPECT_EQ(DefaultActionItemFor("ask")->type, std::nullopt);
}

}  // namespace
}  // namespace ondrix
