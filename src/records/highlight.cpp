#include "records/highlight.h"

#include <stdexcept>

namespace merrowin {

CellColours HighlightCell(const Listing&, int, int, const HighlightSettings&) {
  throw std::logic_error("HighlightCell is not built yet");
}

}  // namespace merrowin
