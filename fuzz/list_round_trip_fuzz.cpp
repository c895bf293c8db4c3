// What ondrix-sum writes for a file, --check reads back as that file: any
// name (a file name holds no NUL), with every type, in the default layout
// and with --tag, is written as one line, and that line, read by the whole
// list reader, opens exactly that name once and prints exactly its result
// line.
//
// Input: byte 0 the type and the layout, then the name.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engines/stream_checksum.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/memory_stream.h"
#include "sum/check_list.h"
#include "sum/message_quote.h"
#include "sum/sum_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto& types = ondrix::ChecksumTypes();
  const ondrix::ChecksumTypeInfo& type = types[(data[0] & 0x7F) % types.size()];
  const bool tag = data[0] & 0x80;
  const std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
  if (name.find('\0') != std::string::npos) return 0;

  ondrix::fuzz::MemoryStream content("abc");
  const std::string checksum = ondrix::ChecksumOfStream(type, content).text;
  const std::string line = tag ? ondrix::TaggedChecksumLine(type, checksum, name)
                               : ondrix::ChecksumLine(type, checksum, name);
  FUZZ_CHECK(line.find('\n') == std::string::npos);

  std::vector<std::string> opened;
  ondrix::CheckOptions options;
  options.type = &type;
  options.open_entry = [&opened](const std::filesystem::path& path) {
    opened.push_back(path.string());
    ondrix::OpenedEntry entry;
    entry.stream = std::make_unique<ondrix::fuzz::MemoryStream>("abc");
    return entry;
  };
  for (const std::string_view ending : {"\n", "\r\n"}) {
    opened.clear();
    ondrix::fuzz::MemoryStream standard_input("abc");  // "-" names it
    ondrix::fuzz::MemoryStream list(line + std::string(ending));
    std::ostringstream out, err;
    const bool result =
        ondrix::CheckListStream(list, "list", options, &standard_input, out, err);
    FUZZ_CHECK(result);
    FUZZ_CHECK(err.str().empty());
    FUZZ_CHECK(out.str() == ondrix::NameForResultLine(name) + ": OK\n");
    if (name == "-") FUZZ_CHECK(opened.empty());
    else FUZZ_CHECK(opened.size() == 1 && opened[0] == name);
  }
  return 0;
}
