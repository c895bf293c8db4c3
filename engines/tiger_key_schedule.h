// Tiger's key schedule, which mixes the eight message words between passes
// so that no pass sees sparse input. The engine (engines/tiger.cpp) and the
// generator of its S-boxes (tools/gen_tiger_sboxes.cpp) both run it; the
// generator is built on its own, so this header needs nothing but <cstdint>.
#pragma once

#include <cstdint>

namespace ondrix::tiger {

inline void KeySchedule(std::uint64_t (&x)[8]) {
  x[0] -= x[7] ^ 0xA5A5A5A5A5A5A5A5ull;
  x[1] ^= x[0];
  x[2] += x[1];
  x[3] -= x[2] ^ (~x[1] << 19);
  x[4] ^= x[3];
  x[5] += x[4];
  x[6] -= x[5] ^ (~x[4] >> 23);
  x[7] ^= x[6];
  x[0] += x[7];
  x[1] -= x[0] ^ (~x[7] << 19);
  x[2] ^= x[1];
  x[3] += x[2];
  x[4] -= x[3] ^ (~x[2] >> 23);
  x[5] ^= x[4];
  x[6] += x[5];
  x[7] -= x[6] ^ 0x0123456789ABCDEFull;
}

}  // namespace ondrix::tiger
