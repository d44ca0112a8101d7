// "params.xml" (the values last chosen, per application type) and "setup.xml"
// (first-run flag and tools location).
#include "platform/path.hpp"
#include "platform/regularfile.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb::UUtils {
namespace {

// Both the reader and the writer of the parameters go through this path, so they work on the same
// file.
std::string paramsPath(Session& session) {
  return joinPath(session.values.dataFolder, "params.xml");
}

// root / GUI / <application type> / generalParameters, or a failure.
XmlNode generalParameters(Session& session, XmlDocument& doc) {
  // Walks down one level at a time so that the exception names the level that is missing; both
  // callers run inside guarded, which turns it into a log line. The returned node belongs to doc:
  // text set on its children is what doc.save writes.
  XmlNode gui = doc.documentElement().childNode("GUI");
  if (!gui) throw std::runtime_error("GUI not found in " + doc.fileName());
  XmlNode app = gui.childNode(session.values.appType);
  if (!app) throw std::runtime_error(session.values.appType + " not found in " + doc.fileName());
  XmlNode general = app.childNode("generalParameters");
  if (!general) throw std::runtime_error("generalParameters not found in " + doc.fileName());
  return general;
}

}  // namespace

// Takes the children of generalParameters in file order: a child with an unlisted name is skipped,
// and when a name occurs twice the later one wins.
void GetGeneralParams(Session& session, std::string& lastBERVers, std::string& lastExportDir,
                      std::string& lastTemplate, std::string& lastExportFormat,
                      std::string& localCurrency, std::string& lastLoadedFileDIR,
                      std::string& lastLoadedFileFilter, std::string& monitorFileName,
                      std::string& lastToFileType) {
  lastBERVers.clear();
  lastExportDir.clear();
  lastTemplate.clear();
  lastExportFormat.clear();
  localCurrency.clear();
  lastLoadedFileDIR.clear();
  // Derived from the workspace, not read from the file, so it is set even when there is no file or
  // the read fails. The two parts are joined as they stand, so the workspace has to end with its
  // separator.
  monitorFileName = session.values.workspace + "monitor.xml";
  // Without a parameters file the values stay empty, defaults included.
  const bool noFile = guarded(
      {.label = "UUtils.GetGeneralParams", .log = LogFile::Utilities}, false, [&]() -> bool {
        XmlDocumentPtr doc = UShared::GetXMLDocument(paramsPath(session));
        // True means only that no document was obtained. An exception makes guarded return false,
        // so a file lacking the GUI node still goes on to the defaults below.
        if (!doc) return true;
        XmlNode root = doc->documentElement();
        XmlNode api = root.childNode("API");
        if (XmlNode monitor = api.childNode("monitor")) {
          XmlNode fileName = monitor.childNode("filename");
          if (fileName && fileName.text() != monitorFileName) fileName.setText(monitorFileName);
        }
        for (XmlNode child : generalParameters(session, *doc).childNodes()) {
          const std::string name = child.nodeName();
          if (name == "lastBERVers") lastBERVers = child.text();
          else if (name == "lastExportDir") lastExportDir = child.text();
          else if (name == "lastTemplate") lastTemplate = child.text();
          else if (name == "lastExportFormat") lastExportFormat = child.text();
          else if (name == "localCurrency") localCurrency = child.text();
          else if (name == "lastLoadedFileDIR") lastLoadedFileDIR = child.text();
          else if (name == "lastLoadedFileFilter") lastLoadedFileFilter = child.text();
          else if (name == "lastToFileType") lastToFileType = child.text();
        }
        return false;
      });
  if (noFile) return;
  // Done after the loop because the children may come in any order. With lastExportDir empty and
  // lastLoadedFileDIR "/data/in", the export folder becomes "/data/in"; if both are empty it stays
  // empty.
  if (lastExportDir.empty()) lastExportDir = lastLoadedFileDIR;
  if (lastExportFormat.empty()) lastExportFormat = "BER";
}

// Loads the file again, changes the matching children and saves the whole document, so the
// sections of other application types are kept. Only children already present are changed; none is
// added, and localCurrency is left as it is. The caller gets no result: a failure ends up in the
// utilities log.
void SaveLastConnectionInfo(Session& session, const std::string& lastBERVers,
                            const std::string& lastExportDir, const std::string& lastTemplate,
                            const std::string& lastExportFormat,
                            const std::string& lastLoadedFileDIR,
                            const std::string& lastLoadedFileFilter,
                            const std::string& lastToFileType) {
  guarded({.label = "UUTils.SaveLastConnectionInfo", .log = LogFile::Utilities}, [&] {
    XmlDocument doc;
    std::string error;
    // Thrown rather than returned, so that guarded logs the reason with the path and nothing is
    // saved.
    if (!doc.loadFromFile(paramsPath(session), &error))
      throw std::runtime_error(error + " " + paramsPath(session));
    for (XmlNode child : generalParameters(session, doc).childNodes()) {
      const std::string name = child.nodeName();
      if (name == "lastBERVers") child.setText(lastBERVers);
      else if (name == "lastExportDir") child.setText(lastExportDir);
      else if (name == "lastTemplate") child.setText(lastTemplate);
      else if (name == "lastLoadedFileDIR") child.setText(lastLoadedFileDIR);
      else if (name == "lastLoadedFileFilter") child.setText(lastLoadedFileFilter);
      else if (name == "lastExportFormat") child.setText(lastExportFormat);
      else if (name == "lastToFileType") child.setText(lastToFileType);
    }
    if (!doc.save(paramsPath(session)))
      throw std::runtime_error("Cannot write " + paramsPath(session));
  });
}

// Gives true only when the flag was read. The early exits leave firstRun and attributeValue as the
// caller passed them, and a root without children fails without a message being set here. An
// exception also gives false, its text going to the log.
bool GetSeupFileValues(const std::string& filePath, const std::string& attributeName,
                       bool& firstRun, std::string& attributeValue, std::string& errorMessage) {
  return guarded({.label = "UUTils.GetSeupFileValues", .log = LogFile::Utilities}, false,
                 [&]() -> bool {
                   if (!qv::isRegularFile(filePath)) {
                     errorMessage = filePath + " does not exist";
                     return false;
                   }
                   XmlDocumentPtr doc = UShared::GetXMLDocument(filePath, errorMessage);
                   if (!doc) return false;
                   // Found by position, whatever its name, while SetSetupFileValues looks for a
                   // child named firstRun; the two meet on the same element only while firstRun is
                   // the root's first child.
                   XmlNode first = doc->documentElement().firstChild();
                   if (!first) return false;
                   // Only the exact text "Y" counts; "N", "y" or an empty text reads as false.
                   firstRun = first.text() == "Y";
                   // A missing attribute reads the same as an empty one.
                   attributeValue = first.attribute(attributeName).value_or("");
                   return true;
                 });
}

// Changes flag and attribute together on one element and then saves the whole document, so the
// file's other content stays. The file and its firstRun child must already exist; neither is
// created here.
bool SetSetupFileValues(const std::string& filePath, bool firstRun,
                        const std::string& attributeName, const std::string& attributeValue,
                        std::string& errorMessage) {
  return guarded({.label = "UUTils.SetSetupFileValues", .log = LogFile::Utilities}, false,
                 [&]() -> bool {
                   if (!qv::isRegularFile(filePath)) {
                     errorMessage = filePath + " does not exist";
                     return false;
                   }
                   XmlDocumentPtr doc = UShared::GetXMLDocument(filePath, errorMessage);
                   if (!doc) return false;
                   XmlNode flag = doc->documentElement().childNode("firstRun");
                   if (!flag) return false;
                   flag.setText(firstRun ? "Y" : "N");
                   flag.setAttribute(attributeName, attributeValue);
                   if (!doc->save(filePath)) throw std::runtime_error("Cannot write " + filePath);
                   return true;
                 });
}

}  // namespace qv::wb::UUtils
