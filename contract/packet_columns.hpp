#pragma once
// The DATAPACKET columns of the packets the codec tools and the workbench
// exchange, in their order: the tools write their packets' FIELDS from these,
// the workbench defines the datasets that load them from these.
#include <span>
#include <string_view>

namespace qv::contract {

enum class ColumnType { Integer, String };

struct Column {
  const char* name;
  ColumnType type;
  int width;  // 0: the packet gives no WIDTH
};

// "i4" or "string", as a FIELD's "fieldtype" spells it.
const char* fieldTypeName(ColumnType type);

// "_ERR.xml": one row per error found in a file.
std::span<const Column> errListColumns();
// "_ERRCOUNT.xml": a file's error counts.
std::span<const Column> errCountColumns();
// "_CED_" pages of a TAP or RAP file, and of an NRTRDE file (its events carry
// items of their own; integers that can exceed 32 bits are kept as text).
std::span<const Column> tapCedPageColumns();
std::span<const Column> nrtrdeCedPageColumns();
// "cedSplitFilesList.xml": one row per split file.
std::span<const Column> splitTableColumns();

// The counts a tool copies from a split file's decode-list entry into its
// table row, in the order it writes them: those of every file kind, those
// only a TAP file has, and the error counts.
std::span<const char* const> splitCountsOfEveryKind();
std::span<const char* const> splitCountsOfTapOnly();
std::span<const char* const> splitErrorCounts();

}  // namespace qv::contract
