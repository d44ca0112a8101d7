#pragma once
// The converter's word on one conversion, for the workbench. qvconvert runs
// hidden, so what it tells on its console about a failed step, or about call
// events the target release cannot hold, is also written into the instance
// workspace under the target's name; the conversion wizard shows it.
#include <string>
#include <string_view>
#include <vector>

namespace qv::contract {

struct ConversionReport {
  bool converted = false;          // the output was written whole
  std::vector<std::string> lines;  // what the run said: the failed step, what it left out
};

// toName + "_conversion.txt" in the instance workspace.
std::string conversionReportFile(std::string_view toName);

// The report as text: "converted" or "failed" on the first line, then one
// line each (line ends inside a line become blanks).
std::string formatConversionReport(const ConversionReport& report);
// The report of such a text; false when the text is no report.
bool parseConversionReport(std::string_view text, ConversionReport& report);

}  // namespace qv::contract
