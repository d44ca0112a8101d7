/*
 * Turns a conversion report into text and back. Both directions share the two status words, so a
 * change to one of them makes texts written before unreadable.
 */
#include "contract/conversion_report.hpp"

#include <algorithm>

namespace qv::contract {
namespace {

constexpr std::string_view kConverted = "converted";
constexpr std::string_view kFailed = "failed";

std::string oneLine(std::string line) {
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  return line;
}

}  // namespace

std::string conversionReportFile(std::string_view toName) {
  return std::string(toName) + "_conversion.txt";
}

std::string formatConversionReport(const ConversionReport& report) {
  std::string text(report.converted ? kConverted : kFailed);
  text += '\n';
  for (const std::string& line : report.lines) text += oneLine(line) + '\n';
  return text;
}

// Starts by clearing the report, so nothing of its former content survives a false result. Empty
// lines are dropped, and the last line needs no line end.
bool parseConversionReport(std::string_view text, ConversionReport& report) {
  report = {};
  bool first = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (first) {
      if (line != kConverted && line != kFailed) return false;
      report.converted = line == kConverted;
      first = false;
    } else if (!line.empty()) {
      report.lines.emplace_back(line);
    }
  }
  // Still true only when the text was empty, which is no report.
  return !first;
}

}  // namespace qv::contract
