// VIA KT600 with the VT8237 south bridge (SMBus in 0:17.0, base word 0xD0 = 0x0500), Athlon XP,
// with the ATXP1 voltage controller; board model KVT.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

constexpr ViaPci kPci = MakeViaPci(kViaKt600, kViaHubFsb133Ddr333, kViaSouth<0x0500>);

}  // namespace

extern const Preset kPresetKvtKt600 = {
    .name = "kvt-kt600",
    .description = "VIA KT600 and VT8237, Athlon XP",
    .biosId = "KVT0212 vt8237 KT600",
    .pci = kPci.functions,
    .pciCount = Count(kPci.functions),
    .superIo = "W83697HF",
    .voltageChip = "ATXP1",
    .processorMv = 1650,  // a Barton asking 1.65 V
};

}  // namespace board
