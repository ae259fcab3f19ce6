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

// The busy-waits of the SMBus hosts count milliseconds, so the clock must move by one each
// millisecond: the system tick moves in steps (10 to 16 ms on Windows), and a 5 ms wait on it
// lasts up to a whole step. The performance counter does not; the tick serves where there is none.
struct MilliCounter {
    LARGE_INTEGER Frequency;
    LARGE_INTEGER Start;
    DWORD StartTick;
    bool Precise;
};

const MilliCounter& ProcessStart() {
    static const MilliCounter start = [] {
        MilliCounter c = {};
        c.StartTick = GetTickCount();
        c.Precise = QueryPerformanceFrequency(&c.Frequency) && c.Frequency.QuadPart > 0 &&
                    QueryPerformanceCounter(&c.Start);
        return c;
    }();
    return start;
}

// Taken before any other static constructor, so the clock counts from the process's start.
__attribute__((constructor(101))) void NoteProcessStart() { ProcessStart(); }

uint32_t RealMilliClock() {
    const MilliCounter& start = ProcessStart();
    LARGE_INTEGER now;
    if (!start.Precise || !QueryPerformanceCounter(&now)) return GetTickCount() - start.StartTick;
    return static_cast<uint32_t>((now.QuadPart - start.Start.QuadPart) * 1000 /
                                 start.Frequency.QuadPart);
}

void RealSleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

constexpr IoSeam RealFunctions = {RealDeviceIoControl, RealOutPortByte, RealOutPortDword,
                                  RealInPortWord,      RealInPortByte,  RealCopyPhysical,
                                  RealMilliClock,      RealSleep};

// Constant-initialised: in force before any static constructor runs.
IoSeam seam = RealFunctions;

}  // namespace

IoSeam& Seam() { return seam; }

IoSeam RealSeam() { return RealFunctions; }
