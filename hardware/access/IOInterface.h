#pragma once
// Access to the mainboard: I/O ports, PCI configuration space, physical memory, a millisecond
// busy-wait and the search for the south bridge's SMBus host controller.
//
// Every access takes one of two paths, chosen at each call from the manager's platform flag: one
// request to the kernel driver on the NT family, or the processor's port instructions and a plain
// memory copy on Windows 9x. A read stores into its out-parameter only when it succeeded, and a
// byte is delivered zero-extended.
#include <stdint.h>

// The result of the SMBus host search, shared by every host object of the process.
extern int16_t SMBusHostKind;   // 0 until a host is found
extern uint16_t SMBusBasePort;  // I/O base of the host controller's registers

enum SMBusHostKinds : int16_t {
    SMBusIntelICH2 = 101,
    SMBusIntelICH4 = 102,
    SMBusIntelICH5 = 103,
    SMBusVIA8233A = 301,
    SMBusVIA8235 = 302,
    SMBusVIA8237 = 303,
    SMBusSiS962 = 501,
    SMBusNForce2 = 901,
};

class IOInterface {
public:
    bool ReadPortByte(uint32_t port, uint32_t& value);
    bool WritePortByte(uint32_t port, uint32_t value);
    // 0 when the driver path is unusable or the request failed.
    uint16_t ReadPciConfigWord(uint8_t bus, uint8_t device, uint8_t function, uint8_t reg);
    // At most 65535 bytes (the driver request's length field); through the driver the last byte
    // of the destination is left as it was.
    bool ReadPhysicalMemory(uint32_t address, void* destination, uint32_t length);
    // Busy-waits on the process's millisecond clock; neither sleeps nor yields.
    void Delay(int32_t milliseconds);
    // Sleeps: the calling thread gives up the processor for that long.
    void Pause(uint32_t milliseconds);
    // Searches once; later calls answer from the stored kind.
    bool DetectSMBusHost();

protected:
    bool DriverPathUsable();
    // The one place that sends a request to the driver; the answer comes back in the same buffer.
    bool Request(uint32_t code, void* buffer, uint32_t size);

    // The direct path's primitives (Windows 9x).
    void OutPortByte(uint16_t port, uint8_t value);
    void OutPortDword(uint16_t port, uint32_t value);
    uint16_t InPortWord(uint16_t port);
    uint8_t InPortByte(uint16_t port);
    void SetPciConfigAddress(uint8_t bus, uint8_t device, uint8_t function, uint8_t reg);
    uint16_t ReadPciConfigWordDirect(uint8_t bus, uint8_t device, uint8_t function, uint8_t reg);
    uint32_t ReadPciConfigDwordDirect(uint8_t bus, uint8_t device, uint8_t function, uint8_t reg);

private:
    bool DetectSMBusHostThroughDriver(int16_t& kind, uint16_t& base);
    bool DetectSMBusHostDirect(int16_t& kind, uint16_t& base);
};
