#pragma once
// Records passed between the workbench's forms and routines: the selected
// node and one search or change request.
#include <cstdint>
#include <string>

class QTreeWidget;

namespace qv::wb::UAPPTypes {

struct TNodeContext {
  QTreeWidget* Treeview = nullptr;  // the file tree or the call-event detail tree
  int32_t AbsolIndex_xml = 0;       // the element's "absidx"
  int32_t AbsolIndex_tree = 0;
  std::string BaseBloc;
  std::string Filename;
  std::string TargetNodeName;
  std::string CurrentValue;
  std::string ParentName;
  std::string ParentParentName;
  int32_t TargetNodeIndex = 0;
  int32_t ParentIndex = 0;
  int32_t ParentParentIndex = 0;
  std::string PreviousSibling;
  std::string NextSibling;
  int32_t CEDID = 0;
  int32_t SplitFileId = 0;
  std::string Mandatory;   // "M" or empty
  std::string ActionCode;  // "SEARCH", "UPDATE", "ADD", "DELETE"
  bool IsCEDNode = false;
};

struct TSearchOperation {
  std::string SearchType;  // "BYNAME", "BYNAME_AND_VALUE", "NODE_AND_ASCENDANCE_NAMES", "PRECISE"
  std::string TargetNodeName;
  std::string SearchOperator;  // "EQUAL", "LESS_THAN", "GREATER_THAN", "DIFFERENT_FROM", "BETWEEN",
                               // "LIKE" ...
  std::string Operand1;
  std::string Operand2;  // the upper bound of "BETWEEN"
  std::string ActionCode;
  std::string NewValue;
};

}  // namespace qv::wb::UAPPTypes
