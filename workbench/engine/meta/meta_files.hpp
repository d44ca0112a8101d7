#pragma once
// The release's META structure template: choosing and copying the META,
// METAVAL and help files of a release, and the lookups in the META copy
// (value lists, help topics, the structure under an element).
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/session/session_fwd.hpp"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv::wb::UUtils {

// The per-release file names; false for a combination without files.
bool ReleaseFileNames(catalogue::FileKind fileType, const std::string& release, std::string& help,
                      std::string& meta, std::string& metaval);
void GetBERVersionHelpAndMetaFile(Session& session, catalogue::FileKind fileType,
                                  const std::string& release, std::string& helpFile,
                                  std::string& metaFile, std::string& metavalFile);
void SetHelpVersion(Session& session, catalogue::FileKind fileType, const std::string& release);
void goToNode1stOccurInMetadataDoc(const XmlNode& node, const std::string& name, XmlNode& found,
                                   bool& done);
bool FieldHaslov(Session& session, const std::string& ignored, const std::string& baseBloc,
                 const std::string& grandParentName, const std::string& parentName,
                 const std::string& fieldName, int cedID, std::string& lov);
void FillComboWithlov(const std::string& lov, QComboBox* combo);
void FillStringListWithlov(const std::string& lov, std::vector<std::string>& list);
bool GetNodeHelpInfos(Session& session, const std::string& name, std::string& helpContext,
                      std::string& helpKeyword);
void DisplayStructFieldsTree(Session& session, const std::string& grandParentName,
                             const std::string& parentName, const std::string& fieldName, int cedID,
                             QTreeWidget* tree);
void DrawTableFieldsNode(const XmlNode& node, QTreeWidgetItem* parentTreeNode, QTreeWidget* tree);

}  // namespace qv::wb::UUtils

namespace qv::wb::UShared {

void goToMetadataXMLNode(const XmlNode& node, const std::string& grandParentName,
                         const std::string& parentName, const std::string& fieldName,
                         XmlNode& found, bool& done);

}  // namespace qv::wb::UShared
