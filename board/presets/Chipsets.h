#pragma once
// The PCI functions of the chipsets the boards are built on, as the BIOS leaves them. A board
// names its chipset and gives only the registers in which boards differ: the hub's clock-ratio
// straps and the SMBus, GPIO and power-management bases.
#include "board/Text.h"
#include "board/presets/Common.h"

namespace board {

// A function on bus 0 whose power-on values are the given list.
template <uint32_t N>
constexpr PciFunctionDescription BusZeroFunction(uint8_t device, uint8_t function, uint16_t vendor,
                                                 uint16_t deviceId, uint8_t revision,
                                                 uint32_t classCode,
                                                 const PciRegister (&registers)[N]) {
    return {0, device, function, vendor, deviceId, revision, classCode, registers, N};
}

// Intel: the memory controller hub at 0:0.0; the I/O controller hub's LPC bridge at 0:31.0 and
// its SMBus function at 0:31.3.
struct IntelChipset {
    uint16_t hubId;
    uint8_t hubRevision;
    uint16_t lpcId, smbusId;
    uint8_t ichRevision;
};

inline constexpr IntelChipset kIntel845 = {0x1A30, 0x03, 0x2440, 0x2443, 0x05};    // and ICH2
inline constexpr IntelChipset kIntel845pe = {0x2560, 0x02, 0x24C0, 0x24C3, 0x02};  // and ICH4
inline constexpr IntelChipset kIntel865pe = {0x2570, 0x02, 0x24D0, 0x24D3, 0x02};  // and ICH5
inline constexpr IntelChipset kIntel875p = {0x2578, 0x02, 0x24D0, 0x24D3, 0x02};   // and ICH5

struct IntelPci {
    PciFunctionDescription functions[3];
};

template <uint32_t H, uint32_t L, uint32_t S>
constexpr IntelPci MakeIntelPci(const IntelChipset& c, const PciRegister (&hub)[H],
                                const PciRegister (&lpc)[L], const PciRegister (&smbus)[S]) {
    constexpr uint16_t kIntel = 0x8086;
    return {{
        BusZeroFunction(0, 0, kIntel, c.hubId, c.hubRevision, PciClass::kHostBridge, hub),
        BusZeroFunction(31, 0, kIntel, c.lpcId, c.ichRevision, PciClass::kIsaBridge, lpc),
        BusZeroFunction(31, 3, kIntel, c.smbusId, c.ichRevision, PciClass::kSmbus, smbus),
    }};
}

// The SMBus function with the host's base at Base: I/O decoding on, the host enabled.
template <uint32_t Base>
inline constexpr PciRegister kIchSmbus[] = {
    {0x04, 2, 0x0001},
    {0x20, 4, Base | 1},  // bit 0 the I/O-space indicator
    {0x40, 1, 0x01},
};

// The LPC bridge with the GPIO block at 0x0480.
inline constexpr PciRegister kIchLpcGpioAt0480[] = {
    {0x04, 2, 0x000F},
    {0x0E, 1, 0x80},
    {0x58, 4, 0x00000481},  // GPIO base, bit 0 the I/O-space indicator
};

// VIA: the north bridge at 0:0.0, the south bridge (with the SMBus host) at 0:17.0.
struct ViaChipset {
    uint16_t hubId;
    uint8_t hubRevision;
    uint16_t southId;
};

inline constexpr ViaChipset kViaP4x266e = {0x3128, 0x01, 0x3147};  // and VT8233A
inline constexpr ViaChipset kViaP4x400 = {0x3168, 0x00, 0x3177};   // and VT8235
inline constexpr ViaChipset kViaKt400 = {0x3189, 0x00, 0x3177};    // and VT8235
inline constexpr ViaChipset kViaKt600 = {0x3189, 0x00, 0x3227};    // and VT8237

struct ViaPci {
    PciFunctionDescription functions[2];
};

template <uint32_t H, uint32_t S>
constexpr ViaPci MakeViaPci(const ViaChipset& c, const PciRegister (&hub)[H],
                            const PciRegister (&south)[S]) {
    constexpr uint16_t kVia = 0x1106;
    return {{
        BusZeroFunction(0, 0, kVia, c.hubId, c.hubRevision, PciClass::kHostBridge, hub),
        BusZeroFunction(17, 0, kVia, c.southId, 0x00, PciClass::kIsaBridge, south),
    }};
}

// The north bridge's FSB and DRAM clock selects (bits 7:6 of 0x54 and 0x69).
inline constexpr PciRegister kViaHubFsb133Ddr333[] = {
    {0x04, 2, 0x0006},
    {0x54, 1, 0x40},  // FSB select 01: 133 MHz
    {0x69, 1, 0x40},  // DRAM clock select 01: DDR333 from the 133 MHz FSB
};
inline constexpr PciRegister kViaHubFsb100Ddr266[] = {
    {0x04, 2, 0x0006}, {0x69, 1, 0x40},  // bit 6: DDR266 from the 100 MHz FSB
};

// The south bridge with the SMBus host's base word 0xD0 at Base.
template <uint32_t Base>
inline constexpr PciRegister kViaSouth[] = {
    {0x04, 2, 0x0087},
    {0x0E, 1, 0x80},
    {0xD0, 2, Base | 1},  // SMBus I/O base, bit 0 reads as set
    {0xD2, 1, 0x01},      // SMBus host configuration: host enabled
};

// SiS: the host bridge at 0:0.0, the south bridge (962 or 963) at 0:2.0; the SMBus host sits at
// the fixed base 0x10C0.
struct SisChipset {
    uint16_t hostId;
    uint8_t hostRevision;
    uint8_t southRevision;
};

inline constexpr SisChipset kSis648 = {0x0648, 0x02, 0x25};  // and 963
inline constexpr SisChipset kSis650 = {0x0650, 0x01, 0x14};  // and 962
inline constexpr SisChipset kSis651 = {0x0651, 0x01, 0x25};  // and 963
inline constexpr SisChipset kSis740 = {0x0740, 0x01, 0x14};  // and 962

struct SisPci {
    PciFunctionDescription functions[2];
};

template <uint32_t H>
constexpr SisPci MakeSisPci(const SisChipset& c, const PciRegister (&host)[H]) {
    constexpr uint16_t kSis = 0x1039;
    return {{
        BusZeroFunction(0, 0, kSis, c.hostId, c.hostRevision, PciClass::kHostBridge, host),
        BusZeroFunction(2, 0, kSis, 0x0008, c.southRevision, PciClass::kIsaBridge,
                        kBridgeHeadRegisters),
    }};
}

// nVidia nForce2 (Crush 18 and MCP2, SMBus at 0:1.1, base word 0x54 = 0x5100): the boards differ
// only in what sits on the bus, so they share the whole table.

// The host bridge heads a multi-function device: its memory controller is function 3.
inline constexpr PciRegister kNforce2Hub[] = {
    {0x04, 2, 0x0006},
    {0x0E, 1, 0x80},
};

// The memory controller at 0:0.3 keeps the clock ratio: memory side in bits 7:4 of the word at
// 0x70, FSB side in bits 3:0.
inline constexpr PciRegister kNforce2MemoryController[] = {
    {0x70, 2, 0x0065},  // 6/5: DDR400 from the 166 MHz FSB
};

inline constexpr PciRegister kNforce2Smbus[] = {
    {0x04, 2, 0x0001},
    {0x50, 4, 0x00005001},  // first SMBus base
    {0x54, 4, 0x00005101},  // second SMBus base, where the clock chips hang
};

inline constexpr PciFunctionDescription kNforce2Pci[] = {
    BusZeroFunction(0, 0, 0x10DE, 0x01E0, 0xC1, PciClass::kHostBridge, kNforce2Hub),
    BusZeroFunction(0, 3, 0x10DE, 0x01EB, 0xC1, PciClass::kMemoryController,
                    kNforce2MemoryController),
    BusZeroFunction(1, 0, 0x10DE, 0x0060, 0xA4, PciClass::kIsaBridge, kBridgeHeadRegisters),
    BusZeroFunction(1, 1, 0x10DE, 0x0064, 0xA2, PciClass::kSmbus, kNforce2Smbus),
};

}  // namespace board
