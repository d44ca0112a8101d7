#pragma once
// The keys of a tag table read from the release's module: the names found
// below a block's root type, with the names a release leaves out or adds.
// Compiled into the 3.10 tool and the early releases' tools against each
// tool's generated headers.
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc::tagwalk {

// The names of any context number without a block of its own.
inline constexpr const char* kFallbackNames[] = {"transferBatch", "callEventDetails", nullptr};

// A block context of RAP error paths: the block element and its type.
struct BlockRoot {
  int number;
  const char* element;
  const char* type;
};

// The names of one context with the types they are declared with.
class BlockNames {
 public:
  BlockNames(int number, const std::set<std::string>& leftOut)
      : number_(number), leftOut_(leftOut) {}

  // A name of the context (unless left out); a type that is not the name
  // with its first letter in upper case makes an exception of it.
  void add(const char* name, asn_TYPE_descriptor_t* type);
  // Every component identifier inside the type, following type references;
  // a list adds its member type's name unless the member is an untagged
  // CHOICE, whose alternatives stand for it.
  void addInside(asn_TYPE_descriptor_t* td);

  // The names, ending with nullptr; they live as long as this object.
  NameList list();
  std::vector<TypeException>& exceptions() { return exceptions_; }

 private:
  int number_;
  std::set<std::string> leftOut_;
  std::set<std::string> seenNames_;
  std::set<asn_TYPE_descriptor_t*> walked_;
  std::vector<const char*> names_;
  std::vector<TypeException> exceptions_;
};

// The transfer batch's context (1): the batch and the names of its first level.
BlockNames& walkBatch(std::deque<BlockNames>& all, const std::set<std::string>& leftOut);
// A block's context: its element, the names inside its type, and those every
// error path starts with (the transfer batch, a call event's list).
BlockNames& walkBlock(std::deque<BlockNames>& all, const BlockRoot& root,
                      const std::set<std::string>& leftOut);

}  // namespace qv::codec::enc::tagwalk
