// Clearing memory that held message bytes or engine state, so that nothing
// of a file's contents outlives the engine that hashed it.
#pragma once

#include <cstddef>

namespace ondrix {

// Zeroes memory with stores the compiler may not drop as dead.
void SecureWipe(void* p, std::size_t n);

}  // namespace ondrix
