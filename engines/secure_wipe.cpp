/*
 * Zeroes n bytes one at a time through volatile stores; zero n writes nothing.
 */
#include "engines/secure_wipe.h"

namespace ondrix {

void SecureWipe(void* p, std::size_t n) {
  volatile auto* bytes = static_cast<volatile unsigned char*>(p);
  while (n--) *bytes++ = 0;
}

}  // namespace ondrix
