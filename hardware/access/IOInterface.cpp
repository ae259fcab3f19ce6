/*
 * Implements IOInterface's access to the mainboard, choosing at each call between a request to the
 * Qv_I2cIo driver on the NT family and the processor's ports through Seam() on Windows 9x. Port
 * bytes, PCI words and physical memory each fill a driver_request layout, send it with Request and
 * read the answer back from the same buffer. The SMBus host search walks HostLocations, a table of
 * PCI slot, vendor, known device ids and the way to find the register base. It stores the
 * resulting kind and base in two process-wide globals.
 */
#include "hardware/access/IOInterface.h"

#include <string.h>
#include <iterator>
#include <vector>

#include "hardware/access/DriverRequests.h"
#include "hardware/access/IoSeam.h"
#include "hardware/manager/MSupport.h"

// These are set together, and only by DetectSMBusHost after a successful search; while the kind is
// 0, the next call searches again.
int16_t SMBusHostKind = 0;
uint16_t SMBusBasePort = 0;

namespace {

// PCI configuration mechanism #1.
constexpr uint16_t PciConfigAddressPort = 0xCF8;
constexpr uint16_t PciConfigDataPort = 0xCFC;
constexpr uint32_t PciConfigEnable = 0x80000000;

// Where each supported SMBus host controller sits and how its base is found.
struct PciLocation {
    uint8_t Bus, Device, Function;
};
constexpr PciLocation IntelSouthBridge = {0, 31, 3};
constexpr PciLocation VIASouthBridge = {0, 17, 0};
constexpr PciLocation NForce2Mcp = {0, 1, 1};
constexpr PciLocation SiSSouthBridge = {0, 2, 0};

constexpr uint8_t VendorIdRegister = 0x00;
constexpr uint8_t DeviceIdRegister = 0x02;
constexpr uint8_t IntelSMBusBaseRegister = 0x20;
constexpr uint8_t VIASMBusBaseRegister = 0xD0;
constexpr uint8_t NForce2SMBusBaseRegister = 0x54;
constexpr uint16_t SiSSMBusBase = 0x10C0;
constexpr uint16_t BaseAddressMask = 0xFFFE;  // bit 0 only marks an I/O-space base

constexpr uint16_t IntelVendor = 0x8086;
constexpr uint16_t VIAVendor = 0x1106;
constexpr uint16_t NVidiaVendor = 0x10DE;
constexpr uint16_t SiSVendor = 0x1039;

struct HostModel {
    uint16_t DeviceId;
    int16_t Kind;
};
constexpr HostModel IntelHosts[] = {
    {0x2443, SMBusIntelICH2}, {0x24C3, SMBusIntelICH4}, {0x24D3, SMBusIntelICH5}};
constexpr HostModel VIAHosts[] = {
    {0x3147, SMBusVIA8233A}, {0x3177, SMBusVIA8235}, {0x3227, SMBusVIA8237}};
constexpr HostModel NVidiaHosts[] = {{0x0064, SMBusNForce2}};
constexpr HostModel SiSHosts[] = {{0x0008, SMBusSiS962}};

enum class BaseSource { Word, Dword, Fixed };

// The base comes from a configuration register (on the direct path read as a word, or as the low
// half of a double word), or is a fixed port.
struct HostLocation {
    PciLocation At;
    uint16_t Vendor;
    const HostModel* Models;
    size_t ModelCount;
    BaseSource Source;
    uint8_t BaseRegister;
    uint16_t FixedBase;
};
constexpr HostLocation HostLocations[] = {
    {IntelSouthBridge, IntelVendor, IntelHosts, std::size(IntelHosts), BaseSource::Word,
     IntelSMBusBaseRegister, 0},
    {VIASouthBridge, VIAVendor, VIAHosts, std::size(VIAHosts), BaseSource::Word,
     VIASMBusBaseRegister, 0},
    {NForce2Mcp, NVidiaVendor, NVidiaHosts, std::size(NVidiaHosts), BaseSource::Dword,
     NForce2SMBusBaseRegister, 0},
    {SiSSouthBridge, SiSVendor, SiSHosts, std::size(SiSHosts), BaseSource::Fixed, 0, SiSSMBusBase},
};

// Builds the double word found at configuration register 0, with the vendor in the low half and
// the device above it: vendor 0x8086 with device 0x24C3 gives 0x24C38086.
uint32_t IdOf(uint16_t vendor, uint16_t device) {
    return static_cast<uint32_t>(device) << 16 | vendor;
}

}  // namespace

bool IOInterface::DriverPathUsable() {
    // Both 0 and INVALID_HANDLE_VALUE count as no handle.
    return Support.DriverHandle != 0 && Support.DriverHandle != INVALID_HANDLE_VALUE;
}

bool IOInterface::Request(uint32_t code, void* buffer, uint32_t size) {
    if (!DriverPathUsable()) {
        return false;
    }
    DWORD returned = 0;
    // The one buffer is passed as both input and output with the same size. Only the call's
    // nonzero result is checked, and the returned byte count is ignored.
    return Seam().DeviceIoControl(Support.DriverHandle, code, buffer, size, buffer, size,
                                  &returned) != 0;
}

bool IOInterface::ReadPortByte(uint32_t port, uint32_t& value) {
    if (!Support.IsWinNT) {
        value = InPortByte(static_cast<uint16_t>(port));
        return true;
    }
    driver_request::PortByte request = {};
    request.Port = port;
    if (!Request(driver_request::ReadPortByte, &request, sizeof(request))) {
        return false;
    }
    // Only the low byte of Answer is the port's byte.
    value = request.Answer & 0xFF;
    return true;
}

bool IOInterface::WritePortByte(uint32_t port, uint32_t value) {
    if (!Support.IsWinNT) {
        OutPortByte(static_cast<uint16_t>(port), static_cast<uint8_t>(value));
        return true;
    }
    driver_request::PortByte request = {};
    request.Port = port;
    request.Value = value;
    return Request(driver_request::WritePortByte, &request, sizeof(request));
}

uint16_t IOInterface::ReadPciConfigWord(uint8_t bus, uint8_t device, uint8_t function,
                                        uint8_t reg) {
    if (!Support.IsWinNT) {
        return ReadPciConfigWordDirect(bus, device, function, reg);
    }
    driver_request::PciConfigWord request = {};
    request.Bus = bus;
    request.Device = device;
    request.Function = function;
    request.Register = reg;
    if (!Request(driver_request::ReadPciConfigWord, &request, sizeof(request))) {
        return 0;
    }
    return request.Answer;
}

bool IOInterface::ReadPhysicalMemory(uint32_t address, void* destination, uint32_t length) {
    // The length check comes before the path is chosen, so an overlong read fails on both paths.
    if (length > driver_request::PhysicalMemoryMaxLength) {
        return false;
    }
    if (!Support.IsWinNT) {
        Seam().CopyPhysical(destination, address, length);
        return true;
    }
    // The request is a 4-byte address, a 2-byte length, then room for the bytes. With length 16 it
    // is 22 bytes long, and bytes 6 to 20, fifteen of them, are copied out.
    const uint32_t size = driver_request::PhysicalMemoryHeader + length;
    std::vector<uint8_t> request(size, 0);
    memcpy(&request[0], &address, 4);
    const uint16_t length16 = static_cast<uint16_t>(length);
    memcpy(&request[4], &length16, 2);
    if (!Request(driver_request::ReadPhysicalMemory, request.data(), size)) {
        return false;
    }
    if (length > 1) {
        memcpy(destination, &request[driver_request::PhysicalMemoryHeader], length - 1);
    }
    return true;
}

void IOInterface::Delay(int32_t milliseconds) {
    // Unsigned subtraction keeps the elapsed time right when the 32-bit clock wraps. A zero or
    // negative count reads the clock twice and returns.
    const uint32_t start = Seam().MilliClock();
    uint32_t now;
    do {
        now = Seam().MilliClock();
    } while (milliseconds > 0 && now - start < static_cast<uint32_t>(milliseconds));
}

void IOInterface::Pause(uint32_t milliseconds) { Seam().Sleep(milliseconds); }

bool IOInterface::DetectSMBusHost() {
    if (SMBusHostKind != 0) {
        return true;
    }
    int16_t kind = 0;
    uint16_t base = 0;
    // Both searches write only their out-parameters, so the globals change only on success.
    const bool found = Support.IsWinNT ? DetectSMBusHostThroughDriver(kind, base)
                                       : DetectSMBusHostDirect(kind, base);
    if (!found) {
        return false;
    }
    SMBusBasePort = base;
    SMBusHostKind = kind;
    return true;
}

// The first location whose vendor answers decides: a device id this utility does not know ends
// the search there.
bool IOInterface::DetectSMBusHostThroughDriver(int16_t& kind, uint16_t& base) {
    if (!DriverPathUsable()) {
        return false;
    }
    for (const HostLocation& host : HostLocations) {
        const PciLocation& at = host.At;
        if (ReadPciConfigWord(at.Bus, at.Device, at.Function, VendorIdRegister) != host.Vendor) {
            continue;
        }
        const uint16_t device = ReadPciConfigWord(at.Bus, at.Device, at.Function, DeviceIdRegister);
        for (size_t i = 0; i < host.ModelCount; ++i) {
            if (host.Models[i].DeviceId == device) {
                kind = host.Models[i].Kind;
                // On this path every base is read as one configuration word, so the NForce2 Dword
                // source takes the word at 0x54, the low half of that double word.
                base = host.Source == BaseSource::Fixed
                           ? host.FixedBase
                           : ReadPciConfigWord(at.Bus, at.Device, at.Function, host.BaseRegister);
                // Clearing bit 0 turns a register value of 0x5001 into the port base 0x5000.
                base &= BaseAddressMask;
                return true;
            }
        }
        return false;
    }
    return false;
}

// Each location's whole id is compared; a location that matches none of its models is passed
// over.
bool IOInterface::DetectSMBusHostDirect(int16_t& kind, uint16_t& base) {
    // A Dword source keeps the low 16 bits of the double word; Fixed leaves the switch and returns
    // FixedBase.
    auto baseOf = [this](const HostLocation& host) -> uint16_t {
        const PciLocation& at = host.At;
        switch (host.Source) {
        case BaseSource::Word:
            return ReadPciConfigWordDirect(at.Bus, at.Device, at.Function, host.BaseRegister);
        case BaseSource::Dword:
            return static_cast<uint16_t>(
                ReadPciConfigDwordDirect(at.Bus, at.Device, at.Function, host.BaseRegister));
        case BaseSource::Fixed: break;
        }
        return host.FixedBase;
    };
    for (const HostLocation& host : HostLocations) {
        const PciLocation& at = host.At;
        const uint32_t id =
            ReadPciConfigDwordDirect(at.Bus, at.Device, at.Function, VendorIdRegister);
        for (size_t i = 0; i < host.ModelCount; ++i) {
            if (IdOf(host.Vendor, host.Models[i].DeviceId) == id) {
                kind = host.Models[i].Kind;
                base = baseOf(host) & BaseAddressMask;
                return true;
            }
        }
    }
    return false;
}

void IOInterface::OutPortByte(uint16_t port, uint8_t value) { Seam().OutPortByte(port, value); }

void IOInterface::OutPortDword(uint16_t port, uint32_t value) { Seam().OutPortDword(port, value); }

uint16_t IOInterface::InPortWord(uint16_t port) { return Seam().InPortWord(port); }

uint8_t IOInterface::InPortByte(uint16_t port) { return Seam().InPortByte(port); }

void IOInterface::SetPciConfigAddress(uint8_t bus, uint8_t device, uint8_t function, uint8_t reg) {
    // Packs the enable bit, the bus at bit 16, the device at bit 11, the function at bit 8 and the
    // register rounded down to a multiple of 4. Device 31, function 3, register 0x20 gives
    // 0x8000FB20.
    OutPortDword(PciConfigAddressPort, PciConfigEnable | static_cast<uint32_t>(bus) << 16 |
                                           static_cast<uint32_t>(device & 0x1F) << 11 |
                                           static_cast<uint32_t>(function & 7) << 8 | (reg & 0xFC));
}

uint16_t IOInterface::ReadPciConfigWordDirect(uint8_t bus, uint8_t device, uint8_t function,
                                              uint8_t reg) {
    SetPciConfigAddress(bus, device, function, reg);
    // The two low register bits pick the word within the selected double word, so register 0x02 is
    // read from port 0xCFE.
    return InPortWord(PciConfigDataPort + (reg & 3));
}

uint32_t IOInterface::ReadPciConfigDwordDirect(uint8_t bus, uint8_t device, uint8_t function,
                                               uint8_t reg) {
    SetPciConfigAddress(bus, device, function, reg);
    // For a register aligned to 4, the two word reads come from 0xCFC and 0xCFE, and the second
    // gives the high half.
    const uint16_t low = InPortWord(PciConfigDataPort + (reg & 3));
    const uint16_t high = InPortWord(PciConfigDataPort + 2 + (reg & 3));
    return static_cast<uint32_t>(high) << 16 | low;
}
