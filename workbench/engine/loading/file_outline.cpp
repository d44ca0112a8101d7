#include "workbench/engine/loading/file_outline.hpp"

#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>

namespace qv::wb {
namespace {

constexpr std::size_t kHeaderBytes = 16;  // more than any identifier and length the files use
constexpr std::uintmax_t kUnannounced = 0;

// The outer identifiers of the roaming files: [APPLICATION 1] (a transfer
// batch, an NRTRDE file), [APPLICATION 2] (a notification), and the
// multi-octet application tags of the RAP roots; all constructed.
bool rootIdentifier(unsigned char first) { return first == 0x61 || first == 0x62 || first == 0x7F; }

// The size of the outer element (identifier, length and contents), or none
// when the first octets are no root identifier followed by a definite length.
std::optional<std::uintmax_t> outerElementSize(const std::vector<unsigned char>& head) {
  std::size_t at = 0;
  if (head.empty() || !rootIdentifier(head[0])) return std::nullopt;
  if ((head[at++] & 0x1F) == 0x1F) {
    while (at < head.size() && (head[at] & 0x80)) ++at;
    if (at >= head.size()) return std::nullopt;
    ++at;
  }
  if (at >= head.size()) return std::nullopt;
  const unsigned char first = head[at++];
  if (first < 0x80) return at + first;
  const std::size_t octets = first & 0x7F;
  // An indefinite length announces no size: the file is taken as it is.
  if (octets == 0) return kUnannounced;
  if (octets > 8 || at + octets > head.size()) return std::nullopt;
  std::uintmax_t length = 0;
  for (std::size_t i = 0; i < octets; ++i) length = (length << 8) | head[at++];
  return at + length;
}

}  // namespace

std::string outlineFault(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::uintmax_t size = static_cast<std::uintmax_t>(in.tellg());
  if (size == 0) return "the file is empty";
  in.seekg(0);
  std::vector<unsigned char> head(size < kHeaderBytes ? size : kHeaderBytes);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  const std::optional<std::uintmax_t> announced = outerElementSize(head);
  if (!announced) return "it is not a BER file";
  if (*announced != kUnannounced && *announced > size)
    return "it is cut short: it holds " + std::to_string(size) + " bytes of the " +
           std::to_string(*announced) + " its encoding announces";
  return {};
}

}  // namespace qv::wb
