#include "hardware/access/IoSeam.h"

#include <string.h>

namespace {

BOOL RealDeviceIoControl(HANDLE device, DWORD code, void* inBuffer, DWORD inSize, void* outBuffer,
                         DWORD outSize, DWORD* returned) {
    return ::DeviceIoControl(device, code, inBuffer, inSize, outBuffer, outSize, returned, nullptr);
}

// The port instructions run only on Windows 9x; on the NT family they trap in user mode, and
// nothing calls them there.
void RealOutPortByte(uint16_t port, uint8_t value) {
    __asm__ __volatile__("outb %0, %1" : : "a"(value), "Nd"(port));
}

void RealOutPortDword(uint16_t port, uint32_t value) {
    __asm__ __volatile__("outl %0, %1" : : "a"(value), "Nd"(port));
}

uint16_t RealInPortWord(uint16_t port) {
    uint16_t value;
    __asm__ __volatile__("inw %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

uint8_t RealInPortByte(uint16_t port) {
    uint8_t value;
    __asm__ __volatile__("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

// Windows 9x maps the BIOS area at its physical address.
void RealCopyPhysical(void* destination, uint32_t physicalAddress, uint32_t length) {
    memcpy(destination, reinterpret_cast<const void*>(static_cast<uintptr_t>(physicalAddress)),
           length);
}

DWORD ProcessStartTick() {
    static const DWORD start = GetTickCount();
    return start;
}

// Taken before any other static constructor, so the clock counts from the process's start.
__attribute__((constructor(101))) void NoteProcessStart() { ProcessStartTick(); }

uint32_t RealMilliClock() { return GetTickCount() - ProcessStartTick(); }

void RealSleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

constexpr IoSeam RealFunctions = {RealDeviceIoControl, RealOutPortByte, RealOutPortDword,
                                  RealInPortWord,      RealInPortByte,  RealCopyPhysical,
                                  RealMilliClock,      RealSleep};

// Constant-initialised: in force before any static constructor runs.
IoSeam seam = RealFunctions;

}  // namespace

IoSeam& Seam() { return seam; }

IoSeam RealSeam() { return RealFunctions; }
