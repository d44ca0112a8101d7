#pragma once
// The names of the files the codec tools, the converter and the workbench
// exchange in the instance workspace. Writers use these spellings; readers
// that must also find other spellings look them up without regard to case.
#include <string>
#include <string_view>

namespace qv::contract {

// The split-file table: columns defined by the workbench, rows added by the tools.
inline constexpr std::string_view kSplitTableName = "cedSplitFilesList.xml";

// Endings added to a decoded file's name (without extension).
inline constexpr std::string_view kErrListEnding = "_ERR";
inline constexpr std::string_view kErrCountEnding = "_ERRCOUNT";
inline constexpr std::string_view kCedPageEnding = "_CED_";          // + split number
inline constexpr std::string_view kSplitFileEnding = "_ced_split_";  // + split number
inline constexpr std::string_view kXmlExtension = ".xml";
// The tool's dump of a BER file before its decoders read it.
inline constexpr std::string_view kDumpEnding = ".hex.xml";
// The RAP batch control data the workbench leaves for a conversion to RAP.
inline constexpr std::string_view kRapBatchControlEnding = "_rapbci.xml";

// The file lists, named by kind and file ID.
inline constexpr std::string_view kDecodeListPrefix = "decode_";
inline constexpr std::string_view kEncodeListPrefix = "encode_";
inline constexpr std::string_view kConvertListPrefix = "convert_";
// A file list's elements: the root, its entry for the file, and the entry's
// one child per split file.
inline constexpr char kFileListRoot[] = "fileList";
inline constexpr char kMainFileEntry[] = "mainfile";
inline constexpr char kSplitFileEntry[] = "splitfile";

// name + ".xml": the decoded (or converted, or edited) document of a file.
std::string decodedFile(std::string_view name);
// name + ".hex.xml": the dump.
std::string dumpFile(std::string_view name);
// name + "_rapbci.xml": the RAP batch control data of the conversion's target.
std::string rapBatchControlFile(std::string_view name);

// name + "_ERR.xml" / "_ERRCOUNT.xml": the error list and the error counts.
std::string errListFile(std::string_view name);
std::string errCountFile(std::string_view name);
// name + "_CED_" + split: a call-event page (add kXmlExtension for its file).
std::string cedPageStem(std::string_view name, int split);
std::string cedPageFile(std::string_view name, int split);
std::string cedPageFile(std::string_view name, std::string_view split);
// name + "_ced_split_" + split: a CED split file (add an extension for its file).
std::string splitFileStem(std::string_view name, std::string_view split);
std::string splitFileStem(std::string_view name, int split);
// prefix + file ID + ".xml": "decode_3.xml".
std::string fileListName(std::string_view prefix, std::string_view fileId);
std::string fileListName(std::string_view prefix, int fileId);

}  // namespace qv::contract
