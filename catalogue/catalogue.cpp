/*
 * Answers look-ups by scanning the release and tool tables from the front, so the first match wins
 * and returned lists keep table order. A release refers to its tool by name, and METAVAL, RAP
 * release and conversion rules are reached through that second look-up. A miss is nullptr from the
 * finders and an empty text or list from the functions built on them.
 */
#include "catalogue/catalogue.hpp"

namespace qv::catalogue {

namespace {

struct KindText {
  FileKind kind;
  const char* text;
  const char* toolText;
};

// Unknown has no row, which is why its texts come out empty. Only the first text is read back:
// "NRT" does not parse as a kind.
constexpr KindText kKindTexts[] = {
    {FileKind::Tap, "TAP", "TAP"},
    {FileKind::Rap, "RAP", "RAP"},
    {FileKind::Nrtrde, "NRTRDE", "NRT"},
};

const KindText* kindText(FileKind kind) {
  for (const KindText& k : kKindTexts)
    if (k.kind == kind) return &k;
  return nullptr;
}

}  // namespace

FileKind fileKindOf(std::string_view text) {
  for (const KindText& k : kKindTexts)
    if (text == k.text) return k.kind;
  return FileKind::Unknown;
}

const char* textOf(FileKind kind) {
  const KindText* k = kindText(kind);
  return k ? k->text : "";
}

const char* toolTextOf(FileKind kind) {
  const KindText* k = kindText(kind);
  return k ? k->toolText : "";
}

const ToolFacts* tool(std::string_view name) {
  for (const ToolFacts& t : tools())
    if (name == t.name) return &t;
  return nullptr;
}

const ReleaseFacts* release(std::string_view kind, std::string_view name) {
  for (const ReleaseFacts& r : releases())
    if (kind == r.kind && name == r.release) return &r;
  return nullptr;
}

const ReleaseFacts* release(FileKind kind, std::string_view name) {
  return release(textOf(kind), name);  // no release has the kind ""
}

const ReleaseFacts* releaseNamed(std::string_view name) {
  for (const ReleaseFacts& r : releases())
    if (name == r.release) return &r;
  return nullptr;
}

std::string versionCode(std::string_view name) {
  const ReleaseFacts* r = releaseNamed(name);
  return r ? r->code : "";
}

std::string metavalOf(const ReleaseFacts& r) {
  const ToolFacts* t = tool(r.tool);
  return t ? t->metaval : "";
}

std::string rapReleaseOf(std::string_view tapRelease) {
  // Only TAP releases are searched: "3.11" leads to qv11r14 and so to "1.4", while the NRTRDE
  // release "2.1" gives "".
  const ReleaseFacts* r = release("TAP", tapRelease);
  const ToolFacts* t = r ? tool(r->tool) : nullptr;
  return t ? t->rapRelease : "";
}

std::vector<std::string> releasesOf(std::string_view kind) {
  std::vector<std::string> names;
  for (const ReleaseFacts& r : releases())
    if (kind == r.kind) names.emplace_back(r.release);
  return names;
}

std::vector<std::string> releasesOf(FileKind kind) { return releasesOf(textOf(kind)); }

namespace {

bool convertsIntoEvery(const ReleaseFacts& r) {
  const ToolFacts* t = tool(r.tool);
  return t && t->convertsIntoEvery;
}

}  // namespace

std::vector<std::string> convertsInto(const ReleaseFacts& source) {
  std::vector<std::string> targets;
  for (const ReleaseFacts& r : releases()) {
    // The string_view makes this compare characters; two char pointers would compare addresses.
    if (std::string_view(r.kind) != source.kind) continue;
    // For source 3.10 this admits 2.2, which has no tool, 3.10 itself, and 3.12 and 3.11, whose
    // tools convert into every release.
    const bool family = !*r.tool || std::string_view(r.tool) == source.tool || convertsIntoEvery(r);
    if (family || convertsIntoEvery(source)) targets.emplace_back(r.release);
  }
  return targets;
}

}  // namespace qv::catalogue
