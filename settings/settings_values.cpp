/*
 * Parses and formats the stored texts of settings values. Integers and booleans are read in
 * decimal or in two hex spellings, and colours by name, hex or decimal. It also holds the lookup
 * tables behind transparency, process priority and the default checksum action. All number parsing
 * goes through ParseDigits, which rejects an empty text, a stray character or a value above its
 * limit, so each reader gets either a whole value or the caller's default. The geometry helpers
 * scale by screen ppi relative to 96, using ties-to-even rounding.
 */
#include "settings/settings_values.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace ondrix {
namespace {

// Gives -1 for any non-hex character; ParseDigits also rejects digits at or above the base, so "a"
// fails in decimal.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Digits only, no sign; nothing on an empty text, a stray character or a
// value above `limit`.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0 || d >= base) return std::nullopt;
    value = value * unsigned(base) + unsigned(d);
    // The limit is checked after each digit, and every limit used here is at most 2^33-1, so
    // value*16+15 stays far inside 64 bits and cannot overflow.
    if (value > limit) return std::nullopt;
  }
  return value;
}

std::optional<std::uint32_t> ParseHexPattern(std::string_view digits) {
  // Only the value is limited, not the digit count, so leading zeros pass: "000000FF" gives 255.
  const auto v = ParseDigits(digits, 16, 0xFFFFFFFFu);
  if (!v) return std::nullopt;
  return std::uint32_t(*v);
}

// Decimal with an optional sign, as a 64-bit value limited to 33 bits, so the
// callers decide which 32-bit range they accept.
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // A limit of 2^33-1 lets both the magnitude of INT32_MIN (2147483648) and UINT32_MAX through;
  // ReadColor needs both.
  const auto v = ParseDigits(text, 10, 0x1FFFFFFFFull);
  if (!v) return std::nullopt;
  return negative ? -std::int64_t(*v) : std::int64_t(*v);
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// A system colour is 0xFF000000 plus its GetSysColor index, so System(15) is 0xFF00000F.
constexpr Color System(int index) { return 0xFF000000u + Color(index); }

const std::array<ColorName, kColorNameCount> kColorNames = {{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clNone", kClNone},
    {"clDefault", kClDefault},
    {"clScrollBar", System(0)},
    {"clBackground", System(1)},
    {"clActiveCaption", System(2)},
    {"clInactiveCaption", System(3)},
    {"clMenu", System(4)},
    {"clWindow", System(5)},
    {"clWindowFrame", System(6)},
    {"clMenuText", System(7)},
    {"clWindowText", System(8)},
    {"clCaptionText", System(9)},
    {"clActiveBorder", System(10)},
    {"clInactiveBorder", System(11)},
    {"clAppWorkSpace", System(12)},
    {"clHighlight", System(13)},
    {"clHighlightText", System(14)},
    {"clBtnFace", System(15)},
    {"clBtnShadow", System(16)},
    {"clGrayText", System(17)},
    {"clBtnText", System(18)},
    {"clInactiveCaptionText", System(19)},
    {"clBtnHighlight", System(20)},
    {"cl3DDkShadow", System(21)},
    {"cl3DLight", System(22)},
    {"clInfoText", System(23)},
    {"clInfoBk", System(24)},
    {"clHotLight", System(26)},
    {"clGradientActiveCaption", System(27)},
    {"clGradientInactiveCaption", System(28)},
    {"clMenuHighlight", System(29)},
    {"clMenuBar", System(30)},
}};

// The highest index GetSysColor numbers among the named system colours.
constexpr int kLastSystemColorIndex = 30;

// LevelItemForValue matches exact values only, so a hand-edited 230 has no item.
const std::array<TransparencyLevel, 10> kLevels = {{
    {255}, {225}, {200}, {175}, {150}, {125}, {100}, {75}, {50}, {25},
}};

// Real-time, high, above normal, normal, below normal, idle.
const std::array<PriorityItem, 6> kPriorities = {{{256}, {128}, {32768}, {32}, {16384}, {64}}};

DefaultActionItem TypeAction(ChecksumType type) { return {TypeInfo(type).display_name, type}; }

const std::array<DefaultActionItem, 13>& ActionTable() {
  using CT = ChecksumType;
  // A function-local static, built on the first call and shared after that.
  static const std::array<DefaultActionItem, 13> table = {{
      {kNoCalculateText, std::nullopt},
      {kAskText, std::nullopt},
      TypeAction(CT::MD4),
      TypeAction(CT::MD5),
      TypeAction(CT::SHA1),
      TypeAction(CT::SHA256),
      TypeAction(CT::SHA384),
      TypeAction(CT::SHA512),
      TypeAction(CT::RIPEMD128),
      TypeAction(CT::RIPEMD160),
      TypeAction(CT::HAVAL),
      TypeAction(CT::TIGER),
      TypeAction(CT::CRC32),
  }};
  return table;
}

}  // namespace

// ---- Booleans and integers ---------------------------------------------

std::optional<std::int32_t> ParseStoredInt(std::string_view text) {
  // "0x" needs at least one digit after it; "0x" alone falls through to ParseDecimal and fails on
  // the x. The int32 conversion is modular in C++20, so "0xFFFFFFFF" reads as -1.
  if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const auto v = ParseHexPattern(text.substr(2));
    if (!v) return std::nullopt;
    return std::int32_t(*v);
  }
  if (!text.empty() && text[0] == '$') {
    const auto v = ParseHexPattern(text.substr(1));
    if (!v) return std::nullopt;
    return std::int32_t(*v);
  }
  // A decimal text must fit int32, so "2147483648" is rejected while "$80000000" gives INT32_MIN.
  const auto v = ParseDecimal(text);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
      *v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return std::int32_t(*v);
}

// Any nonzero integer is true; "true" and other text that does not parse give default_value.
bool ReadBool(std::string_view text, bool default_value) {
  const auto v = ParseStoredInt(text);
  return v ? *v != 0 : default_value;
}

std::int32_t ReadInt(std::string_view text, std::int32_t default_value) {
  return ParseStoredInt(text).value_or(default_value);
}

std::string WriteBool(bool value) { return value ? "1" : "0"; }

std::string WriteInt(std::int64_t value) { return std::to_string(value); }

// ---- Colours -----------------------------------------------------------

const std::array<ColorName, kColorNameCount>& StandardColorNames() { return kColorNames; }

std::optional<Color> ColorFromName(std::string_view name) {
  for (const auto& row : kColorNames)
    if (EqualsIgnoringCase(row.name, name)) return row.value;
  return std::nullopt;
}

std::string_view NameOfColor(Color value) {
  for (const auto& row : kColorNames)
    if (row.value == value) return row.name;
  return {};
}

std::string ColorToText(Color value) {
  // Named values are written by name; any other value is written as $ and eight uppercase hex
  // digits, so 0x00123456 becomes "$00123456", nine characters plus the terminator in a buffer of
  // ten.
  const auto name = NameOfColor(value);
  if (!name.empty()) return std::string(name);
  char text[10];
  std::snprintf(text, sizeof text, "$%08X", unsigned(value));
  return text;
}

Color ReadColor(std::string_view text, Color default_value) {
  // The order is name, then $ hex, then decimal; "0x" is not accepted here. A negative decimal
  // wraps to its 32-bit pattern, so -16777211 becomes 0xFF000005, which IsSystemColor treats as
  // system colour 5.
  if (const auto named = ColorFromName(text)) return *named;
  if (!text.empty() && text[0] == '$') return ParseHexPattern(text.substr(1)).value_or(default_value);
  // Decimal: a signed 32-bit value (as a negative number spells a system
  // colour) or an unsigned one.
  const auto v = ParseDecimal(text);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
      *v > std::numeric_limits<std::uint32_t>::max())
    return default_value;
  return Color(std::uint32_t(*v));
}

bool IsSystemColor(Color value) { return (value & 0xFF000000u) == 0xFF000000u; }

// Only the low byte is the index; bits 8 to 23 of a system colour are ignored.
int SystemColorIndex(Color value) { return int(value & 0xFFu); }

std::uint32_t ResolveColor(Color value, int fallback_index,
                           const std::function<std::uint32_t(int)>& system_color) {
  if (value == kClNone || value == kClDefault) return system_color(fallback_index);
  if (IsSystemColor(value)) {
    const int index = SystemColorIndex(value);
    // An index above the named range, such as 0xFF000040 (index 64), is painted as the fallback
    // system colour instead of being passed to GetSysColor.
    return system_color(index <= kLastSystemColorIndex ? index : fallback_index);
  }
  // A plain colour keeps its low 24 bits, the COLORREF's blue, green and red bytes, so any other
  // top byte is dropped.
  return value & 0x00FFFFFFu;
}

// ---- Screen DPI and geometry -------------------------------------------

std::int64_t RoundTiesToEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  auto result = std::int64_t(floor);
  // Ties round to even: 2.5 gives 2, 3.5 gives 4, and -0.5 gives 0, because floor is -1, which is
  // odd, and is then raised.
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return result;
}

double DpiScaleFor(int ppi) { return ppi == 96 ? 1.0 : ppi / 96.0; }

int NormalMinWidthFor(int ppi) {
  if (ppi == 96) return kNormalWidthAt96;
  // At 96 ppi the constant is returned without the extra 10 that every other ppi receives after
  // scaling and rounding.
  return int(RoundTiesToEven(kNormalWidthAt96 * DpiScaleFor(ppi))) + 10;
}

// The scale is rounded before it is multiplied, so 120 ppi (1.25) gives 36, and both 144 ppi (1.5,
// a tie rounded up to 2) and 168 ppi (1.75) give 72.
int TopBarMaxHeightFor(int ppi) { return 36 * int(RoundTiesToEven(DpiScaleFor(ppi))); }

int CentredOrigin(int work_area_extent, int window_extent) {
  // A window wider than the work area gives a zero or negative origin: (1000-1001)/2 is 0 and
  // (1000-1003)/2 is -1.
  return (work_area_extent - window_extent) / 2;  // C++ division truncates toward zero
}

// ---- Transparency ------------------------------------------------------

const std::array<TransparencyLevel, 10>& TransparencyLevels() { return kLevels; }

// Keeps only the low byte, so 256 gives 0, 300 gives 44 and -1 gives 255.
std::uint8_t AlphaFromStored(int value) { return std::uint8_t(unsigned(value) & 0xFFu); }

const TransparencyLevel* LevelItemForValue(int value) {
  for (const auto& level : kLevels)
    if (level.value == value) return &level;
  return nullptr;
}

Opacity OpacityFor(int value, bool apply_to_mini_only, bool mini_mode) {
  // kOpaqueValue, or a mini-only setting outside mini mode, means no layering at all, whatever the
  // value.
  if (value == kOpaqueValue || (apply_to_mini_only && !mini_mode)) return {false, 255};
  // Alpha 0 would leave an invisible window that takes no clicks; only a
  // hand-edited value (0, 256, ...) gets here, and it is drawn opaque.
  if (AlphaFromStored(value) == 0) return {false, 255};
  return {true, AlphaFromStored(value)};
}

int TransparencyValueToStore(const IsValueTicked& ticked, int value_in_use) {
  int value = value_in_use;
  // The table lists off first and 90% ... 10% after it; the writer walks 10%
  // upwards and ends with off.
  for (auto it = kLevels.rbegin(); it != kLevels.rend(); ++it)
    if (ticked(it->value)) value = it->value;
  return value;
}

// ---- Process priority --------------------------------------------------

const std::array<PriorityItem, 6>& PriorityItems() { return kPriorities; }

const PriorityItem* PriorityItemForValue(int value) {
  for (const auto& row : kPriorities)
    if (row.value == value) return &row;
  return nullptr;
}

int PriorityValueToStore(const IsValueTicked& ticked) {
  int value = kNormalPriorityValue;
  for (const auto& row : kPriorities)
    if (ticked(row.value)) value = row.value;
  return value;
}

// ---- Default action ----------------------------------------------------

const std::array<DefaultActionItem, 13>& DefaultActionItems() { return ActionTable(); }

const DefaultActionItem* DefaultActionItemFor(std::string_view stored_text) {
  const auto& table = ActionTable();
  // An empty stored text maps to the first row, kNoCalculateText; an unknown text gives nullptr.
  if (stored_text.empty()) return &table[0];
  for (const auto& row : table)
    if (row.stored_text == stored_text) return &row;
  return nullptr;
}

std::string_view DefaultActionTextToStore(const IsTextTicked& ticked) {
  const auto& table = ActionTable();
  std::string_view text;
  // kAskText outranks any ticked checksum type, which outranks kNoCalculateText. Among types, the
  // last ticked in table order wins, and nothing ticked gives an empty view.
  if (ticked(table[0].stored_text)) text = table[0].stored_text;
  for (std::size_t i = 2; i < table.size(); ++i)
    if (ticked(table[i].stored_text)) text = table[i].stored_text;
  if (ticked(table[1].stored_text)) text = table[1].stored_text;
  return text;
}

}  // namespace ondrix
