// Hardware implementations. An engine with instructions of its own on some
// processors lists its implementations, fastest first and the portable code
// last; the fastest one the host can run is taken, unless one is forced:
//
//   ONDRIX_ENGINE_IMPL=portable   every engine on its portable code
//   ONDRIX_ENGINE_IMPL=<name>     that implementation where an engine has it
//                                 and the processor runs it; elsewhere the
//                                 default
//
// The variable is read once, at the first engine use. Tests force
// implementations one after the other with ForceEngineImpl.
#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engines/cpu_features.h"

namespace ondrix {

template <class Fn>
struct EngineImpl {
  std::string_view name;
  bool (*usable)(const CpuFeatures&);
  Fn fn;
};

inline bool AlwaysUsable(const CpuFeatures&) { return true; }
inline constexpr std::string_view kPortableImpl = "portable";

// The forced implementation's name, empty when none is.
std::string_view ForcedEngineImpl();
// Test hook: forces `name` ("" returns to the automatic choice) for engines
// created and CRC updates made afterwards. Call it only while nothing hashes.
void ForceEngineImpl(std::string_view name);
// Changes whenever the forced implementation does, so cached choices are
// made again.
unsigned EngineImplEpoch();

template <class Fn>
const EngineImpl<Fn>& PickImpl(std::span<const EngineImpl<Fn>> impls) {
  const CpuFeatures& cpu = HostCpu();
  const std::string_view forced = ForcedEngineImpl();
  if (!forced.empty())
    for (const auto& p : impls)
      if (p.name == forced && p.usable(cpu)) return p;
  for (const auto& p : impls)
    if (p.usable(cpu)) return p;
  return impls.back();
}

// A choice made once and kept until the forced implementation changes: for a
// routine called per block rather than per engine.
template <class Fn>
class CachedImpl {
 public:
  const EngineImpl<Fn>& Get(std::span<const EngineImpl<Fn>> impls) {
    const unsigned epoch = EngineImplEpoch();
    if (epoch_.load(std::memory_order_acquire) != epoch) {
      index_.store(std::size_t(&PickImpl(impls) - impls.data()), std::memory_order_relaxed);
      epoch_.store(epoch, std::memory_order_release);
    }
    return impls[index_.load(std::memory_order_relaxed)];
  }

 private:
  std::atomic<unsigned> epoch_{0};
  std::atomic<std::size_t> index_{0};
};

// Every implementation of every type, for tests and tools: the type's key,
// the implementation's name and whether this processor runs it.
struct EngineImplRow {
  std::string_view type_key;
  std::string_view impl;
  bool usable;
};
std::vector<EngineImplRow> AllEngineImpls();

template <class Fn>
void AppendImplRows(std::vector<EngineImplRow>& rows, std::string_view key,
                    std::span<const EngineImpl<Fn>> impls) {
  for (const auto& p : impls) rows.push_back({key, p.name, p.usable(HostCpu())});
}

}  // namespace ondrix
