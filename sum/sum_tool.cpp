/*
 * Implements the ondrix-sum command. ParseArgs turns the arguments into a SumCommand, and
 * RunSumTool then prints the help or the type list, runs CheckList on each list, or prints one
 * checksum line for each file through SumOneFile. ChecksumLine and TaggedChecksumLine build those
 * lines. A name that a plain line cannot hold goes into GNU's escaped form, and for CRC types an
 * SFV line is kept only when ListLineParser reads the same entry back from it. Every path through
 * RunSumTool ends in one of the kSumExit codes.
 */
#include "sum/sum_tool.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>

#include "engines/file_stream.h"
#include "output/checksum_file_text.h"
#include "sum/check_line.h"
#include "sum/check_list.h"
#include "sum/stdin_stream.h"

namespace ondrix {
namespace {

constexpr std::string_view kToolName = "ondrix-sum";
// Used when no -t is given. It appears in the help and is the type every file is summed with;
// under --check it is only validated and not passed on.
constexpr std::string_view kDefaultTypeKey = "md5";

// Joins the type keys with ", " in ChecksumTypes order, for the help and the unknown-type error.
std::string KeyList() {
  std::string keys;
  for (const auto& row : ChecksumTypes()) {
    if (!keys.empty()) keys += ", ";
    keys += row.key;
  }
  return keys;
}

void WriteUsage(std::ostream& out) {
  out << "Usage: " << kToolName << " [-t TYPE] [--tag] FILE...\n"
      << "  or:  " << kToolName << " -c [-t TYPE] [OPTION]... [LIST]...\n"
      << "Prints the line Ondrix writes into a checksum file for each FILE, or\n"
      << "checks the files named in checksum lists.\n"
      << "\n"
      << "  -t, --type TYPE  checksum type (default " << kDefaultTypeKey << "), one of:\n"
      << "                   " << KeyList() << "\n"
      << "      --tag        print BSD-style lines: TYPE (FILE) = CHECKSUM\n"
      << "  -c, --check      read checksum lists and check the files they name\n"
      << "      --list       list the checksum types with their names\n"
      << "      --help       show this help\n"
      << "      --           end of options; every later argument is a file\n"
      << "\n"
      << "Options that only apply with --check:\n"
      << "      --ignore-missing  skip listed files that do not exist\n"
      << "      --quiet           do not print OK for each file that matches\n"
      << "      --status          print nothing; the exit status tells the result\n"
      << "      --strict          fail when a line is improperly formatted\n"
      << "  -w, --warn            report each improperly formatted line\n"
      << "\n"
      << "A list may hold GNU lines (CHECKSUM *NAME or CHECKSUM  NAME, the escaped\n"
      << "form starting with a backslash), BSD lines (SHA256 (NAME) = CHECKSUM), SFV\n"
      << "lines (NAME CRC, ';' comments) and every checksum file Ondrix writes, in\n"
      << "ANSI or UTF-8, with CR LF or LF. Names are relative to the list's folder.\n"
      << "The type of a line is its BSD tag, else TYPE, else the list's extension\n"
      << "(.md5, .sha256, .sfv, ...), else the checksum's length; where a length fits\n"
      << "several types, -t or the extension must decide. LIST - or no LIST reads\n"
      << "standard input. Each file prints NAME: OK, NAME: FAILED or NAME: FAILED\n"
      << "open or read, as GNU sha256sum -c does.\n"
      << "\n"
      << "Exit status: 0 when every file was read (with --check: and matched), 1\n"
      << "when some file could not be read or did not match (the others are still\n"
      << "processed), 2 for a wrong command line.\n";
}

void WriteTypeList(std::ostream& out) {
  for (const auto& row : ChecksumTypes()) {
    std::string key(row.key);
    // resize pads the key with spaces to 12 columns so the names line up; a longer key would be
    // cut to 12.
    key.resize(12, ' ');
    out << key << row.display_name << '\n';
  }
}

void ReportUsageError(std::ostream& err, std::string_view message) {
  err << kToolName << ": " << message << '\n'
      << "Try '" << kToolName << " --help' for more information.\n";
}

// The name is written as given, unquoted, unlike the messages of --check.
void ReportFileError(std::ostream& err, std::string_view name, std::string_view reason) {
  err << kToolName << ": " << name << ": " << reason << '\n';
}

// The long options that take no value, and what each sets.
bool ApplyFlag(std::string_view name, SumCommand& request) {
  // Actions overwrite one another, so the last of --help, --list and --check sets action;
  // ParseArgs remembers --help and --list separately in info_action.
  if (name == "help") request.action = SumCommand::Action::kHelp;
  else if (name == "list") request.action = SumCommand::Action::kList;
  else if (name == "check") request.action = SumCommand::Action::kCheck;
  else if (name == "tag") request.tag = true;
  else if (name == "quiet") request.check.quiet = true;
  else if (name == "status") request.check.status = true;
  else if (name == "strict") request.check.strict = true;
  else if (name == "warn") request.check.warn = true;
  else if (name == "ignore-missing") request.check.ignore_missing = true;
  else return false;
  return true;
}

// Null after a usage error, which it has reported.
std::optional<SumCommand> ParseArgs(const std::vector<std::string>& args, std::ostream& err) {
  SumCommand request;
  std::string_view type_key = kDefaultTypeKey;
  bool options_ended = false;
  // --help and --list win over everything else, as they always did.
  std::optional<SumCommand::Action> info_action;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An argument shorter than two bytes, such as "-" alone, or one not starting with "-" is a
    // file, as is every argument after "--".
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      request.files.push_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg.rfind("--", 0) == 0) {
      const std::size_t equals = arg.find('=');
      // The name lies between "--" and "=" or the end. Example: "--type=sha1" has equals at 6, so
      // the name is arg.substr(2, 4), "type", and the key is "sha1".
      const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
      if (name == "type") {
        if (equals != std::string::npos) {
          type_key = std::string_view(arg).substr(equals + 1);
        } else if (i + 1 == args.size()) {
          ReportUsageError(err, "option '" + arg + "' needs a checksum type");
          return std::nullopt;
        } else {
          // The next argument is taken as the type even when it starts with "-".
          type_key = args[++i];
        }
        request.type_given = true;
        continue;
      }
      // A value after "=" is accepted only for --type; any other "--name=value" is an unknown
      // option.
      if (equals != std::string::npos || !ApplyFlag(name, request)) {
        ReportUsageError(err, "unknown option '" + arg + "'");
        return std::nullopt;
      }
      // Only the last of --help and --list is remembered, and it wins even over a later --check.
      if (name == "help" || name == "list") info_action = request.action;
    } else {
      // Short options, alone or run together: -c, -w, -t TYPE, -tTYPE, -cw.
      for (std::size_t k = 1; k < arg.size(); ++k) {
        const char option = arg[k];
        if (option == 'c') {
          request.action = SumCommand::Action::kCheck;
        } else if (option == 'w') {
          request.check.warn = true;
        } else if (option == 't') {
          // -t takes the rest of the argument as the type, or else the next argument. break ends
          // the cluster, so in "-cwtsha1" c and w apply and "sha1" is the type, while "-tc" names
          // the type "c".
          if (k + 1 < arg.size()) {
            type_key = std::string_view(arg).substr(k + 1);
          } else if (i + 1 == args.size()) {
            ReportUsageError(err, "option '-t' needs a checksum type");
            return std::nullopt;
          } else {
            type_key = args[++i];
          }
          request.type_given = true;
          break;
        } else {
          ReportUsageError(err, "unknown option '-" + std::string(1, option) + "'");
          return std::nullopt;
        }
      }
    }
  }
  // Help and the type list need no valid type and no files, so the checks below are skipped.
  if (info_action) {
    request.action = *info_action;
    return request;
  }

  request.type = FindTypeByKey(type_key);
  if (!request.type) {
    ReportUsageError(err, "unknown checksum type '" + std::string(type_key) +
                              "'; valid types: " + KeyList());
    return std::nullopt;
  }
  const bool checking = request.action == SumCommand::Action::kCheck;
  if (checking) {
    if (request.tag) {
      ReportUsageError(err, "the --tag option is meaningless when verifying checksums");
      return std::nullopt;
    }
    // Only an explicit -t fixes the type for --check; otherwise the list and its lines decide, as
    // the help text describes, and the md5 default is not used.
    request.check.type = request.type_given ? request.type : nullptr;
    // With no list named, standard input is read as "-".
    if (request.files.empty()) request.files.push_back("-");
    return request;
  }
  // Flags that only mean something with --check are refused in the other modes, and the first one
  // set is reported.
  for (const auto& [set, name] : {std::pair{request.check.quiet, "--quiet"},
                                  std::pair{request.check.status, "--status"},
                                  std::pair{request.check.strict, "--strict"},
                                  std::pair{request.check.warn, "--warn"},
                                  std::pair{request.check.ignore_missing, "--ignore-missing"}}) {
    if (set) {
      ReportUsageError(err, "the " + std::string(name) +
                                " option is meaningful only when verifying checksums");
      return std::nullopt;
    }
  }
  if (request.files.empty()) {
    ReportUsageError(err, "no file given");
    return std::nullopt;
  }
  return request;
}

// Prints the file's line, or reports why there is none.
bool SumOneFile(const SumCommand& request, const std::string& name, IByteStream* standard_input,
                std::ostream& out, std::ostream& err) {
  const ChecksumTypeInfo& type = *request.type;
  std::unique_ptr<IByteStream> stream;
  // "-" reads standard input only when one is supplied; without it, "-" is opened as a file of
  // that name.
  if (name == "-" && standard_input) {
    stream = std::make_unique<BorrowedStream>(*standard_input);
  } else {
    std::filesystem::path path;
    try {
      path = PathFromUtf8(name);
    } catch (const std::exception&) {
      ReportFileError(err, name, "not a valid file name");
      return false;
    }
    auto file = std::make_unique<FileStream>(path);
    // An open failure is read from IsOpen and reported with ErrorText. Only this file is skipped,
    // and RunSumTool goes on with the rest.
    if (!file->IsOpen()) {
      ReportFileError(err, name, file->ErrorText());
      return false;
    }
    stream = std::move(file);
  }
  const StreamChecksum checksum = ChecksumOfStream(type, *stream);
  if (!checksum.ok) {
    ReportFileError(err, name, checksum.text);
    return false;
  }
  // --tag picks the BSD form; otherwise ChecksumLine chooses between SFV, GNU and escaped GNU
  // lines.
  out << (request.tag ? TaggedChecksumLine(type, checksum.text, name)
                     : ChecksumLine(type, checksum.text, name))
      << '\n';
  return true;
}

// Where a backslash is not a folder separator, a name holding one is
// escaped too, as GNU tools do; on Windows it separates folders and "C:\x"
// stays as it is.
#ifdef _WIN32
constexpr std::string_view kCharsToEscape = "\n\r";
#else
// On Windows a backslash separates folders and is kept, so there only line breaks force the
// escaped form.
constexpr std::string_view kCharsToEscape = "\\\n\r";
#endif

bool NeedsListEscape(std::string_view name) {
  return name.find_first_of(kCharsToEscape) != std::string_view::npos;
}

// The name in an escaped line (one that starts with a backslash): every
// backslash, line feed and carriage return escaped, which is what the
// reader undoes there.
std::string EscapedListName(std::string_view name) {
  std::string text;
  text.reserve(name.size() + 8);
  // Example: a name of a, line feed, b becomes the four characters a, backslash, n, b, and each
  // backslash becomes two.
  for (const char c : name) {
    if (c == '\n') text += "\\n";
    else if (c == '\r') text += "\\r";
    else if (c == '\\') text += "\\\\";
    else text += c;
  }
  return text;
}

// GNU's escaped line: a backslash, then the hash record of the escaped name.
std::string EscapedHashRecord(std::string_view checksum, std::string_view name) {
  std::string line = "\\";
  // asterisk=true asks BuildHashRecord for the "*NAME" form; the leading backslash tells a reader
  // to undo EscapedListName.
  line += BuildHashRecord(checksum, EscapedListName(name), /*asterisk=*/true);
  return line;
}

// An SFV line cannot hold every name: a name that starts like a comment
// (";", "#") or a byte-order mark, ends in white space, holds a line break
// or looks like a BSD line loses its meaning there. The reader decides.
bool SfvLineReadsBack(std::string_view line, const ChecksumTypeInfo& type,
                      std::string_view checksum, std::string_view name) {
  // Line breaks and a leading byte-order mark are refused before parsing: a line break would split
  // the line in a list, and a reader strips the mark from a list's first line.
  if (line.find_first_of("\n\r") != std::string_view::npos || line.rfind("\xEF\xBB\xBF", 0) == 0)
    return false;
  // The line is parsed as a list of this type would parse it. It reads back only as an entry with
  // the same name and the same checksum text.
  ListLineParser parser(&type, /*list_is_stdin=*/false);
  const ListLine read = parser.Parse(line);
  return read.kind == ListLine::Kind::kEntry && read.name == name && read.checksum == checksum;
}

}  // namespace

std::string ChecksumLine(const ChecksumTypeInfo& type, std::string_view checksum,
                         std::string_view name) {
  // CRC types get an SFV line when the name survives the round trip; a name starting with ";", for
  // example, fails it and gets the escaped GNU line instead.
  if (type.IsCrc()) {
    std::string line = BuildSfvDataLine(name, checksum);
    if (SfvLineReadsBack(line, type, checksum, name)) return line;
    // No SFV line holds this name; the escaped GNU line does, and an
    // escaped line is never read as SFV.
    return EscapedHashRecord(checksum, name);
  }
  // Other types use the GNU record, escaped only when the name holds a character from
  // kCharsToEscape.
  if (NeedsListEscape(name)) return EscapedHashRecord(checksum, name);
  return BuildHashRecord(checksum, name, /*asterisk=*/true);
}

std::string TaggedChecksumLine(const ChecksumTypeInfo& type, std::string_view checksum,
                               std::string_view name) {
  // In the escaped BSD line the backslash comes before the tag, and the name in the parentheses is
  // escaped as in GNU lines.
  const bool escaped = NeedsListEscape(name);
  std::string line = escaped ? "\\" : "";
  line += BsdTagOf(type);
  line += " (";
  line += escaped ? EscapedListName(name) : std::string(name);
  line += ") = ";
  line += checksum;
  return line;
}

std::filesystem::path PathFromUtf8(std::string_view text) {
  // The bytes are taken as UTF-8 on every platform. The callers in this document catch exceptions
  // around this conversion and report "not a valid file name".
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::optional<SumCommand> ParseSumCommandLine(const std::vector<std::string>& args,
                                              std::ostream& err) {
  return ParseArgs(args, err);
}

int RunSumTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Uses a default-constructed SumEnvironment.
  return RunSumTool(args, SumEnvironment{}, out, err);
}

int RunSumTool(const std::vector<std::string>& args, const SumEnvironment& environment,
               std::ostream& out, std::ostream& err) {
  std::optional<SumCommand> request = ParseArgs(args, err);
  // ParseArgs has already reported the usage error.
  if (!request) return kSumExitUsage;
  switch (request->action) {
    case SumCommand::Action::kHelp:
      WriteUsage(out);
      return kSumExitOk;
    case SumCommand::Action::kList:
      WriteTypeList(out);
      return kSumExitOk;
    case SumCommand::Action::kCheck: {
      bool all_good = true;
      // The converter comes from the environment, not the command line, and is set just before the
      // lists are checked.
      request->check.ansi_to_utf8 = environment.ansi_to_utf8;
      // Every list is checked even after one fails; a single failure makes the status
      // kSumExitFileFailed.
      for (const std::string& list : request->files)
        if (!CheckList(list, request->check, environment.standard_input, out, err))
          all_good = false;
      // Flushing puts every result line out before the caller acts on the status.
      out.flush();
      return all_good ? kSumExitOk : kSumExitFileFailed;
    }
    case SumCommand::Action::kSum:
      // Summing continues after the switch.
      break;
  }
  bool all_read = true;
  // Each file is summed even after one fails, with the same rule for the status.
  for (const std::string& name : request->files)
    if (!SumOneFile(*request, name, environment.standard_input, out, err)) all_read = false;
  out.flush();
  return all_read ? kSumExitOk : kSumExitFileFailed;
}

}  // namespace ondrix
