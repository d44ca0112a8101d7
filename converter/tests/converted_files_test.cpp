// A converted document is saved under a temporary name created new: a link
// planted under that name is neither written through nor renamed into the
// document's place.
#include "converter/converted_files.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_dom_print.hpp"
#include "platform/atomicfile.hpp"
#include "platform/tests/test_files.hpp"

namespace fs = std::filesystem;

namespace qv::conv::test {
namespace {

using testfiles::readFile;
using testfiles::TempDir;
using testfiles::writeFile;

// The temporary name the next save beside `path` takes: temporary names
// beside a file differ by a count, and the next one is the count after this
// one's.
std::string nextTemporaryName(const std::string& path) {
  const std::string probe = qv::tempPathFor(path);
  const fs::path p(path);
  const std::string prefix =
      (p.parent_path() / ("." + p.filename().string() + "." + std::to_string(::getpid()) + "."))
          .string();
  EXPECT_EQ(probe.rfind(prefix, 0), 0u) << probe;
  return prefix + std::to_string(std::stoul(probe.substr(prefix.size())) + 1) + ".tmp";
}

TEST(PlantedLinks, AConvertedFileSaveWritesNoneThrough) {
  codec::dom::Document doc;
  ASSERT_TRUE(doc.Parse("<callEventDetails><gprsCall ced=\"1\"/></callEventDetails>"));
  const std::string printed = codec::printDocument(doc);
  struct Case {
    const char* what;
    std::function<bool(ConvertedFiles&, const std::string&)> save;
  };
  const Case cases[] = {
      {"a document printed in memory",
       [&](ConvertedFiles& files, const std::string& path) { return files.save(doc, path); }},
      {"a document streamed into the file",
       [&](ConvertedFiles& files, const std::string& path) {
         return files.save(path, [&](std::FILE* file) {
           return std::fwrite(printed.data(), 1, printed.size(), file) == printed.size();
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir ws{"qv_converted_links"};
    const std::string victim = ws / "victim";
    writeFile(victim, "precious");
    const std::string path = ws / "B_ced_split_1.xml";
    const std::string planted = nextTemporaryName(path);
    fs::create_symlink(victim, planted);

    ConvertedFiles files;
    EXPECT_FALSE(c.save(files, path));
    EXPECT_TRUE(files.commit());
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_TRUE(fs::is_symlink(planted));

    // The next save takes another temporary name and writes the document.
    EXPECT_TRUE(c.save(files, path));
    EXPECT_TRUE(files.commit());
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(readFile(path), printed);
    EXPECT_EQ(readFile(victim), "precious");
  }
}

}  // namespace
}  // namespace qv::conv::test
