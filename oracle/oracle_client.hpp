#pragma once
// The oracle as a C++ test sees it: a module set compiled by Erlang's asn1,
// which writes BER files from random values of a root type, decodes files
// to their leaf listings and tells whether two files hold equal values.
// A test gets the command and the sets through qv_oracle_use() in CMake.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qv::oracle {

// Value kinds a generated file may hold beside the plain ones (names as the
// oracle's command line takes them).
inline constexpr const char* kBigIntegers = "big-integers";  // INTEGERs beyond 64 bits
inline constexpr const char* kEmpty = "empty";               // empty lists and SEQUENCEs
inline constexpr const char* kSegmented = "segmented";       // constructed OCTET STRINGs
inline constexpr const char* kIndefinite = "indefinite";     // indefinite lengths
inline constexpr const char* kLongLengths = "long-lengths";  // lengths longer than needed
// Every INTEGER of the named type takes this value ("ReleaseVersionNumber=2").
inline std::string fixedInteger(const std::string& type, long value) {
  return type + "=" + std::to_string(value);
}
// Every OCTET STRING of the named type holds the octets of `text` (a text
// that is no integer: "Sender=DEUD1").
inline std::string fixedText(const std::string& type, const std::string& text) {
  return type + "=" + text;
}

// One leaf of a decoded value. `type` is the leaf's declared type as the
// module names it ("BCDString", "AsciiString", "CallReference", "INTEGER";
// "SEQUENCE" or "LIST" for an empty one, whose value is "empty"; "EXTENSION"
// for an alternative unknown to an extensible CHOICE, with its octets); `value`
// is decimal for an INTEGER, the octets in upper-case hexadecimal otherwise.
struct Leaf {
  std::string path;  // "transferBatch/callEventDetails[2]/gprsCall/..."; members count from 1
  std::string type;
  std::string value;
  bool operator==(const Leaf&) const = default;
};

struct Decoded {
  bool decoded = false;
  std::string reason;  // why the module refuses the file
  std::vector<Leaf> leaves;
};

struct Comparison {
  enum Result { Equal, Different, Refused } result = Refused;
  std::string detail;  // the first listing lines where the values part, or the refusal
};

class ModuleSet {
 public:
  // `set` as the build names it ("tap312", "nrtrde21" ...), `root` a root
  // type of its modules ("DataInterChange", "RapDataInterChange", "Nrtrde").
  ModuleSet(std::string set, std::string root);

  // Writes `count` files of random values into `folder` (deterministic by
  // seed) and answers their paths. Throws when the oracle fails.
  std::vector<std::string> generate(int count, int seed, const std::string& folder,
                                    const std::vector<std::string>& kinds = {}) const;
  // Decodes each file; a refused file says why.
  std::map<std::string, Decoded> decode(const std::vector<std::string>& files) const;
  // Compares the files of each pair.
  std::vector<Comparison> compare(
      const std::vector<std::pair<std::string, std::string>>& pairs) const;
  // Encodes each file's value again as DER into `folder` (same file names).
  void toDer(const std::vector<std::string>& files, const std::string& folder) const;
  // Whether the module allows each file's value with the OCTET STRING at
  // the leaf path (as the listing names it) emptied.
  std::vector<bool> allowsEmpty(
      const std::vector<std::pair<std::string, std::string>>& fileAndPath) const;
  // The identifiers of the components whose type is a CHOICE.
  std::set<std::string> choiceComponents() const;
  // The components the modules' text marks mandatory in a comment ("*m.m."),
  // by their identifiers: optional in the ASN.1, required by the standard.
  std::set<std::string> markedMandatory() const;

  const std::string& root() const { return root_; }

 private:
  std::vector<std::string> command(const std::string& verb) const;
  std::string run(std::vector<std::string> argv) const;

  std::string dir_, root_;
};

// The listing of a file as the oracle writes it (FILE.leaves).
std::vector<Leaf> readListing(const std::string& path);

}  // namespace qv::oracle
