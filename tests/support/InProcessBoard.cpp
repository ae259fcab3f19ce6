/*
 * Routes the program's hardware seam into a simulated machine. Construction points each seam
 * function at a static handler that reaches the one live board through current_, and destruction
 * puts the real seam back. Port access, physical copies and driver requests each take the board's
 * lock, so the code under test touches the machine one access at a time. Every driver request is
 * recorded for the tests. Time comes from the board's clock, and a sleep advances that clock
 * instead of waiting.
 */
#include "support/InProcessBoard.h"

#include <gtest/gtest.h>
#include <string.h>
#include <algorithm>
#include "board/Requests.h"
#include "hardware/access/IoSeam.h"

InProcessBoard* InProcessBoard::current_ = nullptr;

// Problems are reported as test failures rather than thrown, so the board is still built and the
// test goes on to show the error.
InProcessBoard::InProcessBoard(const char* preset) : machine_(new board::Machine) {
    if (current_) ADD_FAILURE() << "only one InProcessBoard at a time: the seam is global";
    if (!machine_ || !machine_->Ready()) ADD_FAILURE() << "the board could not be built";
    machine_->SetClock(&InProcessBoard::BoardClock, this);
    if (preset && !machine_->LoadPreset(preset)) ADD_FAILURE() << "unknown board preset " << preset;
    // current_ is set before any seam function is pointed here, because every handler dereferences
    // it.
    current_ = this;
    IoSeam& seam = Seam();
    seam.DeviceIoControl = &InProcessBoard::SeamDeviceIoControl;
    seam.OutPortByte = &InProcessBoard::SeamOutPortByte;
    seam.OutPortDword = &InProcessBoard::SeamOutPortDword;
    seam.InPortWord = &InProcessBoard::SeamInPortWord;
    seam.InPortByte = &InProcessBoard::SeamInPortByte;
    seam.CopyPhysical = &InProcessBoard::SeamCopyPhysical;
    seam.MilliClock = &InProcessBoard::SeamMilliClock;
    seam.Sleep = &InProcessBoard::SeamSleep;
}

InProcessBoard::~InProcessBoard() {
    // The real seam comes back before the machine is deleted, so no handler can reach a deleted
    // machine.
    Seam() = RealSeam();
    current_ = nullptr;
    delete machine_;
}

std::vector<SeamRequest> InProcessBoard::Requests() {
    std::lock_guard<std::mutex> guard(lock_);
    return requests_;
}

void InProcessBoard::ClearRequests() {
    std::lock_guard<std::mutex> guard(lock_);
    requests_.clear();
}

// A buffered request as the I/O manager carries it: the input copied into one system buffer,
// the driver's answer copied back into the output buffer.
BOOL InProcessBoard::SeamDeviceIoControl(HANDLE device, DWORD code, void* inBuffer, DWORD inSize,
                                         void* outBuffer, DWORD outSize, DWORD* returned) {
    InProcessBoard& self = *current_;
    std::lock_guard<std::mutex> guard(self.lock_);
    SeamRequest record{device, code, {}, outSize, false};
    if (inBuffer) {
        const uint8_t* in = static_cast<const uint8_t*>(inBuffer);
        record.in.assign(in, in + inSize);
    }
    if (returned) *returned = 0;
    // A request to any other handle is still recorded, but it is refused with
    // ERROR_INVALID_HANDLE.
    if (device != Handle()) {
        self.requests_.push_back(record);
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The one buffer serves both input and answer. With 8 bytes in and 32 out it holds 32, so the
    // handler can write its answer over the input.
    std::vector<uint8_t> system(std::max(inSize, outSize));
    if (inBuffer && inSize) memcpy(system.data(), inBuffer, inSize);
    uint32_t answered = 0;
    record.accepted =
        board::HandleRequest(*self.machine_, code, system.data(), inSize, outSize, answered);
    self.requests_.push_back(record);
    if (!record.accepted) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The answer is cut to the caller's buffer: with 40 answered and an output size of 16, 16
    // bytes are copied and 16 is reported.
    DWORD copied = std::min<DWORD>(answered, outSize);
    if (outBuffer && copied) memcpy(outBuffer, system.data(), copied);
    if (returned) *returned = copied;
    return TRUE;
}

void InProcessBoard::SeamOutPortByte(uint16_t port, uint8_t value) {
    std::lock_guard<std::mutex> guard(current_->lock_);
    current_->machine_->OutByte(port, value);
}

void InProcessBoard::SeamOutPortDword(uint16_t port, uint32_t value) {
    std::lock_guard<std::mutex> guard(current_->lock_);
    current_->machine_->OutDword(port, value);
}

uint16_t InProcessBoard::SeamInPortWord(uint16_t port) {
    std::lock_guard<std::mutex> guard(current_->lock_);
    return current_->machine_->InWord(port);
}

uint8_t InProcessBoard::SeamInPortByte(uint16_t port) {
    std::lock_guard<std::mutex> guard(current_->lock_);
    return current_->machine_->InByte(port);
}

void InProcessBoard::SeamCopyPhysical(void* destination, uint32_t physicalAddress,
                                      uint32_t length) {
    std::lock_guard<std::mutex> guard(current_->lock_);
    current_->machine_->ReadPhysical(physicalAddress, destination, length);
}

// The clock is read without the lock.
uint32_t InProcessBoard::SeamMilliClock() { return current_->clock_.Read(); }

void InProcessBoard::SeamSleep(uint32_t milliseconds) { current_->clock_.Advance(milliseconds); }

// The machine gets this board as context, so its own timing follows the same clock that the seam
// sleeps advance.
uint32_t InProcessBoard::BoardClock(void* context) {
    return static_cast<InProcessBoard*>(context)->clock_.Now();
}
