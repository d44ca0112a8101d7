#pragma once
// The workbench's shared routines: the log, small text and date helpers,
// special folders, the XML document routines, the per-file arrays and the
// workspace clean-up.
#include <QDateTime>
#include <QThread>
#include <QTime>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "platform/clientdataset/clientdataset.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::UShared {

// ---- log -----------------------------------------------------------------
extern std::string VersionText;        // "major.minor.release", set once at start
extern const std::string LogCategory;  // "Standard"

// Appends "date time message label code version category" to "MsgLog.txt" in
// the data folder's "tmp" folder. Serialised; a line that cannot be written
// is lost without a word.
void WriteMsgLog(const std::string& label, const std::string& message, const std::string& version,
                 const std::string& category, int code);
// A line under the program's version and log category: what the units log.
void WriteMsgLogLine(const std::string& label, const std::string& message, int code = 0);
// The log file of WriteMsgLog ("" while no data folder is known).
std::string MsgLogPath();

// ---- dates ---------------------------------------------------------------
struct TFormatSettings {
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "YYYY/MM/DD";
  std::string ShortTimeFormat = "HH:MM:SS";
  std::string LongTimeFormat = "HH:MM:SS";
};
extern TFormatSettings StoreFormatSettings;
void setDateFormatSettings(TFormatSettings& settings);
// A date and time written with the settings: short date, a blank, long time.
std::string FormatStoreDateTime(const QDateTime& when, const TFormatSettings& settings);

std::string GetStoreTimeStr(const QTime& time);  // "HH:MM:SS"
std::string GetNowStampStr(int length);

// ---- small routines ------------------------------------------------------
bool IsDefined(const std::string& text);
std::string RemoveExtension(const std::string& fileName);
int GetBERFileFileID(Session& session, const std::string& fileName);
int GetNextSeqNo(ClientDataSet& table, int startValue, int& counter);
std::string ZeroPadInt(long long value, int width);
std::string PadRightStr(const std::string& text, int width);
std::string NewSessionId();
int GetVersionHelpContext(catalogue::FileKind fileKind, const std::string& version);

// Special folder codes of the original platform.
constexpr int CSIDL_PERSONAL = 5;
constexpr int CSIDL_APPDATA = 26;
constexpr int CSIDL_LOCAL_APPDATA = 28;
std::string GetSpecialFolderPath(int folderCode, bool create);

// ---- XML documents -------------------------------------------------------
// An opened document (changes are written back when it is released), or null.
XmlDocumentPtr GetXMLDocument(const std::string& fileName);
XmlDocumentPtr GetXMLDocument(const std::string& fileName, std::string& errorText);
XmlDocumentPtr createXMLFile(const std::string& fileName, const std::string& rootName);
bool CheckXmlFileBeforeLoading(const std::string& fileName);
XmlNode getCEDListNode(const std::string& listName, catalogue::FileKind fileKind, XmlNode root);
XmlNode GetFindStartXMLNode(Session& session, const std::string& listName,
                            const std::string& rootName, XmlDocument& doc,
                            catalogue::FileKind fileKind, const std::string& nodeName, int index,
                            bool byName);
bool isCEDRecordName(Session& session, const std::string& name);
int getCEDID(XmlNode element);

// ---- the open files --------------------------------------------------------
// One slot per open file, indexed by the file ID minus 1.
using TBERXMLFilesRefArray = std::vector<XmlDocumentPtr>;
using TERRORCDSRefArray = std::vector<std::unique_ptr<ClientDataSet>>;

// ---- workspace clean-up --------------------------------------------------
bool DeleteInstanceTempFiles(const std::string& folder, const std::string& mask, bool removeFolder);
bool canCleanup(Session& session, const std::string& mode, const std::string& folderName,
                const QDateTime& folderTime);
void DeleteTmpFiles(Session& session, const std::string& mode);

}  // namespace qv::wb::UShared

namespace qv::wb {

// Removes instance workspaces older than 12 hours beside the main thread.
class TBackGroundTaskThread : public QThread {
 public:
  explicit TBackGroundTaskThread(Session& session, QObject* parent = nullptr)
      : QThread(parent), session(session) {}
  Session& session;

 protected:
  void run() override { Execute(); }
  void Execute();
};

// Arms the main window's follow-up timer for a decode run.
void StartFollowProcessTimer(Session& session);

}  // namespace qv::wb
