// nVidia nForce2 (Crush 18 and MCP2, SMBus at 0:1.1, base word 0x54 = 0x5100), Athlon XP, with
// the ATXP1 voltage controller strapped to program its VID in register 10; board model NFS.
#include "board/presets/Chipsets.h"

namespace board {

namespace {

// Its users' section of qvpanel.ini: the monitor's sensors shown and named.
constexpr auto kSettings = Join("[NFS]\n", kIteMonitorLines.text);

}  // namespace

extern const Preset kPresetNfsNforce2 = {
    .name = "nfs-nforce2",
    .description = "nVidia nForce2 400 and ATXP1, Athlon XP",
    .biosId = "NFS0522 nf2-400",
    .pci = kNforce2Pci,
    .pciCount = Count(kNforce2Pci),
    .superIo = "IT8712F",
    .voltageChip = "ATXP1",
    .processorMv = 1600,  // a Thoroughbred asking 1.6 V
    .voltageVidRegister = 10,
    .settings = kSettings.text,
};

}  // namespace board
