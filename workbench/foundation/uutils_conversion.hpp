#pragma once
// The conversion list (FileConversionMap): filling and refreshing it with
// destination names, following the conversion by the output files that
// appear, the status filter, the RAP batch control file of a TAP-to-RAP
// conversion, and the retry step of a decode run without progress.
#include <string>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"

namespace qv::wb::UUtils {

// One file to convert: its file ID, its name and the release it is in.
struct ConversionSource {
  int fileID = 0;
  std::string name;
  std::string release;
};

void FillConversionListDataset(const std::string& sourceKind, const std::string& destKind,
                               const std::string& sourceFormat, const std::string& destFormat,
                               const std::string& destVersion, const std::vector<ConversionSource>& sources,
                               const std::string& rule, const std::string& mappingFile);
void RefreshConversionListDataset(const std::string& destKind, const std::string& destFormat,
                                  const std::string& destVersion, const std::string& rule,
                                  const std::string& mappingFile);
void updateConversionStatus(ClientDataSet& dataset, int fileID, const std::string& status);
void applyStatusFilter(ClientDataSet& dataset, const std::string& choice);
void RefreshConvertionProgress(const std::string& destFolder, int& converted, int& pending,
                               int& failed);
bool followupConversion(const std::string& destFolder, int& lastConvertedCount);
void generateRapBatchCtrlInfo(const std::string& toFile, const std::string& specification,
                              const std::string& release, const std::string& rapSpecification,
                              const std::string& rapRelease);
void redecodeUnLoadedFiles();

}  // namespace qv::wb::UUtils

namespace qv::wb {

void QueueDecodeRetryBatch();

}  // namespace qv::wb
