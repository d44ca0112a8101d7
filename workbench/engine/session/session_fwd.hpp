#pragma once
// The session, for the headers of the routines that are handed it.
namespace qv::wb {
class Session;
}  // namespace qv::wb
