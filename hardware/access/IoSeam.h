#pragma once
// The one seam between the hardware layer and the machine it runs on.
//
// Every driver request, every direct-path port or memory access and every clock reading or sleep
// of IOInterface goes through these function pointers. Their default is the real thing
// (DeviceIoControl, port instructions, a plain copy, the system tick, the system's sleep); tests
// point them at an in-process virtual mainboard and a test clock. Nothing but IOInterface calls
// them.
#include <windows.h>
#include <stdint.h>

struct IoSeam {
    BOOL(*DeviceIoControl)
    (HANDLE device, DWORD code, void* inBuffer, DWORD inSize, void* outBuffer, DWORD outSize,
     DWORD* returned);
    void (*OutPortByte)(uint16_t port, uint8_t value);
    void (*OutPortDword)(uint16_t port, uint32_t value);
    uint16_t (*InPortWord)(uint16_t port);
    uint8_t (*InPortByte)(uint16_t port);
    // Direct physical-memory copy (Windows 9x maps the BIOS area at its physical address).
    void (*CopyPhysical)(void* destination, uint32_t physicalAddress, uint32_t length);
    // Milliseconds since the process started.
    uint32_t (*MilliClock)();
    // Suspends the calling thread (a settling wait; tests run it on their clock).
    void (*Sleep)(uint32_t milliseconds);
};

IoSeam& Seam();     // the seam in force
IoSeam RealSeam();  // the defaults, for restoring after a test
