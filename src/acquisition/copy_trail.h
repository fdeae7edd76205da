#pragma once

namespace merrowin {

// What a completed reversed copy remembers for the next one (kept in memory only).
struct CopyTrail {};

}  // namespace merrowin
