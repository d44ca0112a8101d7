#pragma once
// The conversion list (FileConversionMap): filling and refreshing it with
// destination names, following the conversion by the output files that
// appear, the status filter, the RAP batch control file of a TAP-to-RAP
// conversion, and the retry step of a decode run without progress.
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "platform/clientdataset/clientdataset.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::UUtils {

// One file to convert: its file ID, its name and the release it is in.
struct ConversionSource {
  int fileID = 0;
  std::string name;
  std::string release;
};

void FillConversionListDataset(Session& session, catalogue::FileKind sourceKind,
                               catalogue::FileKind destKind, const std::string& sourceFormat,
                               const std::string& destFormat, const std::string& destVersion,
                               const std::vector<ConversionSource>& sources,
                               const std::string& rule, const std::string& mappingFile);
void RefreshConversionListDataset(Session& session, catalogue::FileKind destKind,
                                  const std::string& destFormat, const std::string& destVersion,
                                  const std::string& rule, const std::string& mappingFile);
void updateConversionStatus(ClientDataSet& dataset, int fileID, const std::string& status);
void applyStatusFilter(ClientDataSet& dataset, const std::string& choice);
// Each row: "Converted" when its destination file is there, "Failed" when
// the converter's report says it wrote none or its batch has ended without
// a result (`refused` counts these; they count as failed too), "Pending"
// while the workspace holds its decoding.
void RefreshConvertionProgress(Session& session, const std::string& destFolder, int& converted,
                               int& pending, int& failed);
void RefreshConvertionProgress(Session& session, const std::string& destFolder, int& converted,
                               int& pending, int& failed, int& refused);
// The rows of a conversion about to start, against the output folder chosen
// now: a file whose destination is already there is left out as
// "Converted", one whose file ID an open file of another name or a run
// still going holds as "Failed", each with its reason in the reports; the
// others become the run (session.fileLists.decodeRun), without a status, and the
// decode list an earlier run left under their ID goes.
void prepareConversionRun(Session& session, const std::string& destFolder);
// The converter's word on each file of the map, by file ID, as the last
// follow-up tick read it from the converter's reports: why it wrote no
// result (that line first), or what it left out of the one it wrote; one
// line each.
std::map<int, std::string>& conversionReports();
// The converter reports of the map's files go before a new start, so that
// an earlier run's word is not taken for this one's.
void removeConversionReports(Session& session);
bool followupConversion(Session& session, const std::string& destFolder, int& lastConvertedCount);
void generateRapBatchCtrlInfo(Session& session, const std::string& toFile,
                              const std::string& specification, const std::string& release,
                              const std::string& rapSpecification, const std::string& rapRelease);
void redecodeUnLoadedFiles(Session& session);

}  // namespace qv::wb::UUtils

namespace qv::wb {

void QueueDecodeRetryBatch(Session& session);

}  // namespace qv::wb
