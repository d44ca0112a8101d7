#include "workbench/engine/datasets/packet_stream.hpp"

#include <algorithm>

#include "platform/clientdataset/datapacket.hpp"

namespace qv::wb {
namespace {

constexpr size_t kReadBlock = size_t{1} << 22;  // 4 MB of the file at a time
constexpr int kRowsPerProgress = 8192;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void appendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// "#65" or "#x41" (without "&" and ";"): false for anything else, and for
// a code that is no character.
bool appendCharacterReference(std::string_view ref, std::string& out) {
  const bool hex = ref.size() > 2 && ref[1] == 'x';
  const std::string_view digits = ref.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 6) return false;
  unsigned long code = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return false;
    code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
  }
  if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
  appendUtf8(out, code);
  return true;
}

// An attribute's text with its references replaced. False where the
// document reader's result could differ: a reference it does not know, or a
// carriage return (whose line-end rules it applies).
bool decodeAttributeValue(std::string_view raw, std::string& out) {
  out.clear();
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '\r') return false;
    if (c != '&') {
      out += c;
      continue;
    }
    const size_t end = raw.find(';', i);
    if (end == std::string_view::npos) return false;
    const std::string_view ref = raw.substr(i + 1, end - i - 1);
    if (ref == "lt") out += '<';
    else if (ref == "gt") out += '>';
    else if (ref == "amp") out += '&';
    else if (ref == "quot") out += '"';
    else if (ref == "apos") out += '\'';
    else if (ref.empty() || ref[0] != '#' || !appendCharacterReference(ref, out)) return false;
    i = end;
  }
  return true;
}

std::string escapedForAttribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The position of the ">" that ends the tag at `from` ("<" there), passing
// over quoted values; npos when the text holds no end.
size_t tagEnd(std::string_view text, size_t from) {
  char quote = 0;
  for (size_t i = from + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

size_t nameEnd(std::string_view text, size_t from) {
  size_t i = from;
  while (i < text.size() && !isXmlSpace(text[i]) && text[i] != '=' && text[i] != '/' &&
         text[i] != '>')
    ++i;
  return i;
}

size_t skipSpace(std::string_view text, size_t i) {
  while (i < text.size() && isXmlSpace(text[i])) ++i;
  return i;
}

}  // namespace

PacketStream::PacketStream(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {
  if (!file_) return;
  // Up to the end of the columns (or of a packet that has none).
  Tag tag;
  while (!columnsDone_) {
    const Scan scan = nextTag(tag);
    if (scan == Scan::Unsupported) return;
    if (scan == Scan::Eof) {
      if (!wholeDocument()) return;
      finished_ = true;
      break;
    }
    // A row before the columns are known: left to the document reader.
    if (isRow(tag) || !follow(tag)) return;
  }
  usable_ = true;
}

PacketStream::~PacketStream() {
  if (file_) std::fclose(file_);
}

bool PacketStream::fill() {
  if (eof_) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  const size_t had = buffer_.size();
  buffer_.resize(had + kReadBlock);
  const size_t got = std::fread(buffer_.data() + had, 1, kReadBlock, file_);
  buffer_.resize(had + got);
  if (got == 0) eof_ = true;
  return got > 0;
}

// Past the first `ending` that begins `from` characters after the reader's place.
bool PacketStream::skipUntil(size_t from, std::string_view ending) {
  size_t offset = from;  // from pos_: where the ending may begin
  while (true) {
    const size_t at = buffer_.find(ending, pos_ + offset);
    if (at != std::string::npos) {
      pos_ = at + ending.size();
      return true;
    }
    const size_t scanned = buffer_.size() - pos_;
    offset = std::max(offset, scanned >= ending.size() ? scanned - ending.size() + 1 : 0);
    if (!fill()) return false;
  }
}

PacketStream::Scan PacketStream::nextTag(Tag& tag) {
  while (true) {
    while (true) {
      while (pos_ < buffer_.size() && isXmlSpace(buffer_[pos_])) ++pos_;
      if (pos_ < buffer_.size()) break;
      if (!fill()) return Scan::Eof;
    }
    // Text between the elements is not the tools' form.
    if (buffer_[pos_] != '<') return Scan::Unsupported;
    while (buffer_.size() - pos_ < 4 && fill()) {}
    const std::string_view ahead(buffer_.data() + pos_, buffer_.size() - pos_);
    if (ahead.starts_with("<!--")) {
      if (!skipUntil(4, "-->")) return Scan::Unsupported;
      continue;
    }
    if (ahead.starts_with("<?")) {
      if (!skipUntil(2, "?>")) return Scan::Unsupported;
      continue;
    }
    if (ahead.starts_with("<!")) return Scan::Unsupported;  // a DOCTYPE or CDATA
    size_t end;
    while ((end = tagEnd(buffer_, pos_)) == std::string::npos)
      if (!fill()) return Scan::Unsupported;
    const std::string_view text(buffer_.data() + pos_, end + 1 - pos_);
    pos_ = end + 1;
    return parseTag(text, tag) ? Scan::Tag : Scan::Unsupported;
  }
}

bool PacketStream::parseTag(std::string_view text, Tag& tag) {
  tag.attributes.clear();
  tag.closing = text.size() > 1 && text[1] == '/';
  size_t i = tag.closing ? 2 : 1;
  const size_t end = nameEnd(text, i);
  if (end == i) return false;
  tag.name.assign(text.substr(i, end - i));
  i = skipSpace(text, end);
  if (tag.closing) return i == text.size() - 1;
  std::string value;
  while (i < text.size() - 1 && text[i] != '/') {
    const size_t nameStop = nameEnd(text, i);
    if (nameStop == i) return false;
    const std::string_view name = text.substr(i, nameStop - i);
    i = skipSpace(text, nameStop);
    if (i >= text.size() || text[i] != '=') return false;
    i = skipSpace(text, i + 1);
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return false;
    const size_t close = text.find(text[i], i + 1);
    if (close == std::string_view::npos) return false;
    if (!decodeAttributeValue(text.substr(i + 1, close - i - 1), value)) return false;
    // The document reader refuses a name written twice.
    for (const auto& [known, _] : tag.attributes)
      if (known == name) return false;
    tag.attributes.emplace_back(std::string(name), value);
    i = skipSpace(text, close + 1);
  }
  tag.selfClosing = text[i] == '/';
  return !tag.selfClosing || i == text.size() - 2;
}

bool PacketStream::isRow(const Tag& tag) const {
  return inRows_ && !tag.closing && open_.size() == 2 && tag.name == "ROW";
}

bool PacketStream::wholeDocument() const { return rootSeen_ && open_.empty(); }

bool PacketStream::follow(const Tag& tag) {
  if (tag.closing) return leave(tag.name);
  if (!enter(tag)) return false;
  return !tag.selfClosing || leave(tag.name);
}

// The elements the document reader looks at: the first METADATA of the
// root, its first FIELDS, their FIELD children; the first ROWDATA and its
// ROW children.
bool PacketStream::enter(const Tag& tag) {
  const size_t depth = open_.size();
  if (depth == 0) {
    if (rootSeen_ || tag.name != "DATAPACKET") return false;
    rootSeen_ = true;
  } else if (depth == 1 && tag.name == "METADATA" && !metadataSeen_) {
    metadataSeen_ = inMetadata_ = true;
  } else if (depth == 1 && tag.name == "ROWDATA" && !rowDataSeen_) {
    rowDataSeen_ = inRows_ = true;
  } else if (depth == 2 && inMetadata_ && tag.name == "FIELDS" && !fieldsSeen_) {
    fieldsSeen_ = inColumns_ = true;
  } else if (depth == 3 && inColumns_ && tag.name == "FIELD") {
    fieldTags_.push_back(tag.attributes);
  }
  open_.push_back(tag.name);
  return true;
}

bool PacketStream::leave(const std::string& name) {
  if (open_.empty() || open_.back() != name) return false;
  open_.pop_back();
  const size_t depth = open_.size();
  if (depth == 2 && inColumns_) inColumns_ = false;
  if (depth == 1 && inRows_) inRows_ = false;
  if (depth == 1 && inMetadata_) {
    inMetadata_ = false;
    return takeColumns();
  }
  return true;
}

// The columns as the document reader makes them from the same FIELDs (its
// types, widths and refusals): a packet of those FIELDs alone is given to it.
bool PacketStream::takeColumns() {
  std::string packet = "<DATAPACKET><METADATA><FIELDS>";
  for (const auto& attributes : fieldTags_) {
    packet += "<FIELD";
    for (const auto& [name, value] : attributes)
      packet += " " + name + "=\"" + escapedForAttribute(value) + "\"";
    packet += "/>";
  }
  packet += "</FIELDS></METADATA></DATAPACKET>";
  fieldTags_.clear();
  try {
    fields_ = datapacket::parse(packet).fields;
  } catch (const DataSetError&) {
    return false;
  }
  columnsDone_ = true;
  return true;
}

PacketStream::Step PacketStream::nextRow(std::vector<std::string>& values,
                                         std::vector<bool>& present) {
  if (!usable_) return Step::Unsupported;
  Tag& tag = tag_;
  while (!finished_) {
    const Scan scan = nextTag(tag);
    if (scan == Scan::Unsupported) return Step::Unsupported;
    if (scan == Scan::Eof) {
      if (!wholeDocument()) return Step::Unsupported;
      finished_ = true;
      break;
    }
    const bool row = isRow(tag);
    if (!follow(tag)) return Step::Unsupported;
    if (!row) continue;
    values.assign(fields_.size(), std::string());
    present.assign(fields_.size(), false);
    for (auto& attribute : tag.attributes) {
      const auto field = std::find_if(fields_.begin(), fields_.end(),
                                      [&](const FieldDef& f) { return f.name == attribute.first; });
      if (field == fields_.end()) continue;  // RowState and the like
      const size_t column = static_cast<size_t>(field - fields_.begin());
      values[column] = std::move(attribute.second);
      present[column] = true;
    }
    return Step::Row;
  }
  return Step::End;
}

namespace {

// The whole packet into `staged`; false when the stream does not take the
// file or a value does not go into its column as a typed value: the
// document reader then has the last word on it.
bool streamPacket(ClientDataSet& staged, const std::string& path,
                  const std::function<void(int)>& progress) {
  PacketStream stream(path);
  if (!stream.usable()) return false;
  staged.fieldDefs() = stream.fields();
  try {
    staged.createDataSet();
    std::vector<std::string> values;
    std::vector<bool> present;
    int rows = 0;
    while (true) {
      const PacketStream::Step step = stream.nextRow(values, present);
      if (step == PacketStream::Step::End) return true;
      if (step == PacketStream::Step::Unsupported) return false;
      staged.append();
      for (size_t i = 0; i < values.size(); ++i)
        if (present[i]) staged.fields(static_cast<int>(i)).setAsString(values[i]);
      staged.post();
      if (progress && ++rows % kRowsPerProgress == 0) progress(rows);
    }
  } catch (const DataSetError&) {
    return false;
  }
}

}  // namespace

void loadPacketFile(ClientDataSet& target, const std::string& path,
                    const std::function<void(int rows)>& progress) {
  target.setFiltered(false);
  target.setFilter("");
  target.setIndexFieldNames("");
  ClientDataSet staged(target.name());
  if (streamPacket(staged, path, progress)) {
    // The target takes the staged rows over; the staged table goes with this frame.
    target.cloneCursor(staged, true);
    return;
  }
  target.loadFromFile(path);
  target.first();
}

}  // namespace qv::wb
