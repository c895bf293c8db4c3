/*
 * Holds the forced implementation's name, read from the environment at first use, and an epoch
 * that every ForceEngineImpl call advances so that CachedImpl choices are made again;
 * AllEngineImpls lists every catalogue type's implementations.
 */
#include "engines/engine_impl.h"

#include <cstdlib>

#include "engines/checksum_types.h"
#include "engines/crc32.h"
#include "engines/digest.h"

namespace ondrix {
namespace {

struct Forced {
  explicit Forced(const char* env) : name(env ? env : "") {}
  std::string name;
  // Starts at 1 while a CachedImpl's own epoch starts at 0, so each cache's first Get always
  // picks.
  std::atomic<unsigned> epoch{1};
};

const char* ForcedByEnvironment() {
  if (const char* name = std::getenv("ONDRIX_ENGINE_IMPL")) return name;
  return std::getenv("ONDRIX_ENGINE_PATH");  // the variable's former name, for scripts that set it
}

Forced& State() {
  static Forced forced(ForcedByEnvironment());
  return forced;
}

}  // namespace

std::string_view ForcedEngineImpl() { return State().name; }

void ForceEngineImpl(std::string_view name) {
  Forced& f = State();
  f.name = std::string(name);
  f.epoch.fetch_add(1, std::memory_order_acq_rel);
}

std::vector<EngineImplRow> AllEngineImpls() {
  std::vector<EngineImplRow> rows;
  for (const ChecksumTypeInfo& type : ChecksumTypes()) {
    // CRC rows come from AppendCrc32Impls, not from a created engine.
    if (type.IsCrc())
      AppendCrc32Impls(rows);
    else
      type.create_engine()->AppendImpls(rows, type.key);
  }
  return rows;
}

unsigned EngineImplEpoch() { return State().epoch.load(std::memory_order_acquire); }

}  // namespace ondrix
