// The choice of a file's module set in a tool that holds several: the
// release version number read from a TAP file's header (its BER and its
// decoded document), and the set that number, the command line's version
// code or the tool's own set gives. The BER inputs are written out by hand.
#include "codec/core/module_sets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/core/xml_dom.hpp"

namespace qv::codec {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A value of a definite length below 128 octets.
Bytes tlv(Bytes tag, const Bytes& content) {
  tag.push_back(static_cast<unsigned char>(content.size()));
  return cat({tag, content});
}

const Bytes kTransferBatch = {0x61};        // [APPLICATION 1] constructed
const Bytes kNotification = {0x62};         // [APPLICATION 2] constructed
const Bytes kBatchControl = {0x64};         // [APPLICATION 4] constructed
const Bytes kAccounting = {0x65};           // [APPLICATION 5] constructed
const Bytes kRelease = {0x5F, 0x81, 0x3D};  // [APPLICATION 189] primitive
const Bytes kSender = {0x5F, 0x81, 0x44};   // [APPLICATION 196] primitive

Bytes release(unsigned char n) { return tlv(kRelease, {n}); }
const Bytes kSenderValue = tlv(kSender, {'D', 'E', 'U', 'D', '1'});

TEST(ModuleSets, TheReleaseVersionNumberOfATapFilesHeader) {
  struct Case {
    const char* what;
    Bytes ber;
    long release;
  };
  const Case cases[] = {
      {"transfer batch", tlv(kTransferBatch, tlv(kBatchControl, cat({kSenderValue, release(2)}))),
       2},
      {"notification", tlv(kNotification, cat({kSenderValue, release(3)})), 3},
      {"indefinite lengths", cat({{0x61, 0x80, 0x64, 0x80}, release(1), {0x00, 0x00, 0x00, 0x00}}),
       1},
      {"another block first",
       tlv(kTransferBatch,
           cat({tlv(kAccounting, {0x5F, 0x81, 0x00, 0x00}), tlv(kBatchControl, release(2))})),
       2},
      {"only the head of a long file",
       cat({{0x61, 0x83, 0x10, 0x00, 0x00, 0x64, 0x82, 0x01, 0x00}, kSenderValue, release(3)}), 3},
      {"no release version number", tlv(kTransferBatch, tlv(kBatchControl, kSenderValue)), 0},
      {"no batch control info", tlv(kTransferBatch, tlv(kAccounting, release(2))), 0},
      {"a number of zero", tlv(kTransferBatch, tlv(kBatchControl, release(0))), 0},
      {"a negative number", tlv(kTransferBatch, tlv(kBatchControl, release(0xFE))), 0},
      {"a number without octets", tlv(kTransferBatch, tlv(kBatchControl, cat({kRelease, {0x00}}))),
       0},
      {"a length beyond the input", cat({{0x61, 0x06, 0x64, 0x04}, kRelease, {0x05, 0x02}}), 0},
      {"a RAP file", cat({{0x7F, 0x84, 0x16, 0x05}, tlv(kBatchControl, release(2))}), 0},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(headerReleaseVersion(c.ber.data(), c.ber.size()), c.release) << c.what;
}

TEST(ModuleSets, TheReleaseVersionNumberOfADecodedDocument) {
  struct Case {
    const char* xml;
    long release;
  };
  const Case cases[] = {
      {"<DataInterChange><transferBatch><batchControlInfo><sender>DEUD1</sender>"
       "<releaseVersionNumber cond=\"M\">2</releaseVersionNumber></batchControlInfo>"
       "</transferBatch></DataInterChange>",
       2},
      {"<DataInterChange><notification><releaseVersionNumber>3</releaseVersionNumber>"
       "</notification></DataInterChange>",
       3},
      {"<DataInterChange><transferBatch><batchControlInfo/></transferBatch></DataInterChange>", 0},
      {"<DataInterChange><transferBatch><batchControlInfo><releaseVersionNumber>2x"
       "</releaseVersionNumber></batchControlInfo></transferBatch></DataInterChange>",
       0},
      {"<DataInterChange><notification><releaseVersionNumber>-1</releaseVersionNumber>"
       "</notification></DataInterChange>",
       0},
  };
  for (const Case& c : cases) {
    dom::Document doc;
    ASSERT_TRUE(doc.Parse(c.xml, std::string(c.xml).size())) << c.xml;
    EXPECT_EQ(headerReleaseVersion(*doc.RootElement()), c.release) << c.xml;
  }
}

// Three sets told apart by their entries.
const ModuleSetEntry kOwn{}, k302{}, k303{};
const ModuleSetEntry* own() { return &kOwn; }
const ModuleSetEntry* set302() { return &k302; }
const ModuleSetEntry* set303() { return &k303; }
const ReleaseModuleSet kReleases[] = {{"301", own}, {"302", set302}, {"303", set303}};
const ModuleSets kSets{own, kReleases};

TEST(ModuleSets, AFileGoesToTheSetOfTheReleaseItsHeaderNames) {
  struct Case {
    int kind;
    const char* fromVersion;
    long headerRelease;
    const ModuleSetEntry* set;
  };
  const Case cases[] = {
      {TAP_FILE, "301", 2, &k302},  // the header over the command line
      {TAP_FILE, "302", 1, &kOwn}, {TAP_FILE, "302", 3, &k303},
      {TAP_FILE, "303", 0, &k303},  // no number in the header: the command line's code
      {TAP_FILE, "302", 9, &k302},  // a release the tool has no set of
      {TAP_FILE, "309", 0, &kOwn},  // neither names one
      {RAP_FILE, "123", 2, &kOwn},  // RAP files are the tool's own set's
      {RAP_FILE, "302", 0, &kOwn},
  };
  for (const Case& c : cases)
    EXPECT_EQ(&chooseModuleSet(kSets, c.kind, c.fromVersion, c.headerRelease), c.set)
        << c.fromVersion << " " << c.headerRelease;
}

}  // namespace
}  // namespace qv::codec
