#pragma once
// A codec tool of this build run on one file in a workspace of its own, as
// the workbench starts it: the input in a source folder, the decoded file,
// its split files and packets in the instance folder beside the release's
// METAVAL table, an encoded file in an output folder. The input is written
// by the test, made by the release's file generator or turned from XER into
// DER by its module set's converter.
#include <filesystem>
#include <string>
#include <vector>

namespace qv::codec::testkit {

// What a run needs to know of a tool and its module set.
struct Tool {
  std::string program;                   // bin/<program> of this build
  std::string version;                   // FROMVERSION of a file of the tool's own kind
  std::string rapVersion;                // FROMVERSION of a RAP file
  std::string kind;                      // FROMTD of a file of the tool's own kind: "TAP", "NRT"
  std::string converter;                 // the module set's converter between XER, DER and BER
  std::string generator;                 // the module set's file generator ("": none)
  std::string metaval;                   // the METAVAL table of the instance folder
  std::string root = "DataInterChange";  // the root type of a file of its own kind
};

// The converter's output of `input` ("-ixer -oder", "-iber -oxer") for the
// root type; false when it refuses the input.
bool convert(const std::string& converter, const std::string& input, const std::string& flags,
             const std::string& rootType, std::string& output);

class ToolRun {
 public:
  ToolRun(Tool tool, std::string fileName);
  ~ToolRun();
  ToolRun(const ToolRun&) = delete;
  ToolRun& operator=(const ToolRun&) = delete;

  // The input file with these bytes.
  void writeInput(const std::string& bytes);
  // The input file from XER of `rootType` ("": the tool's own kind's);
  // false when it does not convert.
  bool writeXer(const std::string& xer, const std::string& rootType = "");
  // The input file: `events` call events from the generator, with its further arguments.
  bool writeGenerated(long events, const std::vector<std::string>& more = {});

  // A run of the tool with these switches and the file kind ("": the tool's
  // own; "RAP"): an encode run ("-E") reads the instance folder and writes
  // the output folder, any other reads the source folder and writes the
  // instance folder. Answers the exit code; the console output is added to
  // `console`.
  int run(const std::vector<std::string>& switches, const std::string& kind = "");

  // The decoded file, or one of its outputs by suffix ("_ERR.xml"), in the
  // instance folder: its path, and its text ("" when there is none).
  std::string path(const std::string& suffix = ".xml") const;
  std::string decoded(const std::string& suffix = ".xml") const;
  std::string decodeList() const;  // the paths of the decode and encode lists
  std::string encodeList() const;
  // The input, and the encoded file ("" when there is none).
  std::string input() const;
  std::string encodedPath() const;
  std::string encoded() const;

  Tool tool;
  std::string name;
  std::string version;  // the run's FROMVERSION of a file of the tool's kind
  std::string console;
  std::filesystem::path root, src, dst, data, out;
};

}  // namespace qv::codec::testkit
