#pragma once
// The system parameters (bytes 7 and 44..47), one integer per field.

#include "MemoryImage.h"

namespace kt57 {

struct SystemSettings {
    enum CurrentMode { ModeVfo = 0, ModeMr = 1, ModeBookMr = 2, ModeWx = 3 };

    int vfoAB = 0;            // 0 VFO A, 1 VFO B
    int currentMode = 0;      // CurrentMode
    int emergencyMode = 0;    // 0 Off, 1 Emergency
    int anlStatus = 0;
    int dualWatch = 0;
    int pitchControl = 0;     // shown by the dialog, stored nowhere
    int weatherBand = 0;      // byte 7 bit 2
    int txExpansion833k = 0;  // "8.33k TX Expansion"
    int txExpansion = 0;
    int receiveExpansion = 0;
    int bookOnly = 0;
    int reserved = 0;         // byte 46 bit 0, always written as 0

    void load(const MemoryImage& image);
    void store(MemoryImage& image) const;
};

} // namespace kt57
