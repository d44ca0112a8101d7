#pragma once
// A printed document read back without its indentation: the XML readers drop
// the white space between a tag's end and the next tag's start anyway, and
// skipping it character by character is most of their time on the large
// documents the tools print (split files).
#include <string>

namespace qv::codec {

// Drops the white space (blanks, tabs, line ends) between a tag's end and the
// next tag's start. Tags are told from text by their quotes; a document with
// a declaration, comment, CDATA section or other markup ("<!", "<?") is left
// as it is.
void dropIndentation(std::string& text);

}  // namespace qv::codec
