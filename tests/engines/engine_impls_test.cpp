// The hardware implementations: forcing one reaches the engines that have it,
// and every EachImpl suite runs once per implementation name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/engines/engine_test_support.h"

namespace ondrix::test {
namespace {

std::string ParamName(const testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Impls, PublishedVectors, testing::ValuesIn(ImplNames()), ParamName);
INSTANTIATE_TEST_SUITE_P(Impls, EveryImpl, testing::ValuesIn(ImplNames()), ParamName);

std::string_view ImplInUse(std::string_view key) {
  const ChecksumTypeInfo& info = Info(key);
  if (info.IsCrc()) return Crc32ImplName();
  static std::string name;
  name = info.create_engine()->EngineImplName();
  return name;
}

TEST(EngineImpls, ForcingAnImplReachesEveryEngineThatHasIt) {
  const std::vector<EngineImplRow> rows = AllEngineImpls();
  for (const EngineImplRow& row : rows) {
    std::printf("engine implementation %-10s %-9s %s\n", std::string(row.type_key).c_str(),
                std::string(row.impl).c_str(), row.usable ? "runs here" : "not on this processor");
    if (!row.usable) continue;
    ForceEngineImpl(row.impl);
    EXPECT_EQ(ImplInUse(row.type_key), row.impl) << row.type_key;
  }
  ForceEngineImpl("");
}

TEST(EngineImpls, EveryTypeHasThePortableImplLastAndDefaultsToItsFastest) {
  const std::vector<EngineImplRow> rows = AllEngineImpls();
  for (const auto& type : ChecksumTypes()) {
    SCOPED_TRACE(std::string(type.key));
    std::vector<EngineImplRow> own;
    for (const EngineImplRow& row : rows)
      if (row.type_key == type.key) own.push_back(row);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.back().impl, kPortableImpl);
    EXPECT_TRUE(own.back().usable);
    std::string_view fastest;
    for (const EngineImplRow& row : own)
      if (row.usable && fastest.empty()) fastest = row.impl;
    // Nothing forced, or a name no engine has: the fastest usable implementation.
    ForceEngineImpl("");
    EXPECT_EQ(ImplInUse(type.key), fastest);
    ForceEngineImpl("no-such-impl");
    EXPECT_EQ(ImplInUse(type.key), fastest);
  }
  ForceEngineImpl("");
}

// The variable is read once, before any test could force an implementation,
// so CTest runs this test alone in a second start of the suite with it set
// (tests/engines/CMakeLists.txt); in the ordinary run it is skipped.
TEST(EngineImpls, TheVariableForcesItOnEveryEngine) {
  const char* forced = std::getenv("ONDRIX_ENGINE_IMPL");
  if (!forced) GTEST_SKIP() << "run by CTest with ONDRIX_ENGINE_IMPL set";
  EXPECT_EQ(ForcedEngineImpl(), forced);
  for (const auto& type : ChecksumTypes()) EXPECT_EQ(ImplInUse(type.key), forced) << type.key;
}

}  // namespace
}  // namespace ondrix::test
