// The META structure template of a release and the lookups in its copy.
#include "workbench/engine/meta/meta_files.hpp"

#include <QComboBox>
#include <QFileInfo>
#include <QTreeWidget>
#include <filesystem>

#include "catalogue/catalogue.hpp"
#include "platform/path.hpp"
#include "platform/regularfile.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/meta/value_rules.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/tree/file_tree.hpp"

namespace qv::wb::UUtils {
namespace {

// Replaces `target` by `source`; a missing source is no failure worth a word.
void copyReplacing(const std::string& source, const std::string& target) {
  // With an error code the copy reports a failure without throwing. The code is not looked at, so
  // callers have to check the file itself where it matters, and an older target stays in place
  // when the source is missing.
  std::error_code ec;
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
}

// The META copy, or null (with the " not found" line) when it is missing.
std::unique_ptr<XmlDocument> openMetaCopy(Session& session, const std::string& label,
                                          bool reportMissing) {
  ResultsState& rs = session.results;
  // A missing copy and an unreadable one are told apart: the first gives null, the second throws
  // further down and ends up in the guarded call of the routine that asked.
  if (!qv::isRegularFile(rs.MetaCopyPath)) {
    if (reportMissing) {
      std::string text = rs.MetaCopyPath + " not found";
      AddToMessagesList(session, rs.CurrentFileID, -1, text, 0);
      WriteUtilsMsgLogLine(label, text);
    }
    return nullptr;
  }
  auto doc = std::make_unique<XmlDocument>();
  std::string error;
  if (!doc->loadFromFile(rs.MetaCopyPath, &error)) throw std::runtime_error(error);
  return doc;
}

}  // namespace

// Gives bare file names without a folder. An unknown release, or one without a META name, returns
// false and leaves the three names untouched. The metaval name may be empty even when the result
// is true.
bool ReleaseFileNames(FileKind fileType, const std::string& release, std::string& help,
                      std::string& meta, std::string& metaval) {
  // The help of a release is one HTML page with an anchor per help context.
  const catalogue::ReleaseFacts* facts = catalogue::release(fileType, release);
  // The name is a C string, and a first character of zero means that it is empty.
  if (!facts || !*facts->meta) return false;
  help = facts->help;
  meta = facts->meta;
  metaval = catalogue::metavalOf(*facts);
  return true;
}

void GetBERVersionHelpAndMetaFile(Session& session, FileKind fileType, const std::string& release,
                                  std::string& helpFile, std::string& metaFile,
                                  std::string& metavalFile) {
  guarded({.label = "UUtils.GetBERVersionHelpAndMetaFile", .log = LogFile::Utilities}, [&] {
    // Cleared first, so that an unknown release leaves both paths empty. SetHelpVersion relies on
    // this to notice that there is nothing to use.
    helpFile.clear();
    metaFile.clear();
    std::string help, meta, metaval;
    if (ReleaseFileNames(fileType, release, help, meta, metaval)) {
      const ProgramValues& pv = session.values;
      const std::string bin = joinPath(pv.dataFolder, "bin");
      helpFile = pv.workspace + help;
      metaFile = pv.workspace + meta;
      if (!metaval.empty()) metavalFile = pv.workspace + metaval;
      // The lookups below read the copy in the workspace, not the template in the "bin" folder,
      // and a copy from another release under the same name is overwritten.
      copyReplacing(joinPath(bin, meta), metaFile);
      if (!metaval.empty()) copyReplacing(joinPath(bin, metaval), metavalFile);
      // The help is looked for in the workspace: copy it there from the
      // installation's "Help" folder.
      std::string install = pv.installFolder.empty() ? std::string(".") : pv.installFolder;
      // The name is matched without regard to letter case. Without an installation folder the
      // search starts from the current directory.
      copyReplacing(findFileNoCase(joinPath(install, "Help"), help), helpFile);
    }
    if (metaFile.empty())
      WriteUtilsMsgLogLine("UUtils.GetBERVersionHelpAndMetaFile", "22> Unable to load " + helpFile);
  });
}

// Has to run before the lookups of this file, as it sets the MetaCopyPath that openMetaCopy reads.
void SetHelpVersion(Session& session, FileKind fileType, const std::string& release) {
  guarded({.label = "UUtils.SetHelpVersion", .log = LogFile::Utilities}, [&] {
    ResultsState& rs = session.results;
    // The session's own paths are passed as results, so they change in place even when the routine
    // returns early below.
    GetBERVersionHelpAndMetaFile(session, fileType, release, rs.HelpFilePath, rs.MetaCopyPath,
                                 rs.MetavalCopyPath);
    if (rs.HelpFilePath.empty()) return;
    // A relative path would stop working once the current directory changes.
    std::string full =
        QFileInfo(QString::fromStdString(rs.HelpFilePath)).absoluteFilePath().toStdString();
    rs.HelpFilePath = full;
    // The copying reports no failure, so the file is checked here. When it is missing, the help
    // file used so far stays in force.
    if (qv::isRegularFile(full)) rs.ApplicationHelpFile = full;
  });
}

// Searches the node itself and then its children, depth first, so the first match in document
// order wins. The caller must pass done as false; it stays false when nothing is found, and once
// true it stops the search at every level.
void goToNode1stOccurInMetadataDoc(const XmlNode& node, const std::string& name, XmlNode& found,
                                   bool& done) {
  if (done || node.isNull()) return;
  if (node.nodeName() == name) {
    found = node;
    done = true;
    return;
  }
  if (XmlNodes::isTextElement(node)) return;
  for (const XmlNode& child : node.childNodes()) {
    goToNode1stOccurInMetadataDoc(child, name, found, done);
    if (done) return;
  }
}

// Looks for the field below the start node by its own name and those of its parent and
// grandparent, then reads its "lov" attribute. The lov result is written just before true is
// returned, so on false it keeps what the caller had in it.
bool FieldHaslov(Session& session, const std::string&, const std::string& baseBloc,
                 const std::string& grandParentName, const std::string& parentName,
                 const std::string& fieldName, int cedID, std::string& lov) {
  return guarded({.label = "UUtils.FieldHaslov", .log = LogFile::Utilities}, false, [&]() -> bool {
    // A missing META copy is not reported here and simply counts as a field without a list.
    auto meta = openMetaCopy(session, "UUtils.FieldHaslov", false);
    if (!meta) return false;
    XmlNode start =
        UShared::GetFindStartXMLNode(session, session.results.CEDListNodeName, "DataInterChange",
                                     *meta, session.values.CurrentFileType, baseBloc, cedID, true);
    XmlNode found;
    bool done = false;
    UShared::goToMetadataXMLNode(start, grandParentName, parentName, fieldName, found, done);
    if (found.isNull()) {
      WriteUtilsMsgLogLine("UUtils.FieldHaslov", "FieldHaslov node Not found");
      return false;
    }
    auto value = found.attribute("lov");
    // An absent attribute gives false. An attribute that is present but empty gives true with an
    // empty lov.
    if (!value) return false;
    lov = *value;
    return true;
  });
}

// Finds the field in the same way as FieldHaslov, but an unknown field is not logged. On false the
// rule is left unchanged.
bool FieldValueRule(Session& session, const std::string& baseBloc,
                    const std::string& grandParentName, const std::string& parentName,
                    const std::string& fieldName, int cedID, TValueRule& rule) {
  return guarded(
      {.label = "UUtils.FieldValueRule", .log = LogFile::Utilities}, false, [&]() -> bool {
        auto meta = openMetaCopy(session, "UUtils.FieldValueRule", false);
        if (!meta) return false;
        XmlNode start = UShared::GetFindStartXMLNode(
            session, session.results.CEDListNodeName, "DataInterChange", *meta,
            session.values.CurrentFileType, baseBloc, cedID, true);
        XmlNode found;
        bool done = false;
        UShared::goToMetadataXMLNode(start, grandParentName, parentName, fieldName, found, done);
        // The "base" attribute decides whether a field has a rule at all. A missing type or size
        // is no obstacle and is stored as empty text.
        if (found.isNull() || !found.attribute("base")) return false;
        rule.element = fieldName;
        rule.type = found.attribute("type").value_or("");
        rule.base = found.attribute("base").value_or("");
        rule.size = found.attribute("size").value_or("");
        return true;
      });
}

// Cuts the text at single blanks and appends the parts to the list, which is not cleared first.
// Outer blanks are removed beforehand: " 1 2 " becomes "1 2" and gives "1" and "2". Two blanks in
// a row give an empty entry between them, and an empty text gives one empty entry.
void FillStringListWithlov(const std::string& lov, std::vector<std::string>& list) {
  std::string rest = lov;
  size_t from = rest.find_first_not_of(' ');
  rest = from == std::string::npos ? std::string()
                                   : rest.substr(from, rest.find_last_not_of(' ') - from + 1);
  while (true) {
    size_t blank = rest.find(' ');
    if (blank == std::string::npos) {
      // The part after the last blank has no blank to end it and is added here.
      list.push_back(rest);
      return;
    }
    list.push_back(rest.substr(0, blank));
    rest.erase(0, blank + 1);
  }
}

void FillComboWithlov(const std::string& lov, QComboBox* combo) {
  guarded({.label = "UUtils.FillComboWithlov", .log = LogFile::Utilities}, [&] {
    if (!combo) return;
    // The old entries go before the new ones are added, so the box can be filled again for another
    // field.
    combo->clear();
    std::vector<std::string> values;
    FillStringListWithlov(lov, values);
    for (const std::string& v : values) combo->addItem(QString::fromStdString(v));
  });
}

// Searches by name alone from the root of the META copy, so a name used in several places gives
// the help of its first occurrence. True means that the node was found; its context and keyword
// may still be empty.
bool GetNodeHelpInfos(Session& session, const std::string& name, std::string& helpContext,
                      std::string& helpKeyword) {
  return guarded({.label = "UUtils.GetNodeHelpInfos",
                  .log = LogFile::Utilities,
                  .message =
                      [&](const std::string& what) {
                        // An error while the META copy is read reaches the user with this text in
                        // front of its own.
                        return std::string("Corrupted Help File !") + " " + what;
                      }},
                 false, [&]() -> bool {
                   auto meta = openMetaCopy(session, "UUTils.GetNodeHelpInfos", true);
                   if (!meta) return false;
                   XmlNode found;
                   bool done = false;
                   goToNode1stOccurInMetadataDoc(meta->documentElement(), name, found, done);
                   // The caller's context and keyword are left as they were.
                   if (!done) return false;
                   helpContext = found.attribute("helpContext").value_or("");
                   helpKeyword = found.attribute("helpKeyword").value_or("");
                   return true;
                 });
}

// Adds the node and then everything below it, each child under the item just made for its parent.
// A null parent item makes the node a top-level entry.
void DrawTableFieldsNode(const XmlNode& node, QTreeWidgetItem* parentTreeNode, QTreeWidget* tree) {
  guarded({.label = ".DrawTableFieldsNode", .log = LogFile::Utilities}, [&] {
    QTreeWidgetItem* item = TreeNodes::addNode(tree, parentTreeNode, node.nodeName());
    if (XmlNodes::isTextElement(node)) {
      // A text element is a leaf, so the drawing stops here and its content gets no entry.
      TreeNodes::setStateIndex(item, 14);
      return;
    }
    // Index 4 goes to a top-level node that is not a text element, and 14 to the nodes below it.
    TreeNodes::setStateIndex(item, parentTreeNode ? 14 : 4);
    for (const XmlNode& child : node.childNodes()) DrawTableFieldsNode(child, item, tree);
  });
}

void DisplayStructFieldsTree(Session& session, const std::string& grandParentName,
                             const std::string& parentName, const std::string& fieldName, int cedID,
                             QTreeWidget* tree) {
  guarded({.label = "UUtils.DisplayStructFieldsTree", .log = LogFile::Utilities}, [&] {
    if (!tree) return;
    // Cleared before anything can fail, so that a missing META copy or an unknown field leaves an
    // empty tree and not the structure of the previous field.
    tree->clear();
    auto meta = openMetaCopy(session, "UUtils.DisplayStructFieldsTree", true);
    if (!meta) return;
    // The start node is null until a file kind sets it. For a kind not handled below, the search
    // returns at once and the field is logged as not found.
    XmlNode root = meta->documentElement(), start;
    const FileKind kind = session.values.CurrentFileType;
    // For a TAP file, cedID -1 starts the search at "transferBatch" and another value at the CED
    // list node. An NRTRDE file is searched from its root.
    if (kind == FileKind::Tap)
      start = cedID == -1 ? root.childNode("transferBatch")
                          : UShared::getCEDListNode(session.results.CEDListNodeName, kind, root);
    else if (kind == FileKind::Nrtrde) start = root;
    XmlNode found;
    bool done = false;
    UShared::goToMetadataXMLNode(start, grandParentName, parentName, fieldName, found, done);
    if (found.isNull()) {
      WriteUtilsMsgLogLine("UUtils.DisplayStructFieldsTree",
                           "DisplayStructFieldsTree node Not found");
      return;
    }
    DrawTableFieldsNode(found, nullptr, tree);
  });
}

}  // namespace qv::wb::UUtils

namespace qv::wb::UShared {

// Searches depth first for a field under a given parent and, if a name is given, a given
// grandparent. The grandparent tells apart equal parent and field pairs in different places. The
// caller passes done as false and tests found for null afterwards.
void goToMetadataXMLNode(const XmlNode& node, const std::string& grandParentName,
                         const std::string& parentName, const std::string& fieldName,
                         XmlNode& found, bool& done) {
  guarded("UShared.goToMetadataXMLNode", [&] {
    if (done || node.isNull()) return;
    XmlNode parent = node.parentNode();
    bool match =
        node.nodeName() == fieldName && !parent.isNull() && parent.nodeName() == parentName;
    // An empty grandparent name means that the parent is enough for a match.
    if (match && !grandParentName.empty()) {
      XmlNode grandParent = parent.parentNode();
      match = !grandParent.isNull() && grandParent.nodeName() == grandParentName;
    }
    if (match) {
      found = node;
      done = true;
      return;
    }
    // A text element that did not match has no fields below it. Other nodes are searched further,
    // even when their own name fits but their parent does not.
    if (XmlNodes::isTextElement(node)) return;
    for (const XmlNode& child : node.childNodes()) {
      goToMetadataXMLNode(child, grandParentName, parentName, fieldName, found, done);
      if (done) return;
    }
  });
}

}  // namespace qv::wb::UShared
