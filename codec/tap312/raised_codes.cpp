// The codes a release's decoders can raise, read from its tables: each row's
// missing-item code and the codes of its rule, the pair checks, the groups a
// row's decoder walks (found by running it on a probe element without
// walking), from the roots: the notification, the transfer batch's blocks
// and each kind of call event of the release.
#include "codec/tap312/raised_codes.hpp"

#include <cctype>
#include <cstring>
#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {
namespace {

std::string join(const std::string& path, const std::string& name) {
  return path.empty() ? name : name.empty() ? path : path + "/" + name;
}

class CodeWalk {
 public:
  explicit CodeWalk(Tap312Decoder& decoder) : decoder_(decoder) {}

  void group(const std::string& base, const std::string& path, const GroupSpec& table,
             int depth = 0) {
    if (depth > 32) return;  // the tables nest far less deeply
    for (const ChildSpec& row : table.children) {
      const std::string rowPath = join(path, row.name);
      if (row.missing) add(base, path, row.missing);
      if (row.ruleCodes) ruleCodes(base, rowPath, row.ruleCodes);
      if (row.conv == Conv::Group && row.decoder) walked(base, rowPath, row, depth);
    }
    if (table.pair.neither) add(base, path, table.pair.neither);
    if (table.pair.both) add(base, path, table.pair.both);
  }

  // The groups a row's decoder walks: its own element, or list members named
  // after their table, by their type (a table that also serves a single
  // element of that name, "supplServiceUsed", names a member "SupplServiceUsed").
  void walked(const std::string& base, const std::string& rowPath, const ChildSpec& row,
              int depth) {
    dom::Element* probe = scratch_.NewElement(row.name);
    probe->InsertNewChildElement("probe");
    for (const Tap312Decoder::Walked& w : decoder_.tablesWalkedBy(row.decoder, probe)) {
      std::string member = w.table->name;
      if (row.repeat && !member.empty())
        member[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(member[0])));
      const std::string path = w.element == probe ? rowPath : join(rowPath, member);
      group(base, path, *w.table, depth + 1);
    }
  }

  void root(const std::string& base, GroupDecoder decoder, const char* element) {
    dom::Element* probe = scratch_.NewElement(element);
    probe->InsertNewChildElement("probe");
    for (const Tap312Decoder::Walked& w : decoder_.tablesWalkedBy(decoder, probe)) {
      const std::string path = w.element == probe ? "" : w.table->name;
      group(base, path, *w.table);
    }
  }

  void add(const std::string& base, const std::string& element, const std::string& code) {
    if (!seen_.insert({base, element, code}).second) return;
    codes_.push_back({keep(base), keep(element), keep(code)});
  }

  std::vector<RaisedCode> codes() const { return codes_; }

 private:
  // "code" on the row's element, "sub/path:code" on an element below it;
  // "...@kind,kind" only under those base elements (the rule judges there only).
  void ruleCodes(const std::string& base, const std::string& rowPath, const char* codes) {
    std::stringstream list(codes);
    std::string token;
    while (list >> token) {
      const RuleCode c = parseRuleCode(token);
      if (!c.bases.empty() && !holdsName(c.bases, lastName(base))) continue;
      add(base, join(rowPath, c.below), c.code);
    }
  }
  static std::string lastName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }
  static bool holdsName(const std::string& names, const std::string& name) {
    return ("," + names + ",").find("," + name + ",") != std::string::npos;
  }

  // The texts live as long as the process: RaisedCode holds plain pointers.
  static const char* keep(const std::string& text) {
    static std::set<std::string> texts;
    return texts.insert(text).first->c_str();
  }

  Tap312Decoder& decoder_;
  dom::Document scratch_;
  std::set<std::tuple<std::string, std::string, std::string>> seen_;
  std::vector<RaisedCode> codes_;
};

}  // namespace

RuleCode parseRuleCode(const std::string& token) {
  RuleCode c;
  std::string rest = token;
  const size_t at = rest.find('@');
  if (at != std::string::npos) {
    c.bases = rest.substr(at + 1);
    rest.resize(at);
  }
  const size_t colon = rest.find(':');
  if (colon != std::string::npos) {
    c.below = rest.substr(0, colon);
    rest = rest.substr(colon + 1);
  }
  c.code = rest;
  return c;
}

std::vector<RaisedCode> raisedCodesOf(Tap312Decoder& decoder) {
  CodeWalk walk(decoder);
  walk.root("notification", &Tap312Decoder::decodeNotification, "notification");
  const GroupSpec& batch = decoder.table(specs::kTransferBatch);
  for (const ChildSpec& block : batch.children) {
    if (block.missing) walk.add("transferBatch", "", block.missing);
    // The call events are the bases of their own codes (below).
    if (!block.decoder || block.decoder == &Tap312Decoder::decodeCallEventDetails) continue;
    walk.root(std::string("transferBatch/") + block.name, block.decoder, block.name);
  }
  for (std::size_t k = 0; k < decoder.eventKinds().size(); ++k) {
    const EventKind& kind = decoder.eventKinds()[k];
    walk.root(std::string("callEventDetails/") + kind.element, decoder.eventDecoder(k),
              kind.element);
  }
  return walk.codes();
}

std::span<const RaisedCode> raisedCodes() {
  static const std::vector<RaisedCode> kCodes = [] {
    RunState rs;
    Tap312Decoder decoder(rs);
    return raisedCodesOf(decoder);
  }();
  return kCodes;
}

}  // namespace qv::codec
