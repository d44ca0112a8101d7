#pragma once
// Call-event pages: which split file holds a call event, the collection of a
// page of at most 1100 events into CDSCED, the paging state, the call kind of
// an element and the tree row of a node context.
#include <string>

#include "workbench/foundation/uapptypes.hpp"

namespace qv::wb::UDMTAP {

constexpr int kCEDPageSize = 1100;

bool GetCEDFilename(const std::string& fileName, int cedID, std::string& name, int& splitID,
                    const std::string& purpose, bool withPath);
void GetListOfCEDToDisplay(const std::string& fileName, int startCedID, int pageSize,
                           const std::string& callKind);
int GetCEDSplitFileStartingCedId(int fileID, const std::string& callKind);
void LoadCEDBatch(int fileID, const std::string& fileName, const std::string& callKind,
                  int startCedID, const std::string& order);
std::string GetCallTypeCodeValue(const std::string& elementName);
int GetNodeAbsIndex(int fileID, int cedID, UAPPTypes::TNodeContext& context);

}  // namespace qv::wb::UDMTAP

namespace qv::wb {

// The call-event grid's navigator hook, after the navigator moved CDSCED.
void NavigateCEDBatch(const std::string& buttonName);

}  // namespace qv::wb
