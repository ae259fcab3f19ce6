/*
 * Gathers every board preset, each defined in its own file, into one table whose first entry is
 * the default board, and answers lookups by name or by index; it also defines the typical monitor
 * inputs with external linkage. Lookups only read this fixed table, so its order decides both
 * which preset is the default and which preset wins when two share a name.
 */
#include "board/Preset.h"
#include "board/Text.h"

namespace board {

extern const Preset kPresetCjw865pe;
extern const Preset kPresetCjwv845pe;
extern const Preset kPresetHzk845;
extern const Preset kPresetHzr875p;
extern const Preset kPresetPvxP4x400;
extern const Preset kPresetPxeP4x266e;
extern const Preset kPresetKwrNforce2;
extern const Preset kPresetQsfSis648;
extern const Preset kPresetKvtKt600;
extern const Preset kPresetNfsNforce2;
extern const Preset kPresetGia845;
extern const Preset kPresetGib845pe;
extern const Preset kPresetGic865pe;
extern const Preset kPresetGvaP4x400;
extern const Preset kPresetGvbKt600;
extern const Preset kPresetGsaSis648;
extern const Preset kPresetK7vKt400;
extern const Preset kPresetKwrSis740;
extern const Preset kPresetJpxSis650;
extern const Preset kPresetKqxSis651;
extern const Preset kPresetNkaNforce2;
extern const Preset kPresetHcy845pe;
extern const Preset kPresetHcz865pe;
extern const Preset kPresetMvk845pe;
extern const Preset kPresetPcyP4x266e;
extern const Preset kPresetPczP4x400;
extern const Preset kPresetAcyKt400;

// The board at 36 degrees, the processor at 45.5 and the power supply at 30; the processor's fan
// at 3375 rpm, the case fan at 2250 and the power supply's at 1875; every rail at its nominal
// voltage, the core at 1.5 V.
extern const MonitorInputs kTypicalMonitorInputs = {
    .tempMilliC = {36000, 45500, 30000},
    .fanRpm = {3375, 2250, 1875},
    .fanDivisor = {1, 2, 3},  // /2, /4, /8
    .railMilliV = {1500, 1500, 3300, 5000, 12000, -12000, -5000, 3000, 5000},
    .v33Halved = false,
};

namespace {

// The first is the embedded default board.
const Preset* const kPresets[] = {
    &kPresetCjw865pe,   &kPresetCjwv845pe,  &kPresetHzk845,     &kPresetHzr875p,
    &kPresetPvxP4x400,  &kPresetPxeP4x266e, &kPresetKwrNforce2, &kPresetQsfSis648,
    &kPresetKvtKt600,   &kPresetNfsNforce2, &kPresetGia845,     &kPresetGib845pe,
    &kPresetGic865pe,   &kPresetGvaP4x400,  &kPresetGvbKt600,   &kPresetGsaSis648,
    &kPresetK7vKt400,   &kPresetKwrSis740,  &kPresetJpxSis650,  &kPresetKqxSis651,
    &kPresetNkaNforce2, &kPresetHcy845pe,   &kPresetHcz865pe,   &kPresetMvk845pe,
    &kPresetPcyP4x266e, &kPresetPczP4x400,  &kPresetAcyKt400,
};

}  // namespace

const Preset& DefaultPreset() { return *kPresets[0]; }

const Preset* FindPreset(const char* name) {
    // A null name finds nothing and never reaches TextEqual.
    if (!name) return 0;
    // A linear search in table order: the first preset whose name matches is returned, so a
    // duplicated name can only ever find the earlier entry.
    for (const Preset* preset : kPresets)
        if (TextEqual(preset->name, name)) return preset;
    return 0;
}

uint32_t PresetCount() { return Count(kPresets); }

// An index past the end falls back to entry 0: with the 27 presets listed, PresetAt(27) returns
// the default preset, just as PresetAt(0) does.
const Preset& PresetAt(uint32_t index) { return *kPresets[index < Count(kPresets) ? index : 0]; }

}  // namespace board
