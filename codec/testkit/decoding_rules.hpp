#pragma once
// The rules a release's decoders state, as one table per release, and the
// one runner every release's table goes through (decoding_rules_suite.cpp).
//
// A row is one rule in words: the smallest change of a small valid file of
// the release (XER, turned into BER by the module set's converter), the
// run the workbench starts on it (-D; -V where a validation of the decoded
// file, perhaps edited as a user would, is the point), the element the rule
// speaks of (its path) and what must come out: the error rows of that
// element in the order the tool writes them (code and the description a
// user reads, METAVAL's text for that code at that element), the marks of
// the element in the decoded XML, and the errors the change raises on
// other elements. The runner runs the release's real tool and checks the
// tool's own outputs: the rows of "_ERR.xml" as a sequence, their path
// columns and descriptions, "_ERRCOUNT.xml" and the counters of the base
// blocks, and every error flag of the decoded files (no flag the row does
// not name; a mark "Y" of a flag names one the element keeps from an
// earlier run without a row of this one).
//
// Adding a release's table (the test folder lists only rows):
//   1. In the release's tests folder, a source that defines
//        const qv::codec::testkit::RuleTable& qv::codec::testkit::releaseRules();
//      and answers its table, and in its CMakeLists.txt
//        qv_add_release_tests(<layer> VERSION <code> RULES <sources>)
//      which builds qv_<layer>_rules_tests from the runner and the sources.
//   2. A release whose Parts say "as release X" derives X's table (X's
//      table source is then one of its RULES sources) and names what
//      differs: its own valid files (`file`, or its base's file changed by
//      name: `file(name, from, changes)`), rows dropped (`drop`),
//      changed (`change`, and in a row the codes of its element inserted
//      before or after a named code, dropped or changed), and rows added
//      after a named row (`add(row, after)`):
//        RuleTable t = test::tap312DecodingRules().derive();
//        t.file("batch", {"CDAAAAABBBBB00001", batch310()})
//            .drop("a chargeable subscriber of neither kind")
//            .change("GPRS call: holding only its equipment", [](Rule& r) {
//              r.insertErrorBefore("se31", {"se30", "Mandatory item ... missing within group."});
//            })
//            .add({.label = "...", ...}, "GPRS call: holding only its equipment");
//      The 3.12 table (codec/tap312/tests/decoding_rules.hpp) changes the
//      valid files "batch" (one call event of each kind), "notification",
//      "return" (a missing, a fatal and a severe return) and
//      "acknowledgement", each of which its first rows show to raise nothing.
//   3. Rows are grouped by subject (`subject(...)` before the rows of one);
//      a label says the rule in words and is unique in its subject; a test
//      is named by its subject and label, and so is a row where its label
//      alone names more than one ("GPRS call: holding only its equipment").
//
// Paths name elements from below the file's root, a step "name[k]" the k-th
// of that name (from 1): "transferBatch/callEventDetails/mobileOriginatedCall".
// Call events are looked up where the tool leaves them, in the first split
// file; a file of a table holds fewer than a thousand events. A RAP file
// has no error list: its rows' errors are checked as the flags they leave.
// An NRTRDE file's call events stand where its "callEvents" stands; the
// file's root has no position (-1) and, as a grandparent, is not written.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "codec/testkit/tool_run.hpp"

namespace qv::codec::testkit {

// A change of an XER file (before it is turned into BER) or of a decoded
// file (before a validation run). `xer` holds elements in the form of the
// file changed: XER for the input, decoded text for a decoded file.
struct Edit {
  enum class Kind { Replace, Before, After, Append, Text };
  Kind kind = Kind::Replace;
  std::string path;
  std::string xer;
};
// The element at `path` left out.
Edit drop(const std::string& path);
// The element at `path` replaced by these elements (none: left out).
Edit replace(const std::string& path, const std::string& xer);
// These elements placed before or after the element at `path`, or as the
// last children of it.
Edit before(const std::string& path, const std::string& xer);
Edit after(const std::string& path, const std::string& xer);
Edit append(const std::string& path, const std::string& xer);
// The element's text set to `text` (its children, if any, replaced by it).
Edit setText(const std::string& path, const std::string& text);
// Every child of the element left out.
Edit empty(const std::string& path);

// An error row: its code ("se30"; the severity is its prefix) and the
// METAVAL description a user reads in braces at the end of the row's text.
struct Error {
  std::string code{};
  std::string description{};
};

// An attribute the element carries with that value, or does not carry
// (no value: `absent`); the attribute "" stands for the element's text.
struct Mark {
  std::string attribute{};
  std::optional<std::string> value{};
};
Mark absent(const std::string& attribute);
Mark textIs(const std::string& text);

// The positions an error row shows (grandparent, parent, own position), for
// a rule that reports its element with the positions of its caller's
// element (a call event's time-stamp order is reported at the event's).
struct Positions {
  int parentParent = 0, parent = 0, field = 0;
};

// The errors and marks of one element.
struct Raised {
  std::string path{};
  std::vector<Error> errors{};
  std::vector<Mark> marks{};
  std::optional<Positions> positions{};  // none: the element's own
};

enum class Action {
  Decode,    // -D on the changed file
  Validate,  // -D on the changed file, the decoded files edited, then -V
};

struct Rule {
  std::string subject{};       // set by the table's current subject when empty
  std::string label{};         // the rule in words
  std::string file = "batch";  // which of the table's valid files is changed
  std::string name{};          // the name it is decoded under, when not the file's
  std::vector<Edit> change{};  // of its XER
  Action action = Action::Decode;
  std::vector<Edit> edit{};              // of the decoded files, before -V
  std::vector<std::string> switches{};   // more switches of every run ("-R", "-MV")
  std::string element{};                 // the element the rule speaks of
  std::vector<Error> errors{};           // its error rows, in order
  std::vector<Mark> marks{};             // its marks
  std::vector<Raised> elsewhere{};       // what the change raises on other elements
  std::optional<Positions> positions{};  // of the element's rows; none: its own

  // The element's codes, changed by name: a code inserted before or after
  // a named one, dropped, or changed. A code the row does not hold is a
  // fault of the table (std::logic_error).
  Rule& insertErrorBefore(const std::string& code, const Error& error);
  Rule& insertErrorAfter(const std::string& code, const Error& error);
  Rule& dropError(const std::string& code);
  Rule& changeError(const std::string& code, const std::function<void(Error&)>& edit);
};

// A valid file of a table: the name it is decoded under (the sender,
// recipient and sequence number are read from it) and its XER, whose root
// element says its kind ("RapDataInterChange": a RAP file).
struct ValidFile {
  std::string name;
  std::string xer;
};

// A row as the runner takes it: with the valid file it changes.
struct RuleCase {
  Rule rule;
  ValidFile file;
};
void PrintTo(const RuleCase& c, std::ostream* os);

class RuleTable {
 public:
  // A copy of this table, to be changed by name into another release's.
  RuleTable derive() const { return *this; }

  RuleTable& file(const std::string& name, ValidFile file);
  // A valid file made of the table's file `from` by these changes of its XER,
  // under the same name (a derived release's file from its base's).
  RuleTable& file(const std::string& name, const std::string& from,
                  const std::vector<Edit>& change);
  // The subject of the rows added from now on.
  RuleTable& subject(const std::string& subject);
  // Rows are named by their label, or by "subject: label" where another
  // subject has a row of the same label.
  // A row added as the last of the table (while a table is written) or
  // right after the row named `after` (while one is derived), in its subject.
  RuleTable& add(Rule rule, const std::string& after = "");
  RuleTable& drop(const std::string& name);
  RuleTable& change(const std::string& name, const std::function<void(Rule&)>& edit);

  std::vector<RuleCase> cases() const;

 private:
  std::size_t indexOf(const std::string& name) const;
  std::map<std::string, ValidFile> files_;
  std::vector<Rule> rows_;
  std::string subject_;
};

// The table of the release of this test program; defined by the release.
const RuleTable& releaseRules();

// What the runner does with one row on the tool; the test of each row calls it.
void checkRule(const Tool& tool, const RuleCase& c);

}  // namespace qv::codec::testkit
