#pragma once
// The dump fallback: when the ASN.1 decoder rejects a TAP file, the file is
// dumped with unber (asn1c's BER dumper) through a batch file run by qvcmd,
// and the dump is read line by line against the table of the APPLICATION
// tags of the TAP modules (BERDEF). No decoded XML comes of it: the run ends
// with exit code 71 and a clear line, and no decoded document is left that
// would make a later decode skip the file.
//
// Calling order (the decode run's dump step, after it closed the input and
// the still empty dump and printed "FAILED "): either runUnberFallback, which
// does all of it and ends the run, or the single steps GenerateBatFile, the
// batch run with qvcmd and spawnWait, formatUnber, deleting the dump and the
// batch, and clearing gToFormat.
#include <array>
#include <string>
#include <string_view>

#include "codec/core/declares.hpp"

namespace qv::codec {

// Line kinds of the dump reader; NOT_FOUND is the answer of a text search
// that finds nothing.
inline constexpr int NOT_FOUND = -1;
inline constexpr int START_TAG = 1;
inline constexpr int END_TAG = 2;

// One entry of the BER definition table, indexed by APPLICATION tag number.
struct BerDefEntry {
  std::string name;   // element name in the decoded XML; empty for an unassigned tag
  std::string tag;    // the tag number as text (equal to the index)
  std::string width;  // a display width; nothing reads it
  std::string kind;   // "C" constructed, "P" primitive
};

inline constexpr size_t kBerDefSize = 1024;
extern std::array<BerDefEntry, kBerDefSize> BERDEF;

// Fills BERDEF: entries 1 to 1023, entry 0 stays empty. Every call writes the
// same values. getLineDetails reads the table, so fill it first.
void fillBERDEF();

// Reads one line of unber's dump (unber -m). Outputs are cleared first. A
// line with "[APPLICATION n]" gives the table entry's name ("reserved" when
// the entry has none) and kind, and the entry's tag number; a number with no
// entry (0, negative, 1024 or more) reads as the empty entry 0: "reserved",
// no kind, tag number 0. A line without "[APPLICATION " or without a "]"
// after it gives nothing. The line kind is START_TAG for a line with "<C" or
// "<P", else END_TAG for one with "</C" or "</P", else 0. A primitive's
// value is the text between the ">" after its V attribute and the next "<",
// normalised by getNewValue.
void getLineDetails(std::string_view line, std::string& name, std::string& kind, std::string& value,
                    int& tagNumber, int& lineKind);

// Normalises a primitive's dumped value in place by element name: character
// references "&#xNN;" lose their "&#x" and ";", the numeric elements are read
// as hexadecimal and written in decimal, the version numbers and the digits
// of imsi, imei, msisdn and callingNumber get their own rules. The tag number
// is not used.
void getNewValue(std::string_view name, int tagNumber, std::string& value);

// Writes the batch that dumps `berPath` into `dumpPath` and answers its path:
// "<dataFolder>/tmp/unber_<pid>_<n>.bat" (with an empty data folder
// "unber_<pid>_<n>.bat" in the current folder), a name no other run uses. Its
// lines: "ECHO OFF", "SET CYGWIN=nodosfilewarning" and
//   "<dataFolder>/bin/unber.exe" -m "<berPath>" > "<dumpPath>"
// (with an empty data folder "unber.exe" bare and quoted), lines ended with
// CR LF, the last without a break. A path holding a double quote or a
// control character (CR, LF, NUL ...) is refused before anything is written.
// When the batch cannot be written: the path and the system's error text on
// the error output, and the run ends with exit code 71 (ToolExit).
std::string GenerateBatFile(const std::string& dataFolder, const std::string& berPath,
                            const std::string& dumpPath);

// Reads the dump line by line through getLineDetails, after fillBERDEF, as
// it streams (lines of up to 1023 characters; a longer one comes in
// pieces), holding one line at a time. It writes no decoded document, and
// removes one left at `docPath`, so that a later decode of the file is not
// skipped. Answers the number of lines that named an APPLICATION tag, or -1
// when the dump cannot be opened or is not a complete XML text (its
// elements not all closed: unber stopped early).
int formatUnber(const std::string& dumpPath, const std::string& docPath);

// The largest dump unber may write; a larger one is stopped (its count is
// never more than a console line).
inline constexpr unsigned long long kMaxUnberDumpBytes = 256ull << 20;

// qvcmd beside the running tool (the installed layout keeps them in one bin/),
// unless a program that runs the tools in-process named another; an empty
// name starts nothing, so the fallback fails at once (the fuzz targets, which
// would otherwise start a process for each input the decoder rejects).
std::string defaultInterpreter();
void setDefaultInterpreter(const std::string& path);

// The whole fallback: GenerateBatFile with run.gDataPath; the batch run by
// `interpreter` (qvcmd; none when empty) through spawnWait and waited for, its dump bounded
// by kMaxUnberDumpBytes; formatUnber; the dump and the batch deleted (on
// every way out, failures too); gToFormat cleared. Then one line on the error
// output says that the file was rejected and no decoded XML was written, and
// the run ends with exit code 71 (ToolExit).
[[noreturn]] void runUnberFallback(RunState& run, const std::string& berPath,
                                   const std::string& dumpPath, const std::string& docPath,
                                   const std::string& interpreter = defaultInterpreter());

}  // namespace qv::codec
