#pragma once
// The virtual mainboard as the processor sees it: a 64 KiB I/O port space with devices mapped on
// it, PCI configuration mechanism #1 at 0xCF8/0xCFC, physical memory with the BIOS F-segment,
// the SMBus wires, a millisecond clock, an access log and injected faults.
//
// The machine owns every part built for the board (devices, PCI functions, SMBus slaves) and
// brings them all back to their power-on state on PowerOn(). It takes no lock: its host (the
// driver, the in-process seam) serialises the accesses.
#include <stddef.h>
#include <stdint.h>
#include "board/AccessLog.h"
#include "board/Device.h"
#include "board/Faults.h"
#include "board/PciFunction.h"
#include "board/Preset.h"
#include "board/smbus/SmbusBus.h"

namespace board {

class Text;

namespace Ports {
const uint16_t kConfigAddress = 0xCF8;  // mechanism #1: 32-bit accesses only
const uint16_t kConfigData = 0xCFC;     // 0xCFC..0xCFF, any width
}  // namespace Ports

namespace Bios {
const uint32_t kSegmentBase = 0xF0000;  // the F-segment: the top 64 KiB below 1 MiB
const uint32_t kSegmentSize = 0x10000;
const uint32_t kIdAddress = 0xFE0C1;  // the identification string, zero-terminated
}  // namespace Bios

// The clock the machine runs on, in milliseconds; the host supplies it.
typedef uint32_t (*MilliClock)(void* context);
// Told whenever a value that survives a reboot changes (the host keeps it somewhere safe).
typedef void (*PersistHook)(void* context, const char* name, uint32_t value);

class Machine {
public:
    static constexpr uint32_t kMaxParts = 64;
    static constexpr uint32_t kMaxPortRanges = 32;
    static constexpr uint32_t kMaxPciFunctions = 32;
    static constexpr uint32_t kMaxDecoders = 4;
    static constexpr uint32_t kMaxRemembered = 16;
    static constexpr uint32_t kNameSize = 32;

    Machine();
    ~Machine();
    bool Ready() const;  // false when memory ran out while building

    static void* operator new(size_t bytes) noexcept { return Allocate(bytes); }
    static void operator delete(void* block) { Release(block); }
    static void operator delete(void* block, size_t) { Release(block); }

    // Builds the named board (0: the default) and powers it on. An unknown name answers false
    // and leaves the machine as it was.
    bool LoadPreset(const char* name);
    void Load(const Preset& preset);
    const Preset& CurrentPreset() const { return *preset_; }
    // Reset: every part back to its power-on state. The BIOS image, the faults, the log and the
    // remembered values stay.
    void PowerOn();
    uint32_t PowerOnCount() const { return powerOns_; }  // since the board was loaded
    // Lets every part see the clock: a watchdog that ran out resets the board.
    void Tick();

    // The processor's port instructions. Wider accesses are split into bytes, low byte first;
    // only a 32-bit access to 0xCF8 reaches the configuration address register.
    uint8_t InByte(uint16_t port);
    uint16_t InWord(uint16_t port);
    uint32_t InDword(uint16_t port);
    void OutByte(uint16_t port, uint8_t value);
    void OutWord(uint16_t port, uint16_t value);
    void OutDword(uint16_t port, uint32_t value);

    // Configuration cycles as the host bridge runs them (an absent function reads 0xFF bytes).
    uint8_t ReadConfigByte(uint8_t bus, uint8_t device, uint8_t function, uint8_t reg);
    void WriteConfigByte(uint8_t bus, uint8_t device, uint8_t function, uint8_t reg, uint8_t value);

    // Physical memory: the BIOS F-segment; every other address reads 0xFF.
    void ReadPhysical(uint32_t address, void* destination, uint32_t length);
    // Reprograms the BIOS image (as a flasher would); bytes outside the F-segment are dropped.
    void WritePhysical(uint32_t address, const void* source, uint32_t length);

    // Attach points for the board's devices. Parts are created with new and given to the
    // machine, which deletes them when the board is rebuilt.
    template <class T>
    T* Adopt(T* part) {
        return AdoptPart(part) ? part : 0;
    }
    // Maps ports first..first+count-1 to the device (not adopted by this call). False when the
    // range overlaps another or the table is full.
    bool MapPorts(uint16_t first, uint16_t count, PortDevice* device);
    // Adds a block that decodes its own ports (not adopted by this call); it answers for what no
    // mapped range claims. False when the table is full.
    bool AddDecoder(DecodingDevice* device);
    DecodingDevice* Decoder(uint32_t index) const {
        return index < decoderCount_ ? decoders_[index] : 0;
    }
    PortDevice* DeviceAt(uint16_t port) const;
    // Adopts the function; when that bus:device.function is taken it is deleted and the answer
    // is false.
    bool AddPciFunction(PciFunction* function);
    PciFunction* Pci(uint8_t bus, uint8_t device, uint8_t function) const;
    SmbusBus& Smbus() { return smbus_; }

    // The clock: 0 until the host sets it.
    void SetClock(MilliClock clock, void* context);
    uint32_t Millis() const;

    // Values that survive a reboot (counters). The host restores them before Load and hears
    // every change through the hook.
    void SetPersistHook(PersistHook hook, void* context);
    void Restore(const char* name, uint32_t value);
    void Remember(const char* name, uint32_t value);
    uint32_t Recall(const char* name) const;  // 0 when never set

    AccessLog& Log() { return log_; }
    FaultTable& Faults() { return faults_; }

    // Driver requests seen, for the state report.
    void CountRequest(bool accepted);

    // key=value lines: the board, its BIOS identification, resets, requests, faults, each part.
    void Show(Text& out) const;

private:
    struct PortRange {
        uint16_t first;
        uint16_t last;
        PortDevice* device;
    };
    struct RememberedValue {
        char name[kNameSize];
        uint32_t value;
    };

    bool AdoptPart(Part* part);
    void Clear();
    void BuildBios(const Preset& preset);
    void BuildPci(const Preset& preset);
    uint8_t PortRead(uint16_t port);
    void PortWrite(uint16_t port, uint8_t value);
    bool ConfigDataPort(uint16_t port, uint8_t& bus, uint8_t& device, uint8_t& function,
                        uint8_t& reg) const;
    RememberedValue* FindRemembered(const char* name) const;
    uint8_t* RomByte(uint32_t address) const;  // 0 outside the F-segment

    const Preset* preset_;
    uint32_t powerOns_;
    uint8_t* bios_;
    uint32_t configAddress_;
    Part* parts_[kMaxParts];
    uint32_t partCount_;
    bool partsLost_;
    PortRange ranges_[kMaxPortRanges];
    uint32_t rangeCount_;
    PciFunction* pci_[kMaxPciFunctions];
    uint32_t pciCount_;
    DecodingDevice* decoders_[kMaxDecoders];
    uint32_t decoderCount_;
    SmbusBus smbus_;
    MilliClock clock_;
    void* clockContext_;
    PersistHook persist_;
    void* persistContext_;
    RememberedValue remembered_[kMaxRemembered];
    uint32_t rememberedCount_;
    uint32_t accepted_;
    uint32_t rejected_;
    AccessLog log_;
    FaultTable faults_;
};

}  // namespace board
