/*
 * Runs the ondrix-sum tool in-process through RunTool and checks its exit status, standard output
 * and standard error exactly. Tests on the SumToolFiles fixture make their inputs with MakeFile,
 * Missing and MakeFolder. The two stream tests feed the checksum code a scripted stream, either
 * directly through ChecksumOfStream or as the tool's standard input through a SumEnvironment. That
 * lets them fail a read or cut the data short on cue. The cases cover the line printed for each
 * type, block-spanning reads, odd names, bad files, usage errors, and --list and --help.
 */
#include "sum/sum_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engines/checksum_types.h"
#include "engines/crc32.h"
#include "tests/sum/sum_test_support.h"
#include "tests/support/scripted_stream.h"

namespace ondrix {
namespace {

namespace fs = std::filesystem;

using test::kMd5Abc;
using test::kSha256Abc;

using test::RunTool;
using test::ToolRun;
using test::Utf8;
using SumToolFiles = test::SumFolder;

TEST_F(SumToolFiles, PrintsTheChecksumFileLineOfEachType) {
  const std::string abc = MakeFile("abc.txt", "abc");
  const std::string empty = MakeFile("empty.bin", "");
  struct Row {
    std::vector<std::string> args;
    std::string line;
  };
  // Each row gives the whole command line and the one line it must print. The md5-style types put
  // the hex first and then " *name", while crc32 puts the name first.
  const Row rows[] = {
      {{abc}, std::string(kMd5Abc) + " *" + abc},  // md5 unless told otherwise
      {{"-t", "md5", abc}, std::string(kMd5Abc) + " *" + abc},
      {{"--type", "sha256", abc}, std::string(kSha256Abc) + " *" + abc},
      {{"-t", "sha1", abc}, "a9993e364706816aba3e25717850c26c9cd0d89d *" + abc},
      {{"-t", "md5", empty}, "d41d8cd98f00b204e9800998ecf8427e *" + empty},
      // An SFV data line: name first. The CRC of nothing is 0, still eight digits.
      {{"-t", "crc32", abc}, abc + " 352441c2"},
      {{"-t", "crc32", empty}, empty + " 00000000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.front());
    const ToolRun run = RunTool(row.args);
    EXPECT_EQ(run.status, kSumExitOk);
    EXPECT_EQ(run.out, row.line + "\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(SumToolFiles, LargerFileSpanningManyReadBlocks) {
  // 8192-byte reads: three full blocks and a tail, against a CRC computed
  // over the whole buffer at once.
  std::string content(3 * 8192 + 17, '\0');
  // Byte i is (i * 131 + 7) & 0xFF, so bytes 0, 1 and 2 are 7, 138 and 13. Because 131 is odd, the
  // pattern repeats only every 256 bytes, so a block read out of order would change the CRC.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = char((i * 131 + 7) & 0xFF);
  const std::string name = MakeFile("big.bin", content);
  const ToolRun run = RunTool({"-t", "crc32", name});
  // Nine chars hold eight hex digits plus the terminating null. %08x zero-pads the same way the
  // tool prints 00000000 for an empty file.
  char expected[9];
  std::snprintf(expected, sizeof expected, "%08x", unsigned(Crc32(content.data(), content.size())));
  EXPECT_EQ(run.out, name + " " + expected + "\n");
  EXPECT_EQ(run.status, kSumExitOk);
}

TEST_F(SumToolFiles, NameWithCharactersBeyondAsciiIsOpenedAndPrintedAsGiven) {
  const std::string name = MakeFile("\xC5\xBC\xC3\xB3\xC5\x82w \xE2\x82\xAC.txt", "abc");  // żółw €.txt
  const ToolRun run = RunTool({name});
  EXPECT_EQ(run.status, kSumExitOk) << run.err;
  EXPECT_EQ(run.out, std::string(kMd5Abc) + " *" + name + "\n");
}

TEST_F(SumToolFiles, BadFilesAreReportedAndTheOthersStillPrinted) {
  const std::string first = MakeFile("first.txt", "abc");
  const std::string missing = Missing("missing.txt");
  const std::string folder = MakeFolder("folder");
  const std::string last = MakeFile("last.txt", "abc");
  for (const char* type : {"md5", "crc32"}) {
    SCOPED_TRACE(type);
    const ToolRun run = RunTool({"-t", type, first, missing, folder, last});
    EXPECT_EQ(run.status, kSumExitFileFailed);
    const std::string crc = " 352441c2\n", md5 = std::string(kMd5Abc) + " *";
    // The missing file and the folder print no line. Only the two good files appear, in argument
    // order.
    EXPECT_EQ(run.out, std::string(type) == "md5" ? md5 + first + "\n" + md5 + last + "\n"
                                                  : first + crc + last + crc);
    // Reasons go to standard error in argument order, each prefixed with the tool's name, and the
    // run still ends with the file-failed status.
    EXPECT_EQ(run.err, "ondrix-sum: " + missing + ": No such file or directory\n" +
                           "ondrix-sum: " + folder + ": Is a directory\n");
  }
}

TEST_F(SumToolFiles, DoubleDashEndsTheOptions) {
  // After "--", "-t" is a file name, so it fails as a missing file with kSumExitFileFailed rather
  // than as a usage error.
  const ToolRun run = RunTool({"--", "-t"});
  EXPECT_EQ(run.status, kSumExitFileFailed);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "ondrix-sum: -t: No such file or directory\n");
}

TEST(SumToolCommandLine, WrongCommandLinesAreUsageErrors) {
  struct Row {
    std::vector<std::string> args;
    std::string message;
  };
  const Row rows[] = {
      {{"-t", "sha-256", "x"},
       "ondrix-sum: unknown checksum type 'sha-256'; valid types: md4, md5, sha1, sha256, "
       "sha384, sha512, ripemd128, ripemd160, haval, tiger, crc32\n"},
      {{"-t", "MD5", "x"}, "ondrix-sum: unknown checksum type 'MD5'; valid types: "},
      {{"-t"}, "ondrix-sum: option '-t' needs a checksum type\n"},
      {{"-x", "file"}, "ondrix-sum: unknown option '-x'\n"},
      {{}, "ondrix-sum: no file given\n"},
      {{"-t", "crc32"}, "ondrix-sum: no file given\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    const ToolRun run = RunTool(row.args);
    EXPECT_EQ(run.status, kSumExitUsage);
    EXPECT_EQ(run.out, "");
    // rfind(message, 0) == 0 is a starts-with test. That is why the "MD5" row can give only the
    // beginning of the message.
    EXPECT_EQ(run.err.rfind(row.message, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("Try 'ondrix-sum --help'"), std::string::npos);
  }
}

TEST(SumToolCommandLine, ListShowsEveryKeyWithItsName) {
  const ToolRun run = RunTool({"--list"});
  EXPECT_EQ(run.status, kSumExitOk);
  EXPECT_EQ(run.err, "");
  std::istringstream lines(run.out);
  std::string line;
  for (const auto& type : ChecksumTypes()) {
    ASSERT_TRUE(std::getline(lines, line));
    std::istringstream fields(line);
    std::string key;
    // std::ws drops the spaces between key and name, so getline keeps a display name that contains
    // spaces whole.
    fields >> key >> std::ws;
    std::string name;
    std::getline(fields, name);
    EXPECT_EQ(key, type.key);
    EXPECT_EQ(name, type.display_name);
  }
  // The output must hold exactly one line per type, in the order ChecksumTypes lists them.
  EXPECT_FALSE(std::getline(lines, line)) << "extra line: " << line;
}

TEST(SumToolCommandLine, HelpNamesTheTypesAndTheExitStatus) {
  const ToolRun run = RunTool({"--help"});
  EXPECT_EQ(run.status, kSumExitOk);
  // The usage text must open the help output, not merely appear somewhere in it.
  EXPECT_EQ(run.out.rfind("Usage: ondrix-sum [-t TYPE] [--tag] FILE...\n"
                          "  or:  ondrix-sum -c [-t TYPE] [OPTION]... [LIST]...\n", 0), 0u)
      << run.out;
  for (const char* option : {"--check", "--ignore-missing", "--quiet", "--status", "--strict",
                             "--warn", "--tag"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  EXPECT_NE(run.out.find("ripemd160, haval, tiger, crc32"), std::string::npos);
  EXPECT_NE(run.out.find("Exit status"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

TEST(SumToolStreams, ReadFailurePartWayGivesTheReasonNotAPartialChecksum) {
  for (const char* key : {"md5", "sha256", "crc32"}) {
    SCOPED_TRACE(key);
    // Two blocks arrive, then the read fails the way a disk or a network
    // share does part-way.
    test::ScriptedStream stream(std::vector<std::uint8_t>(5 * 8192, 'x'), [](int n) {
      if (n >= 3) throw EStreamError("Input/output error");
    });
    // When a read throws, ChecksumOfStream returns ok false with the exception's message as text,
    // never a hex string of the blocks already taken in.
    const StreamChecksum checksum = ChecksumOfStream(*FindTypeByKey(key), stream);
    EXPECT_FALSE(checksum.ok);
    EXPECT_EQ(checksum.text, "Input/output error");
  }
}

// A file cut while it was read: standard input served by a stream that
// says it holds more than arrives. Neither mode prints a checksum of the part
// that was read; both say why, and the exit status says a file failed.
TEST_F(SumToolFiles, AStreamEndingBeforeItsSizeIsReportedInBothModes) {
  const std::vector<std::uint8_t> arrives(3 * 8192 + 5, 'x');
  for (const char* key : {"md5", "sha256", "crc32"}) {
    SCOPED_TRACE(key);
    test::ScriptedStream input(arrives);
    // The stream claims 5 * 8192 = 40960 bytes, but only 3 * 8192 + 5 = 24581 arrive. The tool
    // reports this shortfall as a size change.
    input.claimed_size = 5 * 8192;
    SumEnvironment environment;
    environment.standard_input = &input;
    // "-" names standard input, which here is the scripted stream from the environment.
    const ToolRun line = RunTool({"-t", key, "-"}, environment);
    EXPECT_EQ(line.status, kSumExitFileFailed);
    EXPECT_EQ(line.out, "");
    EXPECT_EQ(line.err, "ondrix-sum: -: file changed its size while it was read\n");

    // The list holds the checksum of the bytes that do arrive: a checksum
    // of part of the file would even read as OK.
    test::ScriptedStream whole(arrives);
    const std::string partial = ChecksumOfStream(*FindTypeByKey(key), whole).text;
    // Without claimed_size, the same bytes checksum cleanly to a full-length hex string, which is
    // the value a list would record.
    ASSERT_EQ(partial.size(), std::size_t(FindTypeByKey(key)->HexLength()));
    const bool sfv = FindTypeByKey(key)->IsCrc();
    // The list line follows each type's own format: SFV "- hex" for crc32, otherwise "hex *-".
    const std::string list = MakeFile("list", sfv ? "- " + partial + "\n" : partial + " *-\n");
    // The first stream has already been read to its end, so a fresh one with the same short
    // content and false size serves the check.
    test::ScriptedStream again(arrives);
    again.claimed_size = 5 * 8192;
    environment.standard_input = &again;
    const ToolRun check = RunTool({"-c", "-t", key, list}, environment);
    EXPECT_EQ(check.status, kSumExitFileFailed);
    EXPECT_EQ(check.out, "-: FAILED open or read\n");
    EXPECT_EQ(check.err,
              "ondrix-sum: -: file changed its size while it was read\n"
              "ondrix-sum: WARNING: 1 listed file could not be read\n");
  }
}

}  // namespace
}  // namespace ondrix
