// The ready test and load of one decoded file and of its error packets.
//
// The tools write every output under a temporary name and rename it, so an
// output that exists is whole. A file with call events is ready once its
// first call-event page and its decoded document exist. A file without call
// events (a notification, an acknowledgement, a run without call-event
// pages) is ready once its decoded document exists and its decode list holds
// the run's result. A validation is over once its new error list and the
// list's result exist: the document from before the validation never counts.
#include "workbench/engine/loading/loading.hpp"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "contract/exchanged_files.hpp"
#include "platform/path.hpp"
#include "platform/regularfile.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/datasets/packet_stream.hpp"
#include "workbench/engine/loading/error_rows_index.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb::UShared {

bool toolRunGoing(Session& session, int fileID) {
  return qv::isRegularFile(session.values.workspace + batchFileName(std::to_string(fileID)));
}

namespace {

// Whether the workspace's split-file list has the rows of a file.
bool splitListNamesFile(Session& session, const std::string& fileName) {
  const std::string path = workspaceFile(session, std::string(contract::kSplitTableName));
  if (!qv::isRegularFile(path)) return false;
  try {
    ClientDataSet list("CEDSplitFilesList");
    loadPacketFile(list, path);
    return list.locate("Filename", {fileName});
  } catch (const std::exception&) {
    return false;  // being replaced: the next look reads the new one
  }
}

// A few milliseconds of the main thread's event loop while a worker reads
// (never shortened by the tests' wait factor: the caller looks again).
void letEventsRun() {
  constexpr int kLookMs = 5;
  if (!QCoreApplication::instance()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kLookMs));
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(kLookMs, &loop, &QEventLoop::quit);
  loop.exec();
}

bool validSlot(int fileID, size_t slotCount) {
  return fileID >= 1 && static_cast<size_t>(fileID) <= slotCount;
}

// The first element of the decode list's root: the entry of the file.
XmlNode decodeListEntry(XmlDocument& list) { return list.documentElement().firstChild(); }

std::string decodeListPath(Session& session, int fileID) {
  return session.values.workspace + contract::fileListName(contract::kDecodeListPrefix, fileID);
}

// Ready although the first call-event page is missing: the decoded document
// and the run's result are there (a file without call events).
bool readyWithoutPage(Session& session, int fileID, const std::string& docPath) {
  return qv::isRegularFile(docPath) && !decodeListResult(session, fileID).empty();
}

// The list's result comes last, after the document; a RAP run writes no
// error packets, so only a TAP run's new error list is waited for.
bool validationOutputsReady(Session& session, int fileID, const std::string& fileName) {
  bool errorsWritten = session.values.CurrentFileType == FileKind::Rap ||
                       qv::isRegularFile(workspaceFile(session, contract::errListFile(fileName)));
  return decodeListResult(session, fileID) == "validated" && errorsWritten &&
         qv::isRegularFile(workspaceFile(session, fileName, ".xml"));
}

// A wait for the tool's outputs of one file, over once `ready` holds; from
// the first second on the status bar says what is awaited and for how long.
void waitForToolOutputs(Session& session, const std::string& fileName,
                        const std::function<bool()>& ready) {
  const auto start = std::chrono::steady_clock::now();
  long shown = 0;
  waitForOutputBySize(session, session.results.LargestFileSize, [&] {
    if (ready()) return true;
    const long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count();
    if (seconds >= 1 && seconds != shown) {
      shown = seconds;
      DisplayActionState(session,
                         "Waiting for the codec tool's outputs of " + fileName + ": " +
                             std::to_string(seconds) + " s",
                         0);
      emit session.events().repaintStatus();
    }
    return false;
  });
  // The run's own text again (the launcher's): its end writes its outcome there.
  if (shown) DisplayActionState(session, "Data decoding in progress...", 0);
}

void reportLoadFailure(Session& session, const std::string& fileName, const std::string& message) {
  if (message.find("used by another process") != std::string::npos) return;
  std::string text = fileName + " " + message;
  ResultsState& rs = session.results;
  if (text == rs.LastLoadFailure) return;
  rs.LastLoadFailure = text;
  AddToMessagesList(session, -1, -1, "Loading failed on: " + text, 0);
}

// Parses the decoded document into the file's slot; the caller counts it.
bool activateDocument(Session& session, int fileID, const std::string& fileName,
                      const std::string& docPath, const std::string& spy) {
  std::string message;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    auto doc = std::make_shared<XmlDocument>();
    if (doc->loadFromFile(docPath, &message)) {
      doc->setAutoSave(true);
      session.BERXMLFiles[fileID - 1] = doc;
      return true;
    }
  }
  WriteMsgLogLine("UShared.loadOneBERFileToMemory 1",
                  fileName + " " + message + ",try spy=" + spy + ",file=" + fileName);
  reportLoadFailure(session, fileName, message);
  return false;
}

void countLoadedFile(Session& session, const std::string& action, int fileID,
                     const std::string& fileName, const std::string& mode) {
  ProgramValues& pv = session.values;
  ResultsState& rs = session.results;
  XmlDocumentPtr doc = session.BERXMLFiles[fileID - 1];
  if (doc && !doc->documentElement().isNull()) {
    UpdateLoadedFilesCDS(session.DMTAP->LoadedFiles, "dsEdit", fileID, fileName, 30, "");
    if (mode == modes::kFirstTimeLoad) ++pv.LoadedFileCount;
  }
  if (action == modes::kDecode) {
    if (pv.LoadedFileCount >= rs.StartedFileCount)
      pv.LoadedFileCount = UDMTAP::GetTableRecordCount(session.DMTAP->LoadedFiles, "Status = 30");
    showLoadedFileCount(session, action, pv.LoadedFileCount, rs.StartedFileCount);
  }
  emit session.events().repaintStatus();
}

// The bytes of a list file in short: its size and a 64-bit hash of them.
struct ListPrint {
  long long size = -1;
  std::uint64_t hash = 0;
  bool operator==(const ListPrint& other) const { return size == other.size && hash == other.hash; }
};

ListPrint printOf(const std::string& path) {
  ListPrint print;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return print;
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  long long size = 0;
  std::vector<unsigned char> block(1 << 20);
  for (size_t n; (n = std::fread(block.data(), 1, block.size(), file)) > 0;) {
    for (size_t i = 0; i < n; ++i) hash = (hash ^ block[i]) * 1099511628211ull;
    size += static_cast<long long>(n);
  }
  const bool read = !std::ferror(file);
  std::fclose(file);
  if (read) print = {size, hash};
  return print;
}

// The print of the file each error dataset was read from: a reload whose
// list has the same bytes keeps the rows it has.
std::map<const ClientDataSet*, ListPrint>& slotPrints() {
  static std::map<const ClientDataSet*, ListPrint> prints;
  return prints;
}

const ListPrint* printOfSlot(const ClientDataSet* slot) {
  auto at = slot ? slotPrints().find(slot) : slotPrints().end();
  return at == slotPrints().end() ? nullptr : &at->second;
}

// An error list read on a thread of its own into a dataset of its own (a
// large file's list runs to hundreds of MB): the window meanwhile draws what
// was asked of it and answers the user. A list with the bytes of `known`
// (those the file's rows were read from) is not read again.
class ErrorListRead {
 public:
  ErrorListRead(const std::string& path, const ListPrint* known)
      : staged_(std::make_shared<ClientDataSet>("ERRORLIST")),
        rows_(std::make_shared<std::atomic<int>>(0)) {
    reader_ =
        std::thread([this, path, known = known ? std::optional<ListPrint>(*known) : std::nullopt] {
          try {
            print_ = printOf(path);
            unchanged_ = known && print_.size >= 0 && print_ == *known;
            if (!unchanged_) {
              loadPacketFile(*staged_, path, [rows = rows_](int read) { *rows = read; });
              index_ = indexOf(*staged_);
            }
          } catch (...) {
            failure_ = std::current_exception();
          }
          rows_->store(kDone);
        });
  }
  ~ErrorListRead() {
    if (reader_.joinable()) reader_.join();
  }
  ErrorListRead(const ErrorListRead&) = delete;
  ErrorListRead& operator=(const ErrorListRead&) = delete;

  bool done() const { return rows_->load() == kDone; }
  int rowsRead() const { return std::max(0, rows_->load()); }
  // Once done: whether the list has the bytes it was known to have, the
  // print of the bytes read, and the rows read (the reader's failure is
  // raised here).
  bool unchanged() {
    finish();
    return unchanged_;
  }
  const ListPrint& print() {
    finish();
    return print_;
  }
  std::shared_ptr<ClientDataSet> take() {
    finish();
    return staged_;
  }
  // Where the errors of each call event stand in the rows read (null for a
  // list that is walked instead).
  std::shared_ptr<const ErrorRowsIndex> index() {
    finish();
    return index_;
  }

 private:
  static std::shared_ptr<const ErrorRowsIndex> indexOf(ClientDataSet& rows) {
    try {
      return std::make_shared<const ErrorRowsIndex>(rows);
    } catch (const DataSetError&) {
      return nullptr;
    }
  }
  void finish() {
    if (reader_.joinable()) reader_.join();
    if (failure_) std::rethrow_exception(failure_);
  }
  static constexpr int kDone = -1;
  std::shared_ptr<ClientDataSet> staged_;
  std::shared_ptr<std::atomic<int>> rows_;
  std::exception_ptr failure_;
  ListPrint print_;
  bool unchanged_ = false;
  std::shared_ptr<const ErrorRowsIndex> index_;
  std::thread reader_;
};

// The lists whose reads began before their turn (the files of a run that
// loaded together are read at once), by path.
std::map<std::string, std::unique_ptr<ErrorListRead>>& readsBegun() {
  static std::map<std::string, std::unique_ptr<ErrorListRead>> reads;
  return reads;
}

std::unique_ptr<ErrorListRead> errorListRead(const std::string& path, const ClientDataSet* slot) {
  auto& begun = readsBegun();
  auto at = begun.find(path);
  if (at == begun.end()) return std::make_unique<ErrorListRead>(path, printOfSlot(slot));
  std::unique_ptr<ErrorListRead> read = std::move(at->second);
  begun.erase(at);
  return read;
}

// The error list read into the file's slot, the status bar counting the
// rows. A reload reads into the dataset the file already has: the views and
// the error list window hold that dataset while the event loop runs on
// through the waits of a reload, so it must never be freed under them. It
// comes back unfiltered and unordered, as a first load gives it; a packet
// that cannot be read leaves the rows it had (unfiltered).
void loadErrorList(Session& session, std::unique_ptr<ClientDataSet>& slot, const std::string& path,
                   const std::string& fileName) {
  std::unique_ptr<ErrorListRead> read = errorListRead(path, slot.get());
  bool shown = false;
  int lastShown = 0;
  while (!read->done()) {
    letEventsRun();
    const int rows = read->rowsRead();
    if (rows > lastShown) {
      shown = true;
      lastShown = rows;
      emit session.events().showStatusMessage("Loading the error list of " + fileName + ": " +
                                              std::to_string(rows) + " errors");
      emit session.events().repaintStatus();
    }
  }
  if (shown) emit session.events().showStatusMessage("");
  if (slot && read->unchanged()) {
    // The rows the file has already, as a read gives them.
    slot->setFiltered(false);
    slot->setFilter("");
    slot->setIndexFieldNames("");
    slot->first();
    return;
  }
  std::shared_ptr<ClientDataSet> staged = read->take();
  if (slot) {
    forgetErrorListBytes(slot.get());
    slot->setFiltered(false);
    slot->setFilter("");
    slot->setIndexFieldNames("");
  } else {
    slot = std::make_unique<ClientDataSet>("ERRORLIST");
  }
  slot->cloneCursor(*staged, true);
  slotPrints()[slot.get()] = read->print();
  keepErrorRowsIndex(slot.get(), read->index());
}

}  // namespace

std::string workspaceFile(Session& session, const std::string& fileName,
                          const std::string& suffix) {
  return session.values.workspace + fileName + suffix;
}

std::string workspaceFile(Session& session, const std::string& name) {
  return session.values.workspace + name;
}

std::string decodeListResult(Session& session, int fileID) {
  std::string path = decodeListPath(session, fileID);
  struct ::stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  // The waits for a run's end look every few milliseconds, and a large
  // file's list names each of its thousand split files: the list is read
  // again only once it has been replaced (the tools and the window write it
  // under a temporary name and rename it) or changed.
  struct Read {
    std::string path;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{}, changed{};
    std::string result;
  };
  static Read last;
  if (last.path == path && last.inode == st.st_ino && last.size == st.st_size &&
      last.modified.tv_sec == st.st_mtim.tv_sec && last.modified.tv_nsec == st.st_mtim.tv_nsec &&
      last.changed.tv_sec == st.st_ctim.tv_sec && last.changed.tv_nsec == st.st_ctim.tv_nsec)
    return last.result;
  XmlDocument list;
  if (!list.loadFromFile(path)) return {};
  XmlNode entry = decodeListEntry(list);
  const std::string result =
      entry.isNull() ? std::string() : entry.attribute("result").value_or("");
  last = {path, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, result};
  return result;
}

bool clearDecodeListResult(Session& session, int fileID) {
  std::string path = decodeListPath(session, fileID);
  if (!qv::isRegularFile(path)) return true;
  XmlDocument list;
  if (!list.loadFromFile(path)) return false;
  XmlNode entry = decodeListEntry(list);
  if (entry.isNull() || !entry.hasAttribute("result")) return true;
  entry.setAttribute("result", "");
  return list.save(path);
}

XmlDocumentPtr fileDocument(Session& session, int fileID) {
  if (!validSlot(fileID, session.BERXMLFiles.size())) return nullptr;
  return session.BERXMLFiles[fileID - 1];
}

ClientDataSet* fileErrorDataset(Session& session, int fileID) {
  if (!validSlot(fileID, session.ErrorDatasets.size())) return nullptr;
  return session.ErrorDatasets[fileID - 1].get();
}

void dropFileDocument(Session& session, int fileID) {
  if (validSlot(fileID, session.BERXMLFiles.size())) session.BERXMLFiles[fileID - 1].reset();
}

bool toolOutputsBegun(Session& session, int fileID, const std::string& fileName, bool validation) {
  if (!toolRunGoing(session, fileID)) return true;
  if (validation) return validationOutputsReady(session, fileID, fileName);
  for (const std::string& name :
       {fileName + ".hex.xml", contract::cedPageFile(fileName, 1), fileName + ".xml"})
    if (qv::isRegularFile(workspaceFile(session, name))) return true;
  return false;
}

bool loadOneBERFileToMemory(Session& session, const std::string& action, int fileID,
                            const std::string& fileName, const std::string& mode) {
  const std::string firstPage = workspaceFile(session, contract::cedPageFile(fileName, 1));
  const std::string dump = workspaceFile(session, fileName, ".hex.xml");
  const std::string docPath = workspaceFile(session, fileName, ".xml");
  const bool validation = action == modes::kValidate;
  std::string reachedPath, spy = "0";
  bool loaded = false;
  int pass = 0;
  try {
    if (!validSlot(fileID, session.BERXMLFiles.size())) return false;
    while (true) {
      spy = "1";
      if (validation && !validationOutputsReady(session, fileID, fileName)) {
        // The validation run has not finished: wait for its outputs, no longer than they take.
        waitForToolOutputs(session, fileName, [&] {
          return validationOutputsReady(session, fileID, fileName) ||
                 !toolRunGoing(session, fileID);
        });
        if (++pass == 2) {
          WriteMsgLogLine("UShared.loadOneBERFileToMemory",
                          workspaceFile(session, contract::errListFile(fileName)) +
                              " (one):  NOTREADY, spy=" + spy + ",file=" + docPath);
          return false;
        }
        continue;
      }
      if (!validation && !qv::isRegularFile(firstPage) &&
          !readyWithoutPage(session, fileID, docPath)) {
        if (++pass == 2)
          WriteMsgLogLine("UShared.loadOneBERFileToMemory",
                          firstPage + " (two): NOTREADY, spy=" + spy + ",file=" + reachedPath);
        if (!qv::isRegularFile(dump)) return false;
        // The tool is running: its page and document, or its end, end the wait.
        waitForToolOutputs(session, fileName, [&] {
          return (qv::isRegularFile(firstPage) && qv::isRegularFile(docPath)) ||
                 readyWithoutPage(session, fileID, docPath) || !qv::isRegularFile(dump) ||
                 !toolRunGoing(session, fileID);
        });
        if (pass != 2) continue;
        return false;
      }
      spy = "2";
      reachedPath = docPath;
      // A decode's tool adds the file's rows to the split-file list, from
      // which the call-event pages are found, after the document (for a
      // large file tens of ms later): a file with call events is ready once
      // the list names it or the tool has ended, so that no draw finds the
      // document without its pages.
      const auto written = [&] {
        return qv::isRegularFile(docPath) &&
               (validation || !qv::isRegularFile(firstPage) || !toolRunGoing(session, fileID) ||
                splitListNamesFile(session, fileName));
      };
      if (!written()) {
        waitForToolOutputs(session, fileName,
                           [&] { return written() || !toolRunGoing(session, fileID); });
        // A document that came during the wait loads now: a large file's
        // tool outlasts a wait, and a second one ended by the document must
        // not send the file to the next tick's stall handling.
        if (!written()) {
          if (++pass == 2) {
            WriteMsgLogLine("UShared.loadOneBERFileToMemory",
                            docPath + " (one):  NOTREADY, spy=" + spy + ",file=" + docPath);
            return false;
          }
          continue;
        }
      }
      spy = "3";
      if (action == modes::kUpdate) dropFileDocument(session, fileID);
      if (session.BERXMLFiles[fileID - 1]) return true;
      if (!activateDocument(session, fileID, fileName, docPath, spy)) return false;
      loaded = true;
      spy = "4";
      if (session.results.DeferErrorLists && mode == modes::kFirstTimeLoad)
        session.results.PendingErrorLists.emplace_back(fileID, fileName);
      else SaveValidationErrorsPerFile(session, fileID, fileName);
      spy = "5";
      countLoadedFile(session, action, fileID, fileName, mode);
      return true;
    }
  } catch (const std::exception& e) {
    WriteMsgLogLine("UShared.loadOneBERFileToMemory",
                    docPath + " " + e.what() + ",  (three): spy=" + spy + ",file=" + docPath);
  }
  return loaded;
}

void SaveValidationErrorsPerFile(Session& session, int fileID, const std::string& fileName) {
  std::string spy = "0";
  guarded(
      {.label = "UShared.SaveValidationErrorsPerFile (3)",
       .message = [&](const std::string& what) { return what + " spy=" + spy + " " + fileName; }},
      [&] {
        ClientDataSet& counts = session.DMTAP->BERFilesErrorsCount;
        counts.open();
        counts.first();
        if (counts.locate("FileID", {std::to_string(fileID)})) counts.deleteRecord();
        const std::string errPath = workspaceFile(session, contract::errListFile(fileName));
        if (!qv::isRegularFile(errPath) || !validSlot(fileID, session.ErrorDatasets.size())) return;
        ClientDataSet countPacket("ERRCOUNT");
        bool loaded = false;
        for (int attempt = 1; attempt <= 3 && !loaded; ++attempt) {
          try {
            spy = "1";
            countPacket.loadFromFile(workspaceFile(session, contract::errCountFile(fileName)));
            spy = "2";
            loadErrorList(session, session.ErrorDatasets[fileID - 1], errPath, fileName);
            loaded = true;
            waitKeepingEventsAlive(100);
          } catch (const std::exception& e) {
            if (attempt == 3)
              WriteMsgLogLine("UShared.SaveValidationErrorsPerFile (2)",
                              std::string(e.what()) + " spy=" + spy + " " + fileName);
            else waitKeepingEventsAlive(3000);
          }
        }
        if (!loaded) return;
        spy = "3";
        countPacket.first();
        int fatal = 0, severe = 0, warning = 0;
        if (!countPacket.eof()) {
          if (auto f = countPacket.findField("Fatal")) fatal = f->asInteger();
          if (auto f = countPacket.findField("Severe")) severe = f->asInteger();
          if (auto f = countPacket.findField("Warning")) warning = f->asInteger();
        }
        if (fatal != 0 || severe != 0 || warning != 0) {
          counts.insert();
          counts.fieldByName("FileID").setAsInteger(fileID);
          counts.fieldByName("Filename").setAsString(fileName);
          counts.fieldByName("Fatal").setAsInteger(fatal);
          counts.fieldByName("Severe").setAsInteger(severe);
          counts.fieldByName("Warning").setAsInteger(warning);
          counts.post();
        }
        session.results.ErrorFilterStartCEDID = getNextErrorCEDID(session, fileID);
      });
}

void loadPendingErrorLists(Session& session) {
  ResultsState& rs = session.results;
  if (rs.PendingErrorLists.empty()) return;
  std::vector<std::pair<int, std::string>> pending;
  pending.swap(rs.PendingErrorLists);
  // The lists are read at once, each on a thread of its own, while the
  // window draws the page asked for before; the panels show a list once its
  // tree is drawn.
  for (const auto& [fileID, fileName] : pending) {
    const std::string path = workspaceFile(session, contract::errListFile(fileName));
    if (qv::isRegularFile(path) && !readsBegun().count(path))
      readsBegun().emplace(path, std::make_unique<ErrorListRead>(
                                     path, printOfSlot(fileErrorDataset(session, fileID))));
  }
  for (const auto& [fileID, fileName] : pending)
    SaveValidationErrorsPerFile(session, fileID, fileName);
  // A read no slot took (its file went before its turn) ends here.
  readsBegun().clear();
  session.view().settleDrawing();
  for (const auto& [fileID, fileName] : pending) emit session.events().errorListLoaded(fileID);
}

void forgetErrorListBytes(const ClientDataSet* errors) {
  if (errors) slotPrints().erase(errors);
  else slotPrints().clear();
  forgetErrorRowsIndex(errors);
}

std::unique_ptr<ClientDataSet> loadErrorList(Session& session, const std::string& fileName) {
  return guarded("UShared.loadErrorList", nullptr, [&]() -> std::unique_ptr<ClientDataSet> {
    std::string path = workspaceFile(session, contract::errListFile(fileName));
    if (!qv::isRegularFile(path)) return nullptr;
    auto errors = std::make_unique<ClientDataSet>("ERRORLIST");
    loadPacketFile(*errors, path);
    return errors;
  });
}

bool isBERFiloaded(Session& session, const std::string& fileName, int& fileID) {
  return guarded("UShared.isBERFiloaded", false, [&]() -> bool {
    fileID = GetBERFileFileID(session, fileName);
    if (fileID < 1) return false;
    if (fileDocument(session, fileID)) {
      if (fileRewritten(session, fileID)) {
        dropFileDocument(session, fileID);
        setFileRewritten(session, fileID, false);
        return false;
      }
      return true;
    }
    return loadOneBERFileToMemory(session, modes::kDecode, fileID, fileName, modes::kFirstTimeLoad);
  });
}

void UpdateLoadedFilesCDS(ClientDataSet& table, const std::string& action, int fileID,
                          const std::string& fileName, int status, const std::string& filePath) {
  guarded({.label = "UShared.UpdateLoadedFilesCDS",
           .before =
               [&](const std::string&) {
                 if (table.active() && table.state() != DataSetState::Browse) table.cancel();
               }},
          [&] {
            if (!table.active()) table.open();
            if (action == "dsInsert") {
              table.insert();
              table.fieldByName("FileID").setAsInteger(fileID);
              table.fieldByName("Filename").setAsString(fileName);
              if (!filePath.empty())
                if (auto f = table.findField("FilePath")) f->setAsString(filePath);
              table.post();
            } else if (action == "dsEdit") {
              if (table.locate("FileID", {std::to_string(fileID)})) {
                table.edit();
                table.fieldByName("Status").setAsInteger(status);
                table.post();
              }
            } else if (action == "dsDelete") {
              if (table.locate("FileID", {std::to_string(fileID)})) table.deleteRecord();
            }
          });
}

int getLoadedFilesStatus(Session& session, int fileID) {
  return guarded("UShared.getLoadedFilesStatus", 10, [&]() -> int {
    ClientDataSet& table = session.DMTAP->LoadedFiles;
    if (!table.active()) return 10;
    if (!table.locate("FileID", {std::to_string(fileID)})) return 10;
    return table.fieldByName("Status").asInteger();
  });
}

int getNextErrorCEDID(Session& session, int fileID) {
  return guarded("UShared.getNextErrorCEDID", 0, [&]() -> int {
    ClientDataSet* errors = fileErrorDataset(session, fileID);
    if (!errors || !errors->active() || errors->isEmpty()) return 0;
    if (errors->eof() && errors->bof()) errors->first();
    auto ced = errors->findField("CEDID");
    return ced ? ced->asInteger() : 0;
  });
}

}  // namespace qv::wb::UShared
