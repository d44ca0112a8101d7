// Call-event pages collected from the tools' per-split-file packets.
#include "workbench/engine/loading/call_event_pages.hpp"

#include <algorithm>

#include "contract/exchanged_files.hpp"
#include "contract/packet_columns.hpp"
#include "platform/path.hpp"
#include "platform/regularfile.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb::UDMTAP {
namespace {

std::string splitListPath(Session& session) {
  return session.values.workspace + std::string(contract::kSplitTableName);
}

// Reloads the split-file table from the workspace; false when it is missing.
bool reloadSplitList(Session& session) {
  // When the file is missing, the table keeps the rows it had from an earlier load.
  ClientDataSet& list = session.DMTAP->CEDSplitFilesList;
  if (!qv::isRegularFile(splitListPath(session))) return false;
  list.close();
  list.loadFromFile(splitListPath(session));
  list.open();
  return true;
}

// The order of the page packets follows the page's order.
std::string gTempOrder = "Asc";

void loadPagePacket(ClientDataSet& temp, const std::string& path, const std::string& order) {
  // The indexes are defined only on the first load; later packets reuse them with the same table.
  if (temp.indexDefs().empty()) {
    temp.addIndexDef("cedIdAsc", "cedId", ixCaseInsensitive);
    temp.addIndexDef("cedIdDesc", "cedId", ixDescending | ixCaseInsensitive);
  }
  // A filter left from the packet before would hide rows of this one.
  temp.setFiltered(false);
  temp.loadFromFile(path);
  // Any order other than "Desc" counts as ascending.
  temp.setIndexName(order == "Desc" ? "cedIdDesc" : "cedIdAsc");
}

// Loads into the session's shared packet table in the order held by gTempOrder, so a caller must
// set that before the call.
void loadPagePacket(Session& session, const std::string& path) {
  loadPagePacket(session.DMTAP->CEDListTemp, path, gTempOrder);
}

// The rows of the file's page packets, from the split list's current row on
// in its order, copied into `page` until it holds `pageSize` rows.
void copyPagePackets(Session& session, ClientDataSet& list, ClientDataSet& temp,
                     const std::string& order, ClientDataSet& page, const std::string& fileName,
                     int startCedID, int pageSize, const std::string& callKind) {
  // Both values are carried from one packet to the next, so the page size limits the whole page
  // and not each packet.
  int copied = 0, last = 0;
  const std::string& ws = session.values.workspace;
  // Starts at the current row without rewinding: the caller must have placed the list on the split
  // that holds the first event.
  while (!list.eof() && copied < pageSize) {
    // The list may be unfiltered and hold the splits of other files, so the name is checked on
    // each row. A split whose packet is not in the workspace is passed over.
    if (list.fieldByName("Filename").asString() == fileName) {
      std::string packet =
          ws + contract::cedPageFile(fileName, list.fieldByName("splitId").asString());
      if (qv::isRegularFile(packet)) {
        loadPagePacket(temp, packet, order);
        CopyRecordFromSourceToDest(temp, page, startCedID, pageSize, callKind, copied, last);
      }
    }
    list.next();
  }
}

std::string callEventTablePath(Session& session, const std::string& fileName) {
  return session.values.workspace + fileName + "_CED.xml";
}

// The page's columns when the data folder holds no page template: those of
// the TAP tools' page packets, in their order.
void definePageColumns(ClientDataSet& page) {
  page.close();
  page.fieldDefs().clear();
  page.indexDefs().clear();
  addPacketFields(page, contract::tapCedPageColumns());
  page.createDataSet();
}

// The page layout of the loaded files' kind: the rows of an NRTRDE file's
// pages hold the items of its events.
const char* pageTemplateName(Session& session) {
  return session.values.CurrentFileType == FileKind::Nrtrde ? "CEDTPLNRT.xml" : "BERFILE_CED.xml";
}

// Leaves the page open, unfiltered and empty, with the right columns. Without a template, a page
// that is already active keeps the columns it has.
void preparePage(Session& session, ClientDataSet& page) {
  std::string pageTemplate =
      findFileNoCase(joinPath(session.values.dataFolder, "sample"), pageTemplateName(session));
  if (qv::isRegularFile(pageTemplate)) page.loadFromFile(pageTemplate);
  else if (!page.active()) definePageColumns(page);
  page.setFiltered(false);
  page.open();
  // A template may carry rows of its own; only its columns are wanted.
  page.emptyDataSet();
}

}  // namespace

// Finds the split whose range contains the event, for example cedFrom 501 and cedTo 900 for event
// 700, both ends included. On success the list's cursor stays on that split, and
// GetListOfCEDToDisplay copies from there on.
bool GetCEDFilename(Session& session, const std::string& fileName, int cedID, std::string& name,
                    int& splitID, const std::string& purpose, bool withPath) {
  // Set first, so that every failure leaves an empty name and -1.
  name.clear();
  splitID = -1;
  return guarded("UDMTAP.GetCEDFilename", false, [&]() -> bool {
    // The list may not have been written yet: up to three attempts, with a wait of 3000 after each
    // miss that keeps events running. Once the list can be read there is no further attempt, even
    // if no split matches.
    for (int check = 1; check <= 3; ++check) {
      if (!reloadSplitList(session)) {
        waitKeepingEventsAlive(3000);
        continue;
      }
      ClientDataSet& list = session.DMTAP->CEDSplitFilesList;
      // The search has to see every split, whatever filter the page has put on the list.
      list.setFiltered(false);
      for (list.first(); !list.eof(); list.next()) {
        if (list.fieldByName("Filename").asString() != fileName) continue;
        if (list.fieldByName("cedFrom").asInteger() > cedID ||
            list.fieldByName("cedTo").asInteger() < cedID)
          continue;
        int split = list.fieldByName("splitId").asInteger();
        // The split file's name is kept in the workbench's spelling; the
        // tools write it as "_ced_split_", so the path is looked up without
        // regard to letter case.
        name = purpose == "TABULAR_DISPLAY" ? contract::cedPageStem(fileName, split)
                                            : fileName + "_CED_SPLIT_" + std::to_string(split);
        if (withPath) name = findFileNoCase(session.values.workspace, name + ".xml");
        splitID = split;
        break;
      }
      return UShared::IsDefined(name);
    }
    return false;
  });
}

// Fills the grid's page from the split that holds startCedID and saves it as the file's call-event
// table. The page is emptied before the lookup, so when no split is found it stays empty and the
// earlier saved table is left alone.
void GetListOfCEDToDisplay(Session& session, const std::string& fileName, int startCedID,
                           int pageSize, const std::string& callKind) {
  ClientDataSet& page = session.DMTAP->CDSCED;
  guarded("UDMTAP.GetListOfCEDToDisplay", [&] {
    preparePage(session, page);
    std::string found;
    int splitID = -1;
    if (!GetCEDFilename(session, fileName, startCedID, found, splitID, "TABULAR_DISPLAY", true))
      return;
    copyPagePackets(session, session.DMTAP->CEDSplitFilesList, session.DMTAP->CEDListTemp,
                    gTempOrder, page, fileName, startCedID, pageSize, callKind);
    page.saveToFile(callEventTablePath(session, fileName));
    // Selects the asked event, as the copying leaves the cursor elsewhere.
    page.locate("cedId", {std::to_string(startCedID)});
  });
}

// Answers the lowest event number of a kind in a file, or 0 when there is none or its packet is
// missing. It leaves its own filter and index on the split list, so the caller has to put back the
// ones it needs.
int GetCEDSplitFileStartingCedId(Session& session, int fileID, const std::string& callKind) {
  return guarded("UDMTAP.GetCEDSplitFileStartingCedId", 0, [&]() -> int {
    ClientDataSet& list = session.DMTAP->CEDSplitFilesList;
    std::string filter = "FileID = " + std::to_string(fileID);
    // Each kind has a count column in the list: "MOC" gives "FileID = 1 And MOCCount <> 0", which
    // leaves out splits without such events. "cedList" stands for all kinds and adds no condition.
    if (callKind != "cedList") filter += " And " + callKind + "Count <> 0";
    FilterTable(list, filter);
    if (list.recordCount() == 0) return 0;
    list.setIndexName("cedListAsc");
    list.first();
    std::string packet =
        session.values.workspace + contract::cedPageFile(list.fieldByName("Filename").asString(),
                                                         list.fieldByName("splitId").asString());
    if (!qv::isRegularFile(packet)) return 0;
    ClientDataSet& temp = session.DMTAP->CEDListTemp;
    // The packet loader reads the order from gTempOrder. The lowest event is wanted even when the
    // page runs downwards, so the order is switched for this one load and restored at once.
    std::string savedOrder = gTempOrder;
    gTempOrder = "Asc";
    loadPagePacket(session, packet);
    gTempOrder = savedOrder;
    if (callKind != "cedList") {
      std::string kind = callKind;
      std::transform(kind.begin(), kind.end(), kind.begin(), ::toupper);
      FilterTable(temp, "callType = " + quotedFilterValue(kind));
    }
    temp.first();
    int start = temp.eof() ? 0 : temp.fieldByName("cedId").asInteger();
    // The page packets that follow must not keep this call kind's filter.
    temp.setFiltered(false);
    return start;
  });
}

// Loads the page of a file's events of one kind around a start event. It filters and orders the
// split list, works out the range of event numbers, chooses where the page begins, records all
// that in the session's results and has the page filled. ReloadCEDPage and NavigateCEDBatch later
// start from the recorded values.
void LoadCEDBatch(Session& session, int fileID, const std::string& fileName,
                  const std::string& callKind, int startCedID, const std::string& order) {
  ResultsState& rs = session.results;
  guarded("UDMTAP.LoadCEDBatch", [&] {
    ClientDataSet& list = session.DMTAP->CEDSplitFilesList;
    reloadSplitList(session);
    ApplyFilterOn(list, fileID, callKind, order);
    gTempOrder = order == "Desc" ? "Desc" : "Asc";
    int start = startCedID;
    // For a new kind the passed start event means nothing, so the kind's first event replaces it.
    if (callKind != rs.CEDPageCallType) {
      start = GetCEDSplitFileStartingCedId(session, fileID, callKind);
      session.DMTAP->CDSCED.setFiltered(false);
      // The start lookup changed the table's filter and order: restore them.
      ApplyFilterOn(list, fileID, callKind, order);
    }
    int from = 1, to = 1;
    list.first();
    // With splits 1 to 500 and 501 to 900, ascending order gives from 1 and to 900. In descending
    // order the list begins with the higher split, which gives from 900 and to 1. An empty list
    // keeps 1 and 1.
    if (!list.eof() && (order == "Asc" || order == "Desc")) {
      int firstFrom = list.fieldByName("cedFrom").asInteger();
      int firstTo = list.fieldByName("cedTo").asInteger();
      list.last();
      int lastFrom = list.fieldByName("cedFrom").asInteger();
      int lastTo = list.fieldByName("cedTo").asInteger();
      if (order == "Asc") {
        from = firstFrom;
        to = lastTo;
      } else {
        from = firstTo;
        to = lastFrom;
      }
    }
    // Low and high are stored the same way for both orders, here 1 and 900, so the navigation can
    // compare with them directly.
    rs.CEDPageLow = std::min(from, to);
    rs.CEDPageHigh = std::max(from, to);
    int pageSize = rs.CEDPageHigh < kCEDPageSize ? rs.CEDPageHigh : kCEDPageSize;
    // Asked around one event (a search hit, the event of the detail window,
    // a page edge) of a file whose events of the kind all fit in one page,
    // the page holds them all in the file's order, that event selected: a
    // page started at the event would leave out the ones on its other side.
    const int chosen = start;
    // With the range 1 to 900 and room for 900 events, 899 is less than 900 and the page starts at
    // 1. With room for only 500 the page starts at the event asked for.
    if (rs.CEDPageHigh - rs.CEDPageLow < pageSize) {
      start = rs.CEDPageLow;
      if (gTempOrder != "Asc") {
        gTempOrder = "Asc";
        // The list was ordered for the descending page and has to be sorted again, as the packets
        // are copied in list order.
        ApplyFilterOn(list, fileID, callKind, gTempOrder);
      }
    }
    rs.CEDPageCallType = callKind;
    rs.CEDPageStart = start;
    // The order really used, which may have become "Asc" above. ReloadCEDPage passes this very
    // field as `order`, so `order` must not be read for its old value after this assignment.
    rs.CEDPageOrder = gTempOrder;
    // The copying takes the kind in capitals, "cedList" as "CEDLIST"; the filters above need it as
    // it was given.
    std::string upper = callKind;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    GetListOfCEDToDisplay(session, fileName, rs.CEDPageStart, pageSize, upper);
    if (chosen != start) session.DMTAP->CDSCED.locate("cedId", {std::to_string(chosen)});
  });
}

void ReloadCEDPage(Session& session, int fileID, const std::string& fileName) {
  ResultsState& rs = session.results;
  ClientDataSet& page = session.DMTAP->CDSCED;
  // Read before the load, which empties the page. An empty page has no selected event, so its
  // start event is used.
  const int selected =
      page.active() && !page.isEmpty() ? page.fieldByName("cedId").asInteger() : rs.CEDPageStart;
  LoadCEDBatch(session, fileID, fileName, rs.CEDPageCallType, rs.CEDPageStart, rs.CEDPageOrder);
  if (page.active()) page.locate("cedId", {std::to_string(selected)});
}

// Writes a file's first page of events of all kinds to its call-event table without showing it.
// Nothing is written when the split list was never loaded or has no split of the file.
void SaveFirstCEDPage(Session& session, int fileID, const std::string& fileName) {
  reloadSplitList(session);
  ClientDataSet& splits = session.DMTAP->CEDSplitFilesList;
  if (!splits.active()) return;
  // Cursors and tables of its own: the grid's page and packet stay as they are.
  ClientDataSet list(splits.name());
  // The clone shares the rows of the list but has its own position, filter and order.
  list.cloneCursor(splits, true);
  // Orders by split number, so the first and last rows give the lowest and highest event numbers.
  list.setIndexFieldNames("FileID;splitId");
  list.setFilter("FileID = " + std::to_string(fileID));
  list.setFiltered(true);
  list.first();
  if (list.eof()) return;
  const int start = list.fieldByName("cedFrom").asInteger();
  list.last();
  const int high = std::max(start, list.fieldByName("cedTo").asInteger());
  // Back to the first split, since the copying begins at the current row.
  list.first();
  ClientDataSet page(session.DMTAP->CDSCED.name());
  preparePage(session, page);
  ClientDataSet temp(session.DMTAP->CEDListTemp.name());
  copyPagePackets(session, list, temp, "Asc", page, fileName, start, std::min(high, kCEDPageSize),
                  "CEDLIST");
  page.saveToFile(callEventTablePath(session, fileName));
}

// Maps an element name to the kind the page functions take, by the type of the current file. The
// same event has different names in the two formats: "gprsCall" and "gprs" both give "GPRS". An
// unknown name or another file type gives an empty string.
std::string GetCallTypeCodeValue(Session& session, const std::string& elementName) {
  static const std::pair<const char*, const char*> kTap[] = {
      {"callEventDetails", "cedList"}, {"mobileOriginatedCall", "MOC"},
      {"mobileTerminatedCall", "MTC"}, {"supplServiceEvent", "SSE"},
      {"serviceCentreUsage", "SCU"},   {"gprsCall", "GPRS"},
      {"valueAddedService", "VAS"},    {"vas", "VAS"},
      {"contentTransaction", "CONT"},  {"locationService", "LOCS"},
      {"mobileSession", "MSESS"},      {"messagingEvent", "MSG"}};
  static const std::pair<const char*, const char*> kNrtrde[] = {
      {"callEvents", "cedList"}, {"moc", "MOC"}, {"mtc", "MTC"}, {"gprs", "GPRS"}};
  const FileKind kind = session.values.CurrentFileType;
  if (kind == FileKind::Tap) {
    for (const auto& [name, code] : kTap)
      if (elementName == name) return code;
  } else if (kind == FileKind::Nrtrde) {
    for (const auto& [name, code] : kNrtrde)
      if (elementName == name) return code;
  }
  return {};
}

// Looks up a node's tree row by its file, event, names and positions. The context receives both
// absolute indexes only when a row is found; otherwise it stays unchanged and the answer is -1.
int GetNodeAbsIndex(Session& session, int fileID, int cedID, UAPPTypes::TNodeContext& context) {
  return guarded("UDMTAP.GetNodeAbsIndex", -1, [&]() -> int {
    ClientDataSet& rows = session.DMTAP->TreeViewDataSet;
    if (!rows.active()) return -1;
    // Setting an index orders the rows anew: the error list asks once per
    // error, so the order is set only when another one is active.
    if (rows.indexName() != "ctxIndex") rows.setIndexName("ctxIndex");
    if (!rows.locate(
            "FileID;CEDID;ParentParent;Parent;Field;ParentParentIndex;ParentIndex;FieldIndex",
            {std::to_string(fileID), std::to_string(cedID), context.ParentParentName,
             context.ParentName, context.TargetNodeName, std::to_string(context.ParentParentIndex),
             std::to_string(context.ParentIndex), std::to_string(context.TargetNodeIndex)},
            true))
      return -1;
    context.AbsolIndex_tree = rows.fieldByName("AbsIndex_tree").asInteger();
    context.AbsolIndex_xml = rows.fieldByName("AbsIndex_xml").asInteger();
    return context.AbsolIndex_tree;
  });
}

}  // namespace qv::wb::UDMTAP

namespace qv::wb {

// Loads the neighbouring page once the grid's cursor has run past either end of the current one.
// Within the page it only remembers the button.
void NavigateCEDBatch(Session& session, const std::string& buttonName) {
  ResultsState& rs = session.results;
  guarded("NavigateCEDBatch", [&] {
    ClientDataSet& page = session.DMTAP->CDSCED;
    if (!page.active()) return;
    int current = page.isEmpty() ? 0 : page.fieldByName("cedId").asInteger();
    int start = rs.CEDPageStart;
    std::string order = rs.CEDPageOrder;
    bool atEdge = false;
    // Tested before bof, so an empty page, which may be at both ends, is handled here with 0 as
    // its current event.
    if (page.eof()) {
      atEdge = true;
      // At the end of all events, or when the last is asked for, the page is built downwards from
      // the highest number. Otherwise the next page starts at the event last shown: leaving a page
      // at 500 in a range of 1 to 900 loads from 500 upwards.
      if (buttonName == "nbLast" || current >= rs.CEDPageHigh) {
        start = rs.CEDPageHigh;
        order = "Desc";
      } else {
        start = current;
        order = "Asc";
        rs.CEDPageEdgeLoaded = false;
      }
    } else if (page.bof()) {
      atEdge = true;
      // The mirror case: the first page runs upwards from the lowest number, any other runs
      // downwards from the current event.
      if (buttonName == "nbFirst" || current <= rs.CEDPageLow) {
        start = rs.CEDPageLow;
        order = "Asc";
      } else {
        start = current;
        order = "Desc";
        rs.CEDPageEdgeLoaded = false;
      }
    }
    // Another button lifts the block below, so going to the other end loads again.
    if (buttonName != rs.CEDNavLastButton) {
      rs.CEDPageEdgeLoaded = false;
      rs.CEDNavLastButton = buttonName;
    }
    if (!atEdge) return;
    rs.CEDPageStart = start;
    rs.CEDPageOrder = order;
    // Pressing the same button again at the outermost edge would load the same page once more; the
    // flag prevents that. Steps to an inner page cleared it above, so they do load.
    if (rs.CEDPageEdgeLoaded) return;
    rs.CEDPageEdgeLoaded = true;
    UDMTAP::LoadCEDBatch(session, rs.CurrentFileID, session.values.CurrentFileName,
                         rs.CEDPageCallType, rs.CEDPageStart, order);
  });
}

}  // namespace qv::wb
