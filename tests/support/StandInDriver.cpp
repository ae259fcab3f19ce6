/*
 * Sends every DeviceIoControl through the seam to the board: the forwarder swaps the caller's
 * handle for the board's and calls the function the seam held before the hook.
 */
#include "support/StandInDriver.h"

#include "hardware/access/IoSeam.h"
#include "support/InProcessBoard.h"

namespace {

decltype(IoSeam::DeviceIoControl) boardRequest = nullptr;

BOOL ThroughBoard(HANDLE, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                  DWORD* returned) {
    return boardRequest(InProcessBoard::Handle(), code, in, inSize, out, outSize, returned);
}

}  // namespace

const MSupport::DriverNames StandInDriver::kDevice = {"NUL", "Qv_I2cIo.sys", "Qv_I2cIo"};

void StandInDriver::Hook() {
    // A second hook would make the forwarder call itself.
    if (Seam().DeviceIoControl == ThroughBoard) return;
    boardRequest = Seam().DeviceIoControl;
    Seam().DeviceIoControl = ThroughBoard;
}

void StandInDriver::Start(MSupport& support) {
    Hook();
    support.Startup(kDevice);
}
