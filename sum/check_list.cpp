/*
 * Runs --check for one list. ListChecker opens the list, either a named file or the borrowed
 * standard input, and LineReader hands its lines one by one to ListLineParser. Each parsed entry
 * is opened, checksummed and compared, and the counts are kept in a ListTally. Summarise turns
 * those counts into the closing warnings and the result, so it must run after every line has been
 * read; a stream error while reading skips it. IsUtf8 decides whether a listed name is converted
 * from the ANSI code page.
 */
#include "sum/check_list.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <exception>
#include <memory>
#include <ostream>
#include <vector>

#include "engines/file_stream.h"
#include "sum/check_line.h"
#include "sum/entry_file.h"
#include "sum/entry_rules.h"
#include "sum/message_quote.h"
#include "sum/stdin_stream.h"
#include "sum/sum_tool.h"

namespace ondrix {
namespace {

// The prefix of every message this file writes to err.
constexpr std::string_view kToolName = "ondrix-sum";

// Hands out the lines of a stream one at a time through a fixed buffer, so
// that memory does not grow with the list. A line longer than
// kMaxListLineBytes is handed out cut short and marked, and its rest is
// skipped.
class LineReader {
 public:
  // The 64 KiB buffer is filled by Read and reused for every line; next_ and end_ mark its unread
  // part, and both start at 0 so the first Next reads at once.
  explicit LineReader(IByteStream& in) : in_(in), buffer_(64 << 10) {}

  // False at the end. Throws EStreamError when the stream fails.
  bool Next(std::string& line, bool& overlong) {
    line.clear();
    overlong = false;
    bool any = false;
    for (;;) {
      // A new Read happens only when the buffer is used up. A Read of 0 bytes ends the stream: the
      // call returns true if it already took bytes, so a last line with no line break still
      // counts, and false only when nothing was left.
      if (next_ == end_) {
        end_ = in_.Read(buffer_.data(), buffer_.size());
        next_ = 0;
        if (end_ == 0) return any;
      }
      any = true;
      const char* start = buffer_.data() + next_;
      const std::size_t available = end_ - next_;
      const void* found = std::memchr(start, '\n', available);
      // take is the count of bytes before the line break, or the whole rest when there is none.
      // Example: with "ab\ncd" in the buffer, take is 2, "ab" is returned and next_ moves to 3;
      // the next call takes "cd", finds no break, reads again and gets 0, so it returns "cd".
      const std::size_t take = found ? std::size_t(static_cast<const char*>(found) - start) : available;
      // Once the limit is passed nothing more is appended, but the loop still runs on to the next
      // line break, so the rest of the long line is consumed and never read as new lines.
      if (!overlong) {
        if (line.size() + take > kMaxListLineBytes) overlong = true;
        else line.append(start, take);
      }
      next_ += take;
      if (found) {
        // Steps past the '\n' itself, which is not part of the line.
        ++next_;
        return true;
      }
    }
  }

 private:
  IByteStream& in_;
  std::vector<char> buffer_;
  std::size_t next_ = 0, end_ = 0;
};

// Builds the counted start of a summary warning: n = 1 gives "WARNING: 1 line is", and n = 3 gives
// "WARNING: 3 lines are".
std::string Plural(std::uint64_t n, std::string_view one, std::string_view many) {
  return "WARNING: " + std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Counts for one list, filled while its lines are read and used by Summarise; any_match matters
// only with ignore_missing.
struct ListTally {
  std::uint64_t malformed = 0;
  std::uint64_t unreadable = 0;
  std::uint64_t mismatched = 0;
  bool any_entry = false;
  bool any_match = false;
};

class ListChecker {
 public:
  ListChecker(std::string_view list_name, const CheckOptions& options, IByteStream* standard_input,
              std::ostream& out, std::ostream& err)
      : options_(options),
        standard_input_(standard_input),
        out_(out),
        err_(err),
        list_name_(list_name) {
    // "-" names standard input: messages call it "standard input", and it has no folder or
    // extension, so no type comes from its name.
    is_stdin_ = list_name == "-";
    display_name_ = is_stdin_ ? "standard input" : std::string(list_name);
    // A type given with -t wins, then the list's name; a null type leaves each line's type to the
    // parser.
    list_type_ = options.type ? options.type : is_stdin_ ? nullptr : TypeFromListName(list_name);
    if (!is_stdin_) {
      try {
        // A name that cannot become a path leaves folder_ empty, and listed names are then used as
        // written.
        folder_ = PathFromUtf8(list_name).parent_path();
      } catch (const std::exception&) {
      }
    }
  }

  bool Run(std::string_view list_name) {
    std::unique_ptr<IByteStream> list;
    if (is_stdin_) {
      // Without a standard input stream, a "-" list fails at once with the same text as a closed
      // descriptor, and no summary follows.
      if (!standard_input_) return Fail("Bad file descriptor");
      list = std::make_unique<BorrowedStream>(*standard_input_);
    } else {
      std::unique_ptr<FileStream> file;
      try {
        file = std::make_unique<FileStream>(PathFromUtf8(list_name));
      } catch (const std::exception&) {
        return Fail("not a valid file name");
      }
      if (!file->IsOpen()) return Fail(file->ErrorText());
      list = std::move(file);
    }
    return RunOn(*list);
  }

  bool RunOn(IByteStream& list) {
    // A stream error while reading ends this list. Lines already checked have printed their
    // results, but Summarise is skipped and the list fails.
    try {
      ReadLines(list);
    } catch (const EStreamError& e) {
      return Fail(e.what());
    }
    return Summarise();
  }

 private:
  bool Fail(std::string_view reason) {
    err_ << kToolName << ": " << QuoteNameForMessage(display_name_) << ": " << reason << '\n';
    return false;
  }

  void ReadLines(IByteStream& list) {
    ListLineParser parser(list_type_, is_stdin_);
    LineReader reader(list);
    std::string line;
    bool overlong = false;
    std::uint64_t number = 0;
    while (reader.Next(line, overlong)) {
      ++number;
      // A list the window wrote in UTF-8 starts with the byte-order mark.
      if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
        line.erase(0, 3);
        utf8_list_ = true;
      }
      // An overlong line is never parsed; it takes a default-constructed ListLine.
      const ListLine parsed = overlong ? ListLine{} : parser.Parse(line);
      switch (parsed.kind) {
        case ListLine::Kind::kSkip:
          break;
        case ListLine::Kind::kEntry:
          tally_.any_entry = true;
          CheckEntry(parsed);
          break;
        case ListLine::Kind::kAmbiguous:
          // An ambiguous line is explained once per list and is also counted as malformed, so
          // --strict fails it.
          ReportAmbiguous(number, parsed);
          ReportMalformed(number);
          break;
        case ListLine::Kind::kMalformed:
          ReportMalformed(number);
          break;
      }
    }
  }

  void ReportMalformed(std::uint64_t number) {
    // Counted even without --warn, because Summarise and --strict use the count.
    ++tally_.malformed;
    if (!options_.warn) return;
    std::string type_word;
    if (list_type_) type_word = std::string(BsdTagOf(*list_type_)) + " ";
    err_ << kToolName << ": " << QuoteNameForMessage(display_name_) << ": " << number
         << ": improperly formatted " << type_word << "checksum line\n";
  }

  // Once per list: the length alone cannot tell which type a checksum is.
  void ReportAmbiguous(std::uint64_t number, const ListLine& line) {
    if (ambiguity_reported_ || options_.status) return;
    ambiguity_reported_ = true;
    std::string types;
    // Joins the candidate keys: three keys a, b and c give "a, b or c", and two give "a or b".
    for (std::size_t i = 0; i < line.candidates.size(); ++i) {
      if (i) types += i + 1 == line.candidates.size() ? " or " : ", ";
      types += line.candidates[i]->key;
    }
    err_ << kToolName << ": " << QuoteNameForMessage(display_name_) << ": " << number
         << ": a checksum of " << line.checksum.size() << " digits may be " << types
         << "; name the type with -t or the list's extension\n";
  }

  // The name as UTF-8: as written in a UTF-8 list, else through the ANSI
  // code page when it is not UTF-8.
  std::string NameText(const std::string& name) const {
    // A conversion that returns nothing keeps the bytes as written.
    if (utf8_list_ || IsUtf8(name) || !options_.ansi_to_utf8) return name;
    if (auto converted = options_.ansi_to_utf8(name)) return *converted;
    return name;
  }

  void CheckEntry(const ListLine& line) {
    const std::string name = NameText(line.name);
    std::unique_ptr<IByteStream> data;
    std::string reason;
    bool missing = false;
    // A listed "-" reads the same shared standard input that a "-" list would be read from.
    if (name == "-") {
      if (standard_input_) data = std::make_unique<BorrowedStream>(*standard_input_);
      else reason = "Bad file descriptor";
    } else {
      try {
        std::filesystem::path path = PathFromUtf8(name);
        // The refusal judges the name as written in the list, before it is joined to the list's
        // folder, and compares any network share with the list's own.
        if (auto refused = RefusedListEntry(name, list_name_, kWindowsNames)) {
          reason = *refused;
        } else {
          if (path.is_relative() && !folder_.empty()) path = folder_ / path;
          // An opener set in the options replaces OpenRegularFile. Either way the result carries
          // the stream, the reason and whether the file is missing.
          OpenedEntry opened = options_.open_entry ? options_.open_entry(path) : OpenRegularFile(path);
          data = std::move(opened.stream);
          reason = std::move(opened.reason);
          missing = opened.missing;
        }
      } catch (const std::exception&) {
        // Any exception while forming the path or opening gives this reason, and the entry counts
        // as unreadable below.
        reason = "not a valid file name";
      }
    }
    StreamChecksum computed;
    if (data) {
      computed = ChecksumOfStream(*line.type, *data);
      // A failed read replaces the reason with the text ChecksumOfStream returned.
      if (!computed.ok) reason = computed.text;
    }
    if (!computed.ok) {
      // With --ignore-missing, a file that does not exist leaves no message, no count and no
      // result line.
      if (missing && options_.ignore_missing) return;
      err_ << kToolName << ": " << QuoteNameForMessage(name) << ": " << reason << '\n';
      ++tally_.unreadable;
      if (!options_.status) out_ << NameForResultLine(name) << ": FAILED open or read\n";
      return;
    }
    const bool match = SameHex(computed.text, line.checksum);
    if (match) tally_.any_match = true;
    else ++tally_.mismatched;
    // --status prints no result line. --quiet drops only the OK lines, so FAILED lines still
    // appear.
    if (options_.status) return;
    if (!match) out_ << NameForResultLine(name) << ": FAILED\n";
    else if (!options_.quiet) out_ << NameForResultLine(name) << ": OK\n";
  }

  // Compares checksums ignoring the case of the letters A to F only. For example, "AB12" equals
  // "ab12", while strings of different lengths never match.
  static bool SameHex(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  }

  bool Summarise() {
    const std::string prefix = std::string(kToolName) + ": ";
    // A list with no entry line gets this message even under --status, since the check fails
    // either way.
    if (!tally_.any_entry) {
      err_ << prefix << QuoteNameForMessage(display_name_)
           << ": no properly formatted checksum lines found\n";
    } else if (!options_.status) {
      if (tally_.malformed)
        err_ << prefix << Plural(tally_.malformed, "line is", "lines are") << " improperly formatted\n";
      if (tally_.unreadable)
        err_ << prefix << Plural(tally_.unreadable, "listed file", "listed files")
             << " could not be read\n";
      if (tally_.mismatched)
        err_ << prefix << Plural(tally_.mismatched, "computed checksum", "computed checksums")
             << " did NOT match\n";
      // Under --ignore-missing, a list where nothing matched, for example because every listed
      // file was missing, is reported as verifying nothing.
      if (options_.ignore_missing && !tally_.any_match)
        err_ << prefix << QuoteNameForMessage(display_name_) << ": no file was verified\n";
    }
    // The list passes only with at least one entry, no mismatch and no unreadable file. Malformed
    // lines fail it only with --strict, and --ignore-missing also needs one match. Example: two OK
    // files and one malformed line pass, unless --strict is given.
    return tally_.any_entry && tally_.mismatched == 0 && tally_.unreadable == 0 &&
           (!options_.strict || tally_.malformed == 0) &&
           (!options_.ignore_missing || tally_.any_match);
  }

  // Held by reference, so the options must outlive the checker; CheckList and CheckListStream keep
  // both within one call.
  const CheckOptions& options_;
  // Borrowed and possibly null; a "-" list and "-" entries both read from it.
  IByteStream* standard_input_;
  std::ostream& out_;
  std::ostream& err_;
  std::string list_name_;
  bool is_stdin_ = false;
  std::string display_name_;
  const ChecksumTypeInfo* list_type_ = nullptr;
  std::filesystem::path folder_;
  bool utf8_list_ = false;
  bool ambiguity_reported_ = false;
  ListTally tally_;
};

}  // namespace

// Walks the text one character at a time. The lead byte gives the number of continuation bytes and
// the smallest code point that length may encode. A continuation byte in lead position, or a lead
// of 0xF8 or above, fails.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra;
    std::uint32_t min, code;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { extra = 1; min = 0x80; code = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; min = 0x800; code = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; min = 0x10000; code = c & 0x07; }
    else return false;
    // Fails when fewer than extra bytes follow the lead byte.
    if (text.size() - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, values beyond U+10FFFF and surrogates. Example: 0xC0 0x80 gives code
    // 0, which is below min 0x80, so it fails; 0xC3 0xA9 gives 0xE9 and passes.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool CheckList(std::string_view list_name, const CheckOptions& options,
               IByteStream* standard_input, std::ostream& out, std::ostream& err) {
  ListChecker checker(list_name, options, standard_input, out, err);
  // Run opens the list by its name. CheckListStream below skips that step but still uses the name
  // for the type, the folder and messages.
  return checker.Run(list_name);
}

bool CheckListStream(IByteStream& list, std::string_view list_name, const CheckOptions& options,
                     IByteStream* standard_input, std::ostream& out, std::ostream& err) {
  ListChecker checker(list_name, options, standard_input, out, err);
  return checker.RunOn(list);
}

}  // namespace ondrix
