#pragma once
// Call-event pages: which split file holds a call event, the collection of a
// page of at most 1100 events into CDSCED, the paging state, the call kind of
// an element and the tree row of a node context.
#include <string>

#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::UDMTAP {

constexpr int kCEDPageSize = 1100;

bool GetCEDFilename(Session& session, const std::string& fileName, int cedID, std::string& name,
                    int& splitID, const std::string& purpose, bool withPath);
void GetListOfCEDToDisplay(Session& session, const std::string& fileName, int startCedID,
                           int pageSize, const std::string& callKind);
int GetCEDSplitFileStartingCedId(Session& session, int fileID, const std::string& callKind);
void LoadCEDBatch(Session& session, int fileID, const std::string& fileName,
                  const std::string& callKind, int startCedID, const std::string& order);
// The page now in CDSCED collected again from the file's pages (the same
// call kind, start and order), its current row kept.
void ReloadCEDPage(Session& session, int fileID, const std::string& fileName);
// The file's call-event table (the file name plus "_CED.xml", which the
// exports read) made anew from its pages as the first page of all its call
// events, while the grid's page (CDSCED) stays as it is.
void SaveFirstCEDPage(Session& session, int fileID, const std::string& fileName);
std::string GetCallTypeCodeValue(Session& session, const std::string& elementName);
int GetNodeAbsIndex(Session& session, int fileID, int cedID, UAPPTypes::TNodeContext& context);

}  // namespace qv::wb::UDMTAP

namespace qv::wb {

// The call-event grid's navigator hook, after the navigator moved CDSCED.
void NavigateCEDBatch(Session& session, const std::string& buttonName);

}  // namespace qv::wb
