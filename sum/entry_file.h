// Opens a file a checksum list names, and only a regular file: a device
// (/dev/zero, CON), a FIFO or a pipe would make --check read without end or
// wait for a writer that never comes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engines/byte_stream.h"

namespace ondrix {

struct OpenedEntry {
  std::unique_ptr<IByteStream> stream;  // null when not opened
  std::string reason;                   // why not: the system's words or kNotRegularFile
  bool missing = false;                 // the file does not exist (--ignore-missing)
};

// Looks at `path` before opening it, opens it without waiting (a FIFO opened
// to read waits for a writer), and looks again at what was opened, so that
// a file swapped for a device in between is refused too.
OpenedEntry OpenRegularFile(const std::filesystem::path& path);

}  // namespace ondrix
