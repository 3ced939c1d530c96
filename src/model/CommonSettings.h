#pragma once
// The common parameters (bytes 81 and 112..123) as the three settings pages see them, one
// integer per field; a list field holds the index of its value in the page's list.
// Fields the radio keeps nowhere are set to 0 by load and not written by store.

#include "MemoryImage.h"

namespace kt57 {

struct DisplaySoundSettings {
    int scanPauseLamp = 0;
    int lampMode = 0;
    int dimmer = 0;
    int powerOnBeep = 0;
    int keypadBeeper = 0;
    int paMonitor = 0;        // kept nowhere
    int headphoneLevel = 0;   // kept nowhere
    int userPitchLow = 0;     // kept nowhere
    int userPitchMid = 0;     // kept nowhere
    int userPitchHigh = 0;    // kept nowhere
    int sensorType = 0;       // kept nowhere
    int wxMode = 0;           // 0 ch, 1 Freq; a load may give 2 or 3, a store of those writes 0
    int bookMode = 0;
    int mrMode = 0;
    int sidetoneLevel = 0;    // index 0..2 of levels 1..3, byte 81
    int beepLevel = 0;        // index 0..2 of levels 1..3
    int afVolumeLevel = 0;    // 0..31

    void load(const MemoryImage& image);
    void store(MemoryImage& image) const;
};

struct TxRxSettings {
    int sqlLevel = 0;
    int rxSave = 0;
    int scanStopResume = 0;
    int dwPri = 0;
    int priTime = 0;
    int tot = 0;

    void load(const MemoryImage& image);
    void store(MemoryImage& image) const;
};

struct KeySetSettings {
    enum PttKeyDialLock {
        PttLock = 0, KeyLock, DialLock, PttKeyLock, PttDialLock, KeyDialLock, PttKeyDialLockAll
    };

    int lockStatus = 0;
    int pttKeyDialLock = 0;   // PttKeyDialLock list index, not the stored code
    int user1Key = 0;         // kept nowhere
    int user2Key = 0;         // kept nowhere
    int emergencyFunction = 0;
    int weatherAlertFunction = 0;
    int temperatureUnit = 0;  // kept nowhere
    double temperatureOffset = 0.0;  // kept nowhere
    int internalMic = 0;
    int vox = 0;
    int voxDelay = 0;
    int voxSensitivity = 0;   // index 0..7 of sensitivities 1..8
    int dialVol = 0;

    void load(const MemoryImage& image);
    void store(MemoryImage& image) const;
};

} // namespace kt57
