/*
 * Turns a key's stored text into its typed value. Each reader first checks the key table's type
 * and, for the table-default readers, that the default is a text. It then parses default_text as
 * the fallback and parses the stored text against that fallback. An absent key, or a stored text
 * that does not parse, yields the fallback; strings are the exception and are taken verbatim.
 */
#include "settings/setting_reads.h"

#include <stdexcept>

namespace ondrix {
namespace {

// Throws instead of misreading, so reading a Boolean key through IntSetting is caught as a
// programming error.
const SettingKeyInfo& Expect(SettingKey key, SettingType type) {
  const auto& info = KeyInfo(key);
  if (info.type != type)
    throw std::logic_error("settings key " + std::string(info.name) + " read as the wrong type");
  return info;
}

const SettingKeyInfo& ExpectTextDefault(SettingKey key, SettingType type) {
  const auto& info = Expect(key, type);
  if (info.default_kind != DefaultKind::Text)
    throw std::logic_error("settings key " + std::string(info.name) + " needs a computed default");
  return info;
}

}  // namespace

bool BoolSetting(SettingKey key, const StoredText& stored) {
  const auto& info = ExpectTextDefault(key, SettingType::Boolean);
  const bool fallback = ReadBool(info.default_text, false);
  return stored ? ReadBool(*stored, fallback) : fallback;
}

std::int32_t IntSetting(SettingKey key, const StoredText& stored) {
  const auto& info = ExpectTextDefault(key, SettingType::Integer);
  const std::int32_t fallback = ReadInt(info.default_text, 0);
  return stored ? ReadInt(*stored, fallback) : fallback;
}

// Only the type is checked, so Width, Left, Top and UpdateCount, whose default_kind is not Text,
// can be read here with a fallback the caller computes.
std::int32_t IntSetting(SettingKey key, const StoredText& stored, std::int32_t computed_default) {
  Expect(key, SettingType::Integer);
  return stored ? ReadInt(*stored, computed_default) : computed_default;
}

std::string StringSetting(SettingKey key, const StoredText& stored) {
  const auto& info = ExpectTextDefault(key, SettingType::String);
  return stored ? *stored : std::string(info.default_text);
}

Color ColorSetting(SettingKey key, const StoredText& stored) {
  const auto& info = ExpectTextDefault(key, SettingType::Colour);
  const Color fallback = ReadColor(info.default_text, kClDefault);
  return stored ? ReadColor(*stored, fallback) : fallback;
}

Date DateSetting(SettingKey key, const StoredText& stored) {
  const auto& info = ExpectTextDefault(key, SettingType::Date);
  // value() throws std::bad_optional_access when the table's default date does not parse, so every
  // Date row needs a valid default_text.
  const Date fallback = ReadDate(info.default_text).value();
  if (!stored) return fallback;
  return ReadDate(*stored).value_or(fallback);
}

}  // namespace ondrix
