#pragma once
// The image's identity fields read as the program shows them.

#include "MemoryImage.h"

#include <string>

namespace kt57 {

// The four BCD digits of bytes 0..1 as the number d1*1000 + d2*100 + d3*10 + d4.
int firmwareVersion(const MemoryImage& image);
// The firmware version as shown: bytes 01 23 give "1.23", bytes 00 05 give "0.05".
std::string firmwareVersionText(const MemoryImage& image);

// The eight-character serial number of bytes 3800..3803; an unprogrammed one shows "#Q######".
std::string serialNumberText(const MemoryImage& image);


// The hardware-configuration bits of byte 7; a download needs them equal in both images.
int hardwareConfiguration(const MemoryImage& image);

} // namespace kt57
