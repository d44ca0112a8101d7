#include "codec/core/integer_text.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv::codec {
namespace {

constexpr uint32_t kChunk = 1000000000;  // nine decimal digits
constexpr int kChunkDigits = 9;

// The magnitude as 32-bit words, most significant first: the contents
// negated first when they are negative.
std::vector<uint32_t> magnitudeWords(const unsigned char* octets, size_t size, bool negative) {
  std::vector<unsigned char> bytes(octets, octets + size);
  if (negative) {
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(~b);
    for (size_t i = bytes.size(); i-- > 0;)
      if (++bytes[i] != 0) break;
  }
  std::vector<uint32_t> words((bytes.size() + 3) / 4, 0);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const size_t fromEnd = bytes.size() - 1 - i;
    words[words.size() - 1 - fromEnd / 4] |= static_cast<uint32_t>(bytes[i]) << (8 * (fromEnd % 4));
  }
  return words;
}

// Divides the words in place by kChunk; answers the remainder.
uint32_t divideByChunk(std::vector<uint32_t>& words) {
  uint64_t rest = 0;
  for (uint32_t& w : words) {
    const uint64_t current = (rest << 32) | w;
    w = static_cast<uint32_t>(current / kChunk);
    rest = current % kChunk;
  }
  return static_cast<uint32_t>(rest);
}

bool isZero(const std::vector<uint32_t>& words) {
  return std::all_of(words.begin(), words.end(), [](uint32_t w) { return w == 0; });
}

// The magnitude as octets, least significant first, from its decimal digits.
std::vector<unsigned char> magnitudeOfDigits(std::string_view digits) {
  std::vector<unsigned char> little;  // base 256, least significant first
  for (char d : digits) {
    unsigned carry = static_cast<unsigned>(d - '0');
    for (unsigned char& b : little) {
      const unsigned v = b * 10u + carry;
      b = static_cast<unsigned char>(v & 0xFF);
      carry = v >> 8;
    }
    if (carry) little.push_back(static_cast<unsigned char>(carry));
    if (little.size() > kLongestDecimalInteger) break;
  }
  return little;
}

}  // namespace

std::string decimalOfIntegerContents(const unsigned char* octets, size_t size) {
  if (size == 0 || size > kLongestDecimalInteger) return {};
  const bool negative = (octets[0] & 0x80) != 0;
  std::vector<uint32_t> words = magnitudeWords(octets, size, negative);
  std::string reversed;  // digits, least significant first
  do {
    uint32_t chunk = divideByChunk(words);
    const bool last = isZero(words);
    for (int i = 0; i < kChunkDigits && (!last || chunk != 0 || i == 0); ++i) {
      reversed += static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  } while (!isZero(words));
  if (negative) reversed += '-';
  return std::string(reversed.rbegin(), reversed.rend());
}

bool integerContentsOfDecimal(std::string_view text, std::string& octets) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  std::vector<unsigned char> little = magnitudeOfDigits(text);
  if (little.size() > kLongestDecimalInteger) return false;
  if (std::all_of(little.begin(), little.end(), [](unsigned char b) { return b == 0; })) {
    octets.assign(1, '\0');  // "-0" too
    return true;
  }
  if (negative) {
    // Two's complement: invert and add one; the sign octet is all ones.
    little.push_back(0);
    unsigned carry = 1;
    for (unsigned char& b : little) {
      const unsigned v = static_cast<unsigned char>(~b) + carry;
      b = static_cast<unsigned char>(v & 0xFF);
      carry = v >> 8;
    }
    // Fewest octets: drop a leading FF while the next octet keeps the sign.
    while (little.size() > 1 && little.back() == 0xFF && (little[little.size() - 2] & 0x80))
      little.pop_back();
  } else {
    while (little.size() > 1 && little.back() == 0) little.pop_back();
    if (little.back() & 0x80) little.push_back(0);
  }
  if (little.size() > kLongestDecimalInteger) return false;
  octets.assign(little.rbegin(), little.rend());
  return true;
}

std::string sumOfDecimals(std::string_view a, std::string_view b) {
  if (a.size() < b.size()) std::swap(a, b);
  std::string sum(a.size() + 1, '0');
  int carry = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const int digit =
        (a[a.size() - 1 - i] - '0') + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0) + carry;
    sum[sum.size() - 1 - i] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  sum[0] = static_cast<char>('0' + carry);
  const size_t first = sum.find_first_not_of('0');
  return first == std::string::npos ? "0" : sum.substr(first);
}

}  // namespace qv::codec
