#include "records/filter.h"

#include <stdexcept>

namespace merrowin {

std::size_t FillListing(const std::vector<std::string>&, const FilterChoices&, Listing&) {
  throw std::logic_error("FillListing is not built yet");
}

}  // namespace merrowin
