#pragma once
// What differs between two opened images, by name: the serial number and firmware, the system,
// common and VFO settings by their dialog labels and item texts, the channels field by field,
// and as bytes whatever no named field shows.

#include "model/Document.h"

#include <string>
#include <vector>

namespace kt57 {

// One line per difference, in image order: "Serial No: ...", the settings pages
// ("Display & Sound: DIMMER: LV1 -> LV3"), the channels in table order ("MR 3: rx 118.000 ->
// 121.500", "BOOK 2: TAG \"TOWER\" -> \"GROUND\"", "MR 7: in use -> empty"), then
// "byte 0x0123: 5a -> 5b" for each differing byte that no named line accounts for, and
// "trailer byte 2: 00 -> 01" for the file trailers. Empty when both are the same.
std::vector<std::string> imageDifferences(const ImageData& a, const FileTrailer& trailerA,
                                          const ImageData& b, const FileTrailer& trailerB);

} // namespace kt57
