// Lists and names made to harm: entries that are devices, pipes or shares on
// other computers; names that carry terminal controls into result lines; and
// names that would forge a second entry in a list written by ondrix-sum.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engines/checksum_types.h"
#include "sum/check_line.h"
#include "sum/entry_file.h"
#include "sum/entry_rules.h"
#include "sum/message_quote.h"
#include "sum/sum_tool.h"
#include "tests/sum/sum_test_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ondrix {
namespace {

namespace fs = std::filesystem;

using test::kMd5Abc;
using test::kSha256Abc;
using test::RunTool;
using test::ToolRun;
using test::Utf8;
using HostileLists = test::SumFolder;

std::string S(std::string_view text) { return std::string(text); }

// No byte a terminal acts on, but the line feed that ends each line.
void ExpectNoRawControl(const std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    EXPECT_FALSE((c < 0x20 && c != '\n') || c == 0x7F) << "byte " << int(c) << " at " << i;
  }
}

TEST(EntryRules, DevicesAndOtherSharesAreRefusedWithWindowsNames) {
  constexpr std::string_view kRegular = "not a regular file";
  constexpr std::string_view kShare = "a network path outside the list's own share";
  struct Row {
    std::string_view entry, list;
    std::optional<std::string_view> windows;  // the reason with Windows names
  };
  const Row rows[] = {
      {"a.iso", "l.md5", std::nullopt},
      {"sub\\a.iso", "C:\\lists\\l.md5", std::nullopt},
      {"C:\\data\\a.iso", "l.md5", std::nullopt},
      {"console.txt", "l.md5", std::nullopt},
      {"COM10", "l.md5", std::nullopt},
      {"CON", "l.md5", kRegular},
      {"con", "l.md5", kRegular},
      {"nul.txt", "l.md5", kRegular},
      {"sub/Aux .log", "l.md5", kRegular},
      {"C:\\dir\\PRN", "l.md5", kRegular},
      {"C:CON", "l.md5", kRegular},
      {"COM1", "l.md5", kRegular},
      {"lpt9.bin", "l.md5", kRegular},
      {"COM\xC2\xB9", "l.md5", kRegular},
      {"CONIN$", "l.md5", kRegular},
      {"conout$", "l.md5", kRegular},
      {"\\\\.\\PhysicalDrive0", "l.md5", kRegular},
      {"//./pipe/x", "l.md5", kRegular},
      {"\\\\?\\C:\\a.iso", "l.md5", kRegular},
      {"\\\\?\\UNC\\host\\share\\a.iso", "\\\\host\\share\\l.md5", kRegular},
      {"\\??\\C:\\a.iso", "l.md5", kRegular},
      {"\\\\host\\share\\a.iso", "l.md5", kShare},
      {"//host/share/a.iso", "l.md5", kShare},
      {"\\\\host\\share\\a.iso", "-", kShare},
      {"\\\\host\\share\\a.iso", "\\\\host\\other\\l.md5", kShare},
      {"\\\\host\\share\\a.iso", "\\\\evil\\share\\l.md5", kShare},
      {"\\\\host\\share2\\a.iso", "\\\\host\\share\\l.md5", kShare},
      {"\\\\host", "\\\\host\\share\\l.md5", kShare},
      // The list's own share, however spelled.
      {"\\\\host\\share\\a.iso", "\\\\host\\share\\l.md5", std::nullopt},
      {"//HOST/Share/sub/a.iso", "\\\\host\\share\\l.md5", std::nullopt},
      {"\\\\host\\share", "//host/share/l.md5", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(S(row.entry) + " in " + S(row.list));
    const auto refused = RefusedListEntry(row.entry, row.list, /*windows_names=*/true);
    ASSERT_EQ(refused.has_value(), row.windows.has_value()) << refused.value_or("");
    if (refused) {
      EXPECT_EQ(*refused, *row.windows);
    }
    // Elsewhere these are plain names; the opener sees what they are.
    EXPECT_EQ(RefusedListEntry(row.entry, row.list, /*windows_names=*/false), std::nullopt);
  }
}

TEST_F(HostileLists, RefusedEntriesFailAndTheCheckGoesOn) {
  MakeFile("good.iso", "abc");
  const std::string refused_names[] = {"CON", "nul.txt", "\\\\.\\PhysicalDrive0",
                                       "\\\\.\\pipe\\ondrix", "\\\\nohost\\share\\a.iso",
                                       "//nohost/share/a.iso"};
  std::string list, expected_out;
  for (const std::string& name : refused_names) {
    list += S(kMd5Abc) + "  " + name + "\n";
    // Natively these are names of files that do not exist.
    expected_out += name + ": FAILED open or read\n";
  }
  list += S(kMd5Abc) + "  good.iso\n";
  expected_out += "good.iso: OK\n";
  const ToolRun run = RunTool({"-c", MakeFile("l.md5", list)});
  EXPECT_EQ(run.status, kSumExitFileFailed);
  EXPECT_EQ(run.out, expected_out);
  if (kWindowsNames) {
    EXPECT_NE(run.err.find("ondrix-sum: CON: not a regular file\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("a.iso': a network path outside the list's own share\n"),
              std::string::npos)
        << run.err;
  }
  EXPECT_NE(run.err.find("WARNING: 6 listed files could not be read"), std::string::npos) << run.err;
}

#ifndef _WIN32
// Devices and FIFOs: read for ever or waited on for ever before. An alarm
// ends the test process if the check hangs.
TEST_F(HostileLists, DevicesAndFifosInAListAreNeverRead) {
  MakeFile("good.iso", "abc");
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  MakeFolder("folder");
  const std::string list = MakeFile(
      "l.md5", S(kMd5Abc) + "  /dev/zero\n" + S(kMd5Abc) + "  fifo\n" + S(kMd5Abc) +
                   "  /dev/null\n" + S(kMd5Abc) + "  folder\n" + S(kMd5Abc) + "  good.iso\n");
  alarm(60);
  const ToolRun run = RunTool({"-c", list});
  alarm(0);
  EXPECT_EQ(run.status, kSumExitFileFailed);
  EXPECT_EQ(run.out,
            "/dev/zero: FAILED open or read\nfifo: FAILED open or read\n"
            "/dev/null: FAILED open or read\nfolder: FAILED open or read\ngood.iso: OK\n");
  EXPECT_EQ(run.err,
            "ondrix-sum: /dev/zero: not a regular file\n"
            "ondrix-sum: fifo: not a regular file\n"
            "ondrix-sum: /dev/null: not a regular file\n"
            "ondrix-sum: folder: Is a directory\n"
            "ondrix-sum: WARNING: 4 listed files could not be read\n");
}

// A pipe named on the command line, as a shell's `<(...)` gives one, is read
// to its end: its status reports a size of 0, which once gave the checksum of
// no bytes with exit status 0.
TEST_F(HostileLists, APipeNamedOnTheCommandLineIsReadToItsEnd) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << "abc"; });
  alarm(60);
  const ToolRun run = RunTool({"-t", "md5", fifo.string()});
  alarm(0);
  writer.join();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, S(kMd5Abc) + " *" + fifo.string() + "\n");
  EXPECT_EQ(run.err, "");
}
#endif

TEST_F(HostileLists, OpenerTellsRegularFilesFromTheRest) {
  const std::string good = MakeFile("good.iso", "abc");
  OpenedEntry opened = OpenRegularFile(PathFromUtf8(good));
  ASSERT_TRUE(opened.stream) << opened.reason;
  char bytes[8] = {};
  EXPECT_EQ(opened.stream->Size(), 3);
  EXPECT_EQ(opened.stream->Read(bytes, sizeof bytes), 3u);
  EXPECT_EQ(S(std::string_view(bytes, 3)), "abc");

  opened = OpenRegularFile(PathFromUtf8(Missing("gone.iso")));
  EXPECT_FALSE(opened.stream);
  EXPECT_TRUE(opened.missing);
  opened = OpenRegularFile(PathFromUtf8(MakeFolder("folder")));
  EXPECT_FALSE(opened.stream);
  EXPECT_FALSE(opened.missing);
  EXPECT_EQ(opened.reason, "Is a directory");
  // The null device, by a name the list rules do not see: the opened
  // handle's own type refuses it.
  opened = OpenRegularFile(kWindowsNames ? fs::path(L"\\\\.\\NUL") : fs::path("/dev/null"));
  EXPECT_FALSE(opened.stream);
  EXPECT_FALSE(opened.missing);
  EXPECT_EQ(opened.reason, kNotRegularFile);
}

TEST(ResultLines, ControlCharactersAreEscapedAsGnuToolsEscapeNames) {
  const std::pair<std::string, std::string> rows[] = {
      {"plain.iso", "plain.iso"},
      {"b\\s", "b\\s"},  // a backslash alone is shown, as GNU's check does
      {"\xC5\xBC\xC3\xB3\xC5\x82w", "\xC5\xBC\xC3\xB3\xC5\x82w"},
      {"a\\b\nc", "\\a\\\\b\\nc"},
      {"x\x1B[2K\rgood.iso", "\\x\\033[2K\\rgood.iso"},
      {"t\tb\x7F", "\\t\\tb\\177"},
      {"\a\b\v\f\x01", "\\\\a\\b\\v\\f\\001"},
      // C1 controls: CSI as UTF-8 and as a stray byte.
      {"c\xC2\x9B" "2Kx", "\\c\\302\\2332Kx"},
      {"c\x9B" "2Kx", "\\c\\2332Kx"},
      // Not C1: the next code point and an ANSI letter.
      {"\xC2\xA0\xE9", "\xC2\xA0\xE9"},
  };
  for (const auto& [name, shown] : rows) EXPECT_EQ(NameForResultLine(name), shown) << name;
}

TEST_F(HostileLists, AListCannotForgeOrHideResultsWithTerminalCodes) {
  MakeFile("good.iso", "abc");
  // Were the name printed raw, a terminal would show "good.iso: OK" on a
  // clean line over the failure.
  const std::string forged = "evil\x1B[2K\rgood.iso: OK\x1B[8m";
  const std::string list = MakeFile(
      "l.md5", S(kMd5Abc) + "  " + forged + "\n" + "\\" + S(kMd5Abc) + "  x\\ry\n" +
                   S(kMd5Abc) + "  good.iso\n");
  const ToolRun run = RunTool({"-c", list});
  EXPECT_EQ(run.status, kSumExitFileFailed);
  EXPECT_EQ(run.out,
            "\\evil\\033[2K\\rgood.iso: OK\\033[8m: FAILED open or read\n"
            "\\x\\ry: FAILED open or read\n"
            "good.iso: OK\n");
  ExpectNoRawControl(run.out);
  ExpectNoRawControl(run.err);
}

TEST(ListWriting, EveryLineReadsBackAsTheOneEntryItWasWrittenFor) {
  const std::string names[] = {"a.iso",  "n\nl",        "c\rd",       "end\r",
                               "b\\s",   "\\n",         ";semi",      "#hash",
                               "trail ", "tab\t",       " lead",      "\xEF\xBB\xBF" "bom",
                               "-",      "CRC32 (x) =", "x 01234567", "MD5 (a) = b",
                               "*star"};
  for (const auto& type : ChecksumTypes()) {
    const std::string checksum(std::size_t(type.HexLength()), 'a');
    for (const std::string& name : names) {
      SCOPED_TRACE(S(type.key) + " " + NameForResultLine(name));
      for (const std::string& line :
           {ChecksumLine(type, checksum, name), TaggedChecksumLine(type, checksum, name)}) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // As the first line of a list that names its type, and without it.
        for (const ChecksumTypeInfo* list_type : {&type, static_cast<const ChecksumTypeInfo*>(nullptr)}) {
          ListLineParser parser(list_type, /*list_is_stdin=*/false);
          const ListLine read = parser.Parse(line);
          if (!list_type && read.kind == ListLine::Kind::kAmbiguous) continue;
          ASSERT_EQ(read.kind, ListLine::Kind::kEntry) << line;
          EXPECT_EQ(read.name, name) << line;
          EXPECT_EQ(read.checksum, checksum) << line;
        }
      }
    }
  }
  const ChecksumTypeInfo& md5 = *FindTypeByKey("md5");
  const ChecksumTypeInfo& crc = *FindTypeByKey("crc32");
  const std::string hex(kMd5Abc);
  // GNU's escaped form; a backslash is escaped where it is not a separator.
  EXPECT_EQ(ChecksumLine(md5, hex, "n\nl"), "\\" + hex + " *n\\nl");
  EXPECT_EQ(TaggedChecksumLine(md5, hex, "n\nl"), "\\MD5 (n\\nl) = " + hex);
  EXPECT_EQ(ChecksumLine(md5, hex, "C:\\x\\c\rd"), "\\" + hex + " *C:\\\\x\\\\c\\rd");
  EXPECT_EQ(ChecksumLine(md5, hex, "b\\s"), kWindowsNames ? hex + " *b\\s" : "\\" + hex + " *b\\\\s");
  EXPECT_EQ(ChecksumLine(crc, "352441c2", "a.iso"), "a.iso 352441c2");
  EXPECT_EQ(ChecksumLine(crc, "352441c2", ";semi"), "\\352441c2 *;semi");
}

#ifndef _WIN32
// The whole way: files with crafted names, the tool's output as a list, and
// --check on it. Windows names hold neither line breaks nor these controls.
TEST_F(HostileLists, WhatTheToolWritesItChecksAsTheSameFiles) {
  const std::string names[] = {"n\nl", "b\\s", "c\rd", ";semi", "trail ", "\\" + S(kSha256Abc)};
  std::vector<std::string> args;
  for (const std::string& name : names) {
    MakeFile(name, "abc");
    args.push_back(name);
  }
  // A name that would add a forged entry if written raw.
  const std::string forger = "x\n" + S(kSha256Abc) + " *good.iso";
  MakeFile(forger, "abc");
  args.push_back(forger);
  for (const std::string_view key : {"sha256", "crc32"}) {
    SCOPED_TRACE(key);
    std::vector<std::string> sum_args = {"-t", S(key)};
    sum_args.insert(sum_args.end(), args.begin(), args.end());
    const fs::path here = fs::current_path();
    fs::current_path(dir_);
    const ToolRun written = RunTool(sum_args);
    fs::current_path(here);
    ASSERT_EQ(written.status, kSumExitOk) << written.err;
    const ToolRun check = RunTool({"-c", "-t", S(key), MakeFile("list", written.out)});
    EXPECT_EQ(check.status, kSumExitOk) << check.err;
    std::string expected;
    for (const std::string& name : args) expected += NameForResultLine(name) + ": OK\n";
    EXPECT_EQ(check.out, expected);
  }
}
#endif

}  // namespace
}  // namespace ondrix
