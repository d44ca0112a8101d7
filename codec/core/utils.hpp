#pragma once
// Text, number and file helpers of the codec tools' driver.
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
}

namespace qv::codec {

// folder + "/" + name + extension; with an empty folder just name and
// extension; empty when no name is given.
std::string getFileFullname(std::string_view folder, std::string_view name,
                            std::string_view extension);
bool fileExists(const std::string& path);
// Whether an earlier result stands at `path`: a regular file (after links)
// that can be read. A folder, a FIFO or a device under that name is none.
bool regularFileExists(const std::string& path);
long long getFilesize(const std::string& path);
// Copies a text file line by line, each line ended with CR LF, into a file
// created anew and renamed into place. Answers 0; when the source cannot be
// read the destination is removed.
int copyfile(const std::string& source, const std::string& destination);
bool stringContains(std::string_view text, std::string_view part);
std::string stringCharReplace(std::string_view text, char from, char to);
// Replaces every non-overlapping occurrence of `pattern` in `buffer`.
std::string& strrep(std::string& buffer, std::string_view pattern, std::string_view replacement);
// Numbers the element and its subtree in document order into "absidx".
void setAbsoluteIndex(tinyxml2::XMLElement* element, long& counter);
std::string formatNumber(std::string_view number, int width);

}  // namespace qv::codec
