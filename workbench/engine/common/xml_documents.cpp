// The XML document routines of the shared layer.
#include <sys/stat.h>

#include <filesystem>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb::UShared {
namespace {

// XML routines log with the running program's path in front of their label.
std::string programLabel(const std::string& label) {
  // With the error code passed in, an unreadable link gives an empty path instead of an exception,
  // and the label then starts with the dot.
  std::error_code ec;
  std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  return exe + "." + label;
}

}  // namespace

// Returns nullptr on failure. The before hook stores the exception's text in errorText, and the
// message hook builds the log text from it, so the hooks depend on that order. A successful load
// leaves errorText as it was: judge the outcome by the pointer, not by the text.
XmlDocumentPtr GetXMLDocument(const std::string& fileName, std::string& errorText) {
  return guarded({.labelOf = [&] { return std::string(programLabel("UShared.GetXMLDocument")); },
                  .message = [&](const std::string&) { return errorText + ",File:" + fileName; },
                  .before = [&](const std::string& what) { errorText = what; }},
                 nullptr, [&]() -> XmlDocumentPtr {
                   CheckXmlFileBeforeLoading(fileName);
                   auto doc = std::make_shared<XmlDocument>();
                   std::string error;
                   if (!doc->loadFromFile(fileName, &error)) throw std::runtime_error(error);
                   doc->setAutoSave(true);
                   return doc;
                 });
}

XmlDocumentPtr GetXMLDocument(const std::string& fileName) {
  std::string ignored;
  return GetXMLDocument(fileName, ignored);
}

XmlDocumentPtr createXMLFile(const std::string& fileName, const std::string& rootName) {
  return guarded({.labelOf = [&] { return std::string(programLabel("UShared.createXMLFile")); },
                  .message = [&](const std::string& what) { return what + ",File:" + fileName; }},
                 nullptr, [&]() -> XmlDocumentPtr {
                   auto doc = std::make_shared<XmlDocument>();
                   doc->createNew(rootName);
                   // The name has to be set before save(), which is given no path here.
                   doc->setFileName(fileName);
                   doc->setAutoSave(true);
                   // Writing at once turns an unwritable target into a nullptr for the caller now,
                   // rather than a document that fails at a later save.
                   if (!doc->save()) throw std::runtime_error("Cannot write " + fileName);
                   return doc;
                 });
}

bool CheckXmlFileBeforeLoading(const std::string&) { return true; }

// The two kinds nest their lists differently: TAP keeps them under transferBatch, NRTRDE directly
// under the root. Another kind, or a null root, gives a null node.
XmlNode getCEDListNode(const std::string& listName, FileKind fileKind, XmlNode root) {
  if (root.isNull()) return {};
  if (fileKind == FileKind::Tap) return root.childNode("transferBatch").childNode(listName);
  if (fileKind == FileKind::Nrtrde) return root.childNode(listName);
  return {};
}

namespace {

XmlNode childByNameOrPosition(XmlNode list, const std::string& nodeName, int index, bool byName) {
  if (list.isNull()) return {};
  if (byName) return list.childNode(nodeName);
  auto children = list.childNodes();
  // Positions count from 1: with three children, 1 gives children[0] and 3 gives children[2],
  // while 0 and 4 give a null node.
  if (index < 1 || index > static_cast<int>(children.size())) return {};
  return children[index - 1];
}

}  // namespace

// Finds the node a display starts from. The root's own name wins for any file kind; after that
// only TAP and NRTRDE are resolved, and an index of -1 means that no list is involved.
XmlNode GetFindStartXMLNode(Session& session, const std::string& listName,
                            const std::string& rootName, XmlDocument& doc, FileKind fileKind,
                            const std::string& nodeName, int index, bool byName) {
  XmlNode root = doc.documentElement();
  if (nodeName == rootName) return root;
  if (fileKind != FileKind::Tap && fileKind != FileKind::Nrtrde) return {};
  // With byName set, the index only selects this branch and its value is not used further.
  if (index != -1)
    return childByNameOrPosition(getCEDListNode(listName, fileKind, root), nodeName, index, byName);
  if (fileKind == FileKind::Nrtrde) return root;
  // Tested before transferBatch, and nodeName plays no part in the choice.
  if (session.values.IsNotificationFile) return root.childNode("notification");
  XmlNode batch = root.childNode("transferBatch");
  if (batch.isNull()) return {};
  XmlNode named = batch.childNode(nodeName);
  // An unknown nodeName falls back to the whole batch, so a non-null result does not prove that
  // the named node exists.
  return named ? named : batch;
}

// The match is exact, including case, and depends on the session's current file kind: "moc" is a
// record name for NRTRDE but not for TAP.
bool isCEDRecordName(Session& session, const std::string& name) {
  static const char* kTap[] = {
      "mobileOriginatedCall",    "mobileTerminatedCall",      "gprsCall",
      "supplServiceEvent",       "serviceCentreUsage",        "contentTransaction",
      "locationService",         "valueAddedService",         "mobileSupplServiceCall",
      "APLMNServiceCentreUsage", "associatedChargeBreakdown", "associatedCamel"};
  static const char* kNrtrde[] = {"moc", "mtc", "gprs"};
  const FileKind kind = session.values.CurrentFileType;
  if (kind == FileKind::Tap) {
    for (const char* n : kTap)
      if (name == n) return true;
  } else if (kind == FileKind::Nrtrde) {
    for (const char* n : kNrtrde)
      if (name == n) return true;
  }
  return false;
}

int getCEDID(XmlNode element) {
  try {
    XmlNode parent = element.parentNode();
    if (element.isNull() || parent.isNull()) return -1;
    auto ced = parent.attribute("ced");
    // The parent's number takes precedence; the element's own is read only when the parent has
    // none.
    if (!ced) ced = element.attribute("ced");
    if (!ced) return -1;
    // Text that does not start with a number, or one too large for an int, makes stoi throw, which
    // the handler below turns into -1, the same answer as for a missing attribute.
    return std::stoi(*ced);
  } catch (...) {
    return -1;
  }
}

}  // namespace qv::wb::UShared
