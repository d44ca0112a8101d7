// Roaming file names and the sequence numbers of a conversion.
#include "workbench/engine/conversion/file_naming.hpp"

#include <sys/stat.h>

#include <QLineEdit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/path.hpp"
#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb::UUtils {
namespace {

// The column of CDSFileSeqNo for a data type and sequence kind ("" for none).
std::string seqNoColumn(const std::string& dataType, const std::string& seqKind) {
  // One sequence kind with its two column names: `commercial` is picked for data type "C", `test`
  // for "T".
  struct Entry {
    const char* kind;
    const char* commercial;
    const char* test;
  };
  // The kinds that GetOutSeqNoType returns (RAPOUT, NRTOUT, TAPOUT) must stay spelled as they are
  // here, because the lookup compares the text exactly and an unmatched kind leads to no column.
  static const Entry table[] = {
      {"TAPIN", "TAPINSeqNo", "TD_TAPINSeqNo"}, {"TAPOUT", "TAPOutSeqNo", "TD_TAPOutSeqNo"},
      {"RAPIN", "RAPINSeqNo", "RT_RAPINSeqNo"}, {"RAPOUT", "RAPOutSeqNo", "RT_RAPOutSeqNo"},
      {"ACKIN", "ACKINSeqNo", "AT_ACKINSeqNo"}, {"ACKOUT", "ACKOutSeqNo", "AT_ACKOutSeqNo"},
      {"NRTIN", "NRTINSeqNo", "NT_NRTINSeqNo"}, {"NRTOUT", "NRTOutSeqNo", "NT_NRTOutSeqNo"},
      {"FDRIN", "FDRINSeqNo", "NT_FDRINSeqNo"}, {"FDROUT", "FDROutSeqNo", "NT_FDROutSeqNo"},
      {"FERIN", "FERINSeqNo", "NT_FERINSeqNo"}, {"FEROUT", "FEROutSeqNo", "NT_FEROutSeqNo"},
  };
  for (const Entry& e : table) {
    if (seqKind != e.kind) continue;
    // A data type other than "C" or "T" falls through even when the kind matches, so the caller
    // gets "" and must not use it as a field name.
    if (dataType == "C") return e.commercial;
    if (dataType == "T") return e.test;
  }
  return {};
}

// Decides the padding in getLastSeqNo: these kinds get 7 digits, the others 5. A new 7-digit kind
// has to be added both here and in the column table.
bool isSevenDigitKind(const std::string& seqKind) {
  for (const char* k : {"NRTOUT", "NRTIN", "FDRIN", "FDROUT", "FERIN", "FEROUT"})
    if (seqKind == k) return true;
  return false;
}

bool folderExists(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a directory counts as a folder. A failing stat gives
  // false whatever the cause, so a path that cannot be reached looks the same as a missing one.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Cuts a name by fixed positions: 2 characters of prefix, 5 of sender, 5 of recipient, then the
// sequence number. With kind Tap, "CDAAAAABBBBB00123" gives "CD", "AAAAA", "BBBBB" and "00123".
// Nothing is checked for content; that is left to validateFilename.
void getFilenameSegments(FileKind kind, const std::string& name, std::string& prefix,
                         std::string& sender, std::string& recipient, std::string& sequence) {
  // Clearing first means that a short name or another kind leaves empty strings, never the values
  // of an earlier call.
  prefix.clear();
  sender.clear();
  recipient.clear();
  sequence.clear();
  size_t seqWidth = 0, seqNeeds = 0;
  if (kind == FileKind::Tap || kind == FileKind::Rap) {
    seqWidth = 5;
    seqNeeds = 15;
  } else if (kind == FileKind::Nrtrde) {
    seqWidth = 7;
    seqNeeds = 19;
  } else {
    return;
  }
  // Each part has its own length test, so a truncated name still yields the parts it holds in
  // full. The tests also keep substr from throwing, which it does when the start lies beyond the
  // end of the string.
  if (name.size() >= 2) prefix = name.substr(0, 2);
  if (name.size() >= 7) sender = name.substr(2, 5);
  if (name.size() >= 12) recipient = name.substr(7, 5);
  if (name.size() >= seqNeeds) sequence = name.substr(12, seqWidth);
}

TFilenameSegments getFilenameSegments(FileKind kind, const std::string& name) {
  TFilenameSegments s;
  getFilenameSegments(kind, name, s.prefix, s.sender, s.recipient, s.sequence);
  return s;
}

// Derives the data type from the prefix; "" means that the prefix does not fit the kind. For
// Nrtrde the prefix is not looked at and the answer is "C" for a name of three or more characters.
std::string getFileDataType(FileKind kind, const std::string& name) {
  if (name.size() < 3) return {};
  std::string prefix = name.substr(0, 2);
  if (kind == FileKind::Tap) return prefix == "CD" ? "C" : prefix == "TD" ? "T" : "";
  if (kind == FileKind::Rap) return prefix == "RC" ? "C" : prefix == "RT" ? "T" : "";
  if (kind == FileKind::Nrtrde) return "C";
  return {};
}

// Only a Tap source has prefixes here; other sources get "". Both data types share "NR" for
// Nrtrde, so the type cannot be read back from such a name.
std::string GetFilenamePrefix(FileKind sourceKind, const std::string& dataType, FileKind destKind) {
  if (sourceKind != FileKind::Tap) return {};
  if (dataType == "C") {
    if (destKind == FileKind::Rap) return "RC";
    if (destKind == FileKind::Nrtrde) return "NR";
    if (destKind == FileKind::Tap) return "CD";
  } else if (dataType == "T") {
    if (destKind == FileKind::Rap) return "RT";
    if (destKind == FileKind::Nrtrde) return "NR";
    if (destKind == FileKind::Tap) return "TD";
  }
  return {};
}

void GetDestSenderRecipient(const std::string& sender, const std::string& recipient,
                            FileKind destKind, std::string& destSender,
                            std::string& destRecipient) {
  // A RAP file goes back from the TAP file's recipient to its sender.
  bool swap = destKind == FileKind::Rap;
  // Both values are copied before the outputs are written, so a caller may pass the same strings
  // as input and output. Assigning directly would overwrite one of them before it is read during a
  // swap.
  std::string s = swap ? recipient : sender;
  std::string r = swap ? sender : recipient;
  destSender = s;
  destRecipient = r;
}

// The returned text serves twice: as the SeqNoType key in CDSTmpFileSequence and as the kind
// looked up by seqNoColumn. An unsupported pair of kinds gives "".
std::string GetOutSeqNoType(FileKind sourceKind, FileKind destKind) {
  if (sourceKind == FileKind::Tap && destKind == FileKind::Rap) return "RAPOUT";
  if (sourceKind == FileKind::Tap && destKind == FileKind::Nrtrde) return "NRTOUT";
  if (sourceKind == FileKind::Tap && destKind == FileKind::Tap) return "TAPOUT";
  if (sourceKind == FileKind::Rap && destKind == FileKind::Rap) return "RAPOUT";
  if (sourceKind == FileKind::Nrtrde && destKind == FileKind::Nrtrde) return "NRTOUT";
  return {};
}

// Looks for the last number first in CDSTmpFileSequence, which holds numbers already given out by
// getFilenameFromLastSequence, and only then in CDSFileSeqNo. It returns that number plus one but
// records nothing, so two calls in a row give the same result unless the caller stores it.
std::string getLastSeqNo(Session& session, const std::string& dataType, const std::string& seqKind,
                         const std::string& operatorCode, const std::string& partnerCode) {
  return guarded(
      {.label = "UUtils.getLastSeqNo", .log = LogFile::Utilities}, {}, [&]() -> std::string {
        std::string last = "00000";
        ClientDataSet& seqNos = session.DMTAP->CDSFileSeqNo;
        ClientDataSet& handedOut = session.DMTAP->CDSTmpFileSequence;
        seqNos.open();
        handedOut.open();
        // Filters are switched off because a row hidden by one could be missed by locate, and a
        // number already given out would then be issued again.
        seqNos.setFiltered(false);
        handedOut.setFiltered(false);
        // This row must win over CDSFileSeqNo: it is the newer one once a name has been formed for
        // the pair. Here the data type and kind are part of the key, whereas CDSFileSeqNo has one
        // row per pair and a column for each combination.
        if (handedOut.locate("PLMNCODEOP;PLMNCODE;DataType;SeqNoType",
                             {operatorCode, partnerCode, dataType, seqKind}, true)) {
          last = handedOut.fieldByName("FileLastSeqNo").asString();
        } else if (seqNos.locate("PLMNCODEOP;PLMNCODE", {operatorCode, partnerCode}, true)) {
          std::string column = seqNoColumn(dataType, seqKind);
          if (!column.empty()) last = seqNos.fieldByName(column).asString();
        }
        last = qv::trim(last);
        // A blank field counts as zero, just like a pair found in neither dataset, so numbering
        // starts at 1.
        if (last.empty()) last = "00000";
        long long number = files::parseInteger(last) + 1;
        // A last number of "00041" becomes "00042" for RAPOUT and "0000042" for NRTOUT.
        return UShared::ZeroPadInt(number, isSevenDigitKind(seqKind) ? 7 : 5);
      });
}

// Forms the next name for the pair and stores its number, so that the following file of the same
// pair gets the next one. For a Tap source "CDAAAAABBBBB00123" of type "C" going to Rap, the pair
// is swapped; if the last number was 00007, the name is "RCBBBBBAAAAA00008". Each successful call
// uses up a number, so it is not a plain query.
std::string getFilenameFromLastSequence(Session& session, const std::string& dataType,
                                        FileKind sourceKind, FileKind destKind,
                                        const std::string& sourceName) {
  std::string result;
  ClientDataSet& handedOut = session.DMTAP->CDSTmpFileSequence;
  guarded({.label = "UUtils.getFilenameFromLastSequence", .log = LogFile::Utilities}, [&] {
    TFilenameSegments src = getFilenameSegments(sourceKind, sourceName);
    std::string prefix = GetFilenamePrefix(sourceKind, dataType, destKind);
    std::string sender, recipient;
    GetDestSenderRecipient(src.sender, src.recipient, destKind, sender, recipient);
    std::string seqKind = GetOutSeqNoType(sourceKind, destKind);
    // The lookup uses the destination's sender and recipient, already swapped for Rap, and the row
    // below is stored under the same key. The two must agree, or the stored number would not be
    // found next time.
    std::string number = getLastSeqNo(session, dataType, seqKind, sender, recipient);
    result = prefix + sender + recipient + number;

    handedOut.open();
    handedOut.setFiltered(false);
    // An existing row is updated rather than a second one added, which keeps one row per pair,
    // data type and kind for locate to find.
    if (handedOut.locate("PLMNCODEOP;PLMNCODE;DataType;SeqNoType",
                         {sender, recipient, dataType, seqKind}, true))
      handedOut.edit();
    else handedOut.append();
    try {
      handedOut.fieldByName("PLMNCODEOP").setAsString(sender);
      handedOut.fieldByName("PLMNCODE").setAsString(recipient);
      handedOut.fieldByName("DataType").setAsString(dataType);
      handedOut.fieldByName("SeqNoType").setAsString(seqKind);
      handedOut.fieldByName("FileLastSeqNo").setAsString(number);
      handedOut.post();
    } catch (...) {
      // Cancelling drops the half-filled row so that the dataset does not stay in edit or insert
      // state; the exception then goes on to the surrounding guard.
      handedOut.cancel();
      throw;
    }
  });
  return result;
}

// Each line reads "source,destination". The first line whose source matches wins, so later
// duplicates have no effect. The comparison is exact, including case, after blanks around the
// source are trimmed; no match gives "".
std::string getFilenameFromMapFile(const std::vector<std::string>& mapLines,
                                   const std::string& sourceName) {
  return guarded({.label = "UUtils.getFilenameFromMapFile", .log = LogFile::Utilities}, {},
                 [&]() -> std::string {
                   for (const std::string& line : mapLines) {
                     size_t comma = line.find(',');
                     // A line without a comma gets an empty source and so is passed over for any
                     // real file name.
                     std::string source = qv::trim(
                         comma == std::string::npos ? std::string() : line.substr(0, comma));
                     if (source != sourceName) continue;
                     // Everything after the first comma is the destination, so further commas stay
                     // in the name and are left for validateFilename to judge.
                     return qv::trim(line.substr(comma + 1));
                   }
                   return {};
                 });
}

std::string getDestinationFilename(Session& session, const std::string& dataType,
                                   FileKind sourceKind, const std::string& sourceName,
                                   FileKind destKind, const std::string& rule,
                                   const std::vector<std::string>* mapLines) {
  return guarded({.label = "UUtils.getDestinationFilename", .log = LogFile::Utilities}, {},
                 [&]() -> std::string {
                   // Keeps the source's sequence number and touches no dataset, unlike "SEQUENCE".
                   // From "CDAAAAABBBBB00123" with type "C", Rap gives "RCBBBBBAAAAA00123" and
                   // Nrtrde gives "NRAAAAABBBBB0000123". A source that is not Tap has a name only
                   // when it stays Nrtrde.
                   if (rule == "SOURCEFILE") {
                     if (sourceKind == FileKind::Tap && destKind == FileKind::Tap)
                       return sourceName;
                     if (sourceKind == FileKind::Nrtrde && destKind == FileKind::Nrtrde)
                       return sourceName;
                     if (sourceKind != FileKind::Tap) return {};
                     TFilenameSegments src = getFilenameSegments(FileKind::Tap, sourceName);
                     std::string prefix = GetFilenamePrefix(FileKind::Tap, dataType, destKind);
                     std::string sender, recipient;
                     GetDestSenderRecipient(src.sender, src.recipient, destKind, sender, recipient);
                     // NRTRDE numbers have 7 digits: the TAP number is widened.
                     if (destKind == FileKind::Rap)
                       return prefix + sender + recipient + src.sequence;
                     return prefix + sender + recipient + "00" + src.sequence;
                   }
                   if (rule == "MAPFILE") {
                     // An empty list stands in for a null pointer, so a missing mapping file
                     // simply means that no name is found. Being static, it can be bound by
                     // reference without copying the caller's lines.
                     static const std::vector<std::string> none;
                     return getFilenameFromMapFile(mapLines ? *mapLines : none, sourceName);
                   }
                   if (rule == "SEQUENCE")
                     return getFilenameFromLastSequence(session, dataType, sourceKind, destKind,
                                                        sourceName);
                   return {};
                 });
}

// Returns the warning to show, or "" when the name is accepted. Length is tested before the
// prefix, so a name wrong in both ways is reported as an invalid name. Kinds other than the three
// below have only the plain-name test.
std::string validateFilename(const std::string& kindText, const std::string& name) {
  const FileKind kind = catalogue::fileKindOf(kindText);
  std::string invalidName = "Warning: Invalid " + kindText + " file name!";
  std::string invalidPrefix = "Warning: Invalid " + kindText + " file name prefix!";
  std::string prefix = name.substr(0, 2);
  // The name becomes a file in the output folder and a word of a batch line.
  if (!name.empty() && !isPlainName(name)) return invalidName;
  if (kind == FileKind::Tap || kind == FileKind::Rap) {
    if (name.size() != 17) return invalidName;
    if (kind == FileKind::Tap && prefix != "TD" && prefix != "CD") return invalidPrefix;
    if (kind == FileKind::Rap && prefix != "RC" && prefix != "RT") return invalidPrefix;
  } else if (kind == FileKind::Nrtrde) {
    if (name.size() != 19) return invalidName;
    if (prefix != "NR") return invalidPrefix;
  }
  return {};
}

std::string getExtension(const std::string& name) {
  // The search starts from the front, so the extension is everything after the first dot: "A.B.C"
  // gives "b.c". A name ending in its only dot gives "", the same as one without a dot.
  size_t dot = name.find('.');
  if (dot == std::string::npos) return {};
  return qv::trim(files::lower(name.substr(dot + 1)));
}

// Returns 0 for a name without an extension, 3 for one with an extension, and -1 as the guard's
// fallback when the name is refused. As a side effect it raises session.results.LargestFileSize,
// in KB, to the largest size met so far.
int filePrecheckIsOk(Session& session, const std::string& name) {
  return guarded({.label = "UUTils.filePrecheckIsOk", .log = LogFile::Utilities}, -1, [&]() -> int {
    if (!isPlainName(name)) throw std::runtime_error("not a plain file name: " + name);
    struct stat st {};
    std::string path = joinPath(session.files.loadFolder, name);
    // A file that cannot be examined counts as 0 KB, so it leaves the maximum alone and does not
    // change the result.
    double sizeKB = ::stat(path.c_str(), &st) == 0 ? static_cast<double>(st.st_size) / 1024.0 : 0.0;
    double& largest = session.results.LargestFileSize;
    if (sizeKB > largest) largest = sizeKB;
    return getExtension(name).empty() ? 0 : 3;
  });
}

// A blank folder gives "" even if a subfolder is named, so a relative path is never formed from
// the subfolder alone.
std::string getDestFilePath(const std::string& folder, const std::string& subFolder) {
  std::string base = qv::trim(folder);
  if (base.empty()) return {};
  std::string sub = qv::trim(subFolder);
  return sub.empty() ? base : joinPath(base, sub);
}

std::string ShowDestFilePath(const std::string& folder, QLineEdit* edit) {
  std::string path = getDestFilePath(folder, "");
  if (edit) edit->setText(QString::fromStdString(path));
  return path;
}

// Returns "" when both folders can be used, otherwise the message to show. It is more than a
// check: a missing destination folder is created, while a missing source folder is only reported.
std::string checkExistenceOfSourceAndDestPath(const std::string& sourceFolder,
                                              const std::string& destFolder) {
  return guarded({.label = "UUtils.checkExistenceOfSourceAndDestPath", .log = LogFile::Utilities},
                 {}, [&]() -> std::string {
                   if (sourceFolder.empty()) return "Warning: File Source Path is empty !";
                   if (destFolder.empty()) return "Warning: File Destination Path is empty !";
                   if (!folderExists(sourceFolder))
                     return "Warning: File Source directory does not exist !";
                   // mkdir makes just the last level, so a missing parent directory also ends in
                   // this message. The source was tested before, so no folder is created when the
                   // source is absent.
                   if (!folderExists(destFolder) && ::mkdir(destFolder.c_str(), 0755) != 0)
                     return "Cannot create " + destFolder + " !" + "\r" +
                            "Please Check the name and your write permission on this directory !";
                   return {};
                 });
}

std::vector<std::string> readMappingLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // getline strips only the line feed, so a file with Windows line ends would otherwise leave a
    // carriage return on each line. Blank lines are kept.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qv::wb::UUtils
