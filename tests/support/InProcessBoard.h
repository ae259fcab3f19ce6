#pragma once
// The in-process virtual mainboard: builds a board::Machine from a preset and points the seam
// (hardware/access/IoSeam.h) at it for the fixture's lifetime:
//   DeviceIoControl  -> board::HandleRequest, as the I/O manager does a buffered request (the
//                       input copied into one buffer, the answer copied back to the output)
//   port primitives  -> the machine's port space
//   CopyPhysical     -> the machine's physical memory
//   MilliClock       -> Clock().Read(); the machine's clock is Clock().Now()
//   Sleep            -> Clock().Advance(): a sleep takes no real time, the clocks move by it
// The destructor restores the real seam. One fixture at a time; every seam call takes the
// fixture's lock, so the utility's threads may use it concurrently.
#include <windows.h>
#include <stdint.h>
#include <mutex>
#include <vector>
#include "board/Machine.h"
#include "support/TestClock.h"

// One DeviceIoControl call as the seam saw it.
struct SeamRequest {
    HANDLE handle;
    DWORD code;
    std::vector<uint8_t> in;  // the input bytes as sent (inSize of them)
    DWORD outSize;
    bool accepted;
};

class InProcessBoard {
public:
    explicit InProcessBoard(const char* preset = nullptr);  // nullptr: the default board
    ~InProcessBoard();
    InProcessBoard(const InProcessBoard&) = delete;
    InProcessBoard& operator=(const InProcessBoard&) = delete;

    board::Machine& Machine() { return *machine_; }
    TestClock& Clock() { return clock_; }

    // The device handle the seam answers to (what a test puts in MSupport::DriverHandle).
    // A request on any other handle fails with ERROR_INVALID_HANDLE.
    static HANDLE Handle() { return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x0B0A)); }

    // Every DeviceIoControl call since construction (or the last clear), in order.
    std::vector<SeamRequest> Requests();
    void ClearRequests();

    // Holds the seam's lock: a test that touches the machine while the utility's threads run
    // takes it (std::lock_guard<std::mutex> g(board.Lock());).
    std::mutex& Lock() { return lock_; }

private:
    static InProcessBoard* current_;
    static BOOL SeamDeviceIoControl(HANDLE device, DWORD code, void* inBuffer, DWORD inSize,
                                    void* outBuffer, DWORD outSize, DWORD* returned);
    static void SeamOutPortByte(uint16_t port, uint8_t value);
    static void SeamOutPortDword(uint16_t port, uint32_t value);
    static uint16_t SeamInPortWord(uint16_t port);
    static uint8_t SeamInPortByte(uint16_t port);
    static void SeamCopyPhysical(void* destination, uint32_t physicalAddress, uint32_t length);
    static uint32_t SeamMilliClock();
    static void SeamSleep(uint32_t milliseconds);
    static uint32_t BoardClock(void* context);

    TestClock clock_;
    board::Machine* machine_;
    std::mutex lock_;
    std::vector<SeamRequest> requests_;
};
