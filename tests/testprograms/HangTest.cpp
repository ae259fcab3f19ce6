// The test programs on the real driver's board, in a throw-away prefix where hang_test.sh has
// installed the driver: with the board device there they run normally while the processor is
// within its stable clock; once the clock chip drives it above, they stop answering and never
// end, not even after the clock comes back down (only the machine's reset ends them).
#include <gtest/gtest.h>
#include <windows.h>
#include <stdint.h>
#include <stdlib.h>
#include <memory>
#include <string>
#include <vector>
#include "StartedProgram.h"
#include "board/Requests.h"
#include "board/smbus/PiixSmbusController.h"
#include "tools/testprograms/BoardState.h"

namespace {

using board::PiixSmbusController;

const uint16_t kSmbusBase = 0x0400;  // the default board's ICH5
const uint8_t kClockChip = 0xD2;
const uint8_t kRegPllM = 11, kRegPllN = 12;

// The utility's device, opened as the utility opens it; port requests in place, 12 bytes.
class UtilityDevice {
public:
    UtilityDevice()
        : handle_(CreateFileA("\\\\.\\Qv_I2cIo", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~UtilityDevice() {
        if (Open()) CloseHandle(handle_);
    }
    UtilityDevice(const UtilityDevice&) = delete;
    UtilityDevice& operator=(const UtilityDevice&) = delete;
    bool Open() const { return handle_ != INVALID_HANDLE_VALUE; }

    bool Out(uint16_t port, uint8_t value) {
        uint32_t request[3] = {port, 0, value};
        return Request(board::kWritePortByte, request);
    }
    bool In(uint16_t port, uint8_t& value) {
        uint32_t request[3] = {port, 0, 0};
        if (!Request(board::kReadPortByte, request)) return false;
        value = uint8_t(request[1]);
        return true;
    }

    // A byte-data write to the clock chip through the SMBus host, as a driver program would.
    bool WriteChip(uint8_t reg, uint8_t value) {
        if (!Out(kSmbusBase + PiixSmbusController::kStatus, 0xFF) ||
            !Out(kSmbusBase + PiixSmbusController::kAddress, kClockChip) ||
            !Out(kSmbusBase + PiixSmbusController::kCommand, reg) ||
            !Out(kSmbusBase + PiixSmbusController::kData0, value) ||
            !Out(kSmbusBase + PiixSmbusController::kControl,
                 PiixSmbusController::kStart | PiixSmbusController::kByteDataProtocol))
            return false;
        for (int polls = 0; polls < 200; ++polls) {
            uint8_t status = 0;
            if (!In(kSmbusBase + PiixSmbusController::kStatus, status)) return false;
            if (status & PiixSmbusController::kDeviceError) return false;
            if (status & PiixSmbusController::kInterrupt) return true;
            Sleep(1);
        }
        return false;
    }

    // The PLL's M and 9-bit N, N's bit 8 in byte 11 bit 7.
    bool WritePll(uint32_t m, uint32_t n) {
        return WriteChip(kRegPllN, uint8_t(n & 0xFF)) &&
               WriteChip(kRegPllM, uint8_t((m & 0x7F) | (n & 0x100 ? 0x80 : 0)));
    }

private:
    bool Request(uint32_t code, uint32_t (&request)[3]) {
        DWORD returned = 0;
        return DeviceIoControl(handle_, code, request, sizeof(request), request, sizeof(request),
                               &returned, nullptr) != 0;
    }
    HANDLE handle_;
};

uint32_t Number(const std::string& report, const char* key) {
    std::string value;
    return ReportValue(report, key, value) ? uint32_t(strtoul(value.c_str(), nullptr, 10)) : ~0u;
}

std::string BoardReport() {
    std::string report;
    return ReadBoardReport(report) ? report : "<no board device>";
}

class OnTheBoard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetCurrentDirectoryA(QV_BIN_DIR)) << GetLastError();
        ASSERT_TRUE(device.Open()) << GetLastError();
    }
    // The three started, each with its window found.
    void StartAllWithWindows() {
        started = StartAll();
        windows.clear();
        for (const auto& program : started) {
            ASSERT_TRUE(program->Ok()) << program->Program().exe;
            windows.push_back(program->Window());
            ASSERT_NE(windows.back(), nullptr) << program->Program().exe;
        }
    }
    UtilityDevice device;
    std::vector<std::unique_ptr<Started>> started;
    std::vector<HWND> windows;
};

TEST_F(OnTheBoard, ProgramsRunWhileStableAndHangForGoodOnceTheClockIsAboveTheLimit) {
    std::string report = BoardReport();
    ASSERT_EQ(Number(report, "cpu.unstable"), 0u) << report;
    const uint32_t m = Number(report, "clockgen.m"), n = Number(report, "clockgen.n");
    const uint32_t cpu = Number(report, "clockgen.cpu_khz");
    const uint32_t stable = Number(report, "cpu.stable_khz");
    ASSERT_LT(cpu, stable) << report;

    StartAllWithWindows();
    Sleep(1200);  // a few looks at the board
    for (size_t i = 0; i < started.size(); ++i) {
        SCOPED_TRACE(started[i]->Program().exe);
        EXPECT_TRUE(Answers(windows[i]));
        PostMessageA(windows[i], WM_CLOSE, 0, 0);
        DWORD code = 1;
        EXPECT_TRUE(started[i]->Ended(kEndWaitMs, &code));
        EXPECT_EQ(code, 0u);
    }

    // N scaled so that the CPU output lands about 3 MHz above the limit.
    const uint32_t fast = (n + 8) * uint64_t(stable + 3000) / cpu - 8 + 1;
    ASSERT_TRUE(device.WritePll(m, fast));
    report = BoardReport();
    ASSERT_EQ(Number(report, "cpu.unstable"), 1u) << report;

    StartAllWithWindows();
    for (size_t i = 0; i < started.size(); ++i) {
        SCOPED_TRACE(started[i]->Program().exe);
        EXPECT_FALSE(Answers(windows[i], 1000));
        PostMessageA(windows[i], WM_CLOSE, 0, 0);
    }
    for (const auto& program : started)
        EXPECT_FALSE(program->Ended(1500)) << program->Program().exe;

    ASSERT_TRUE(device.WritePll(m, n));
    ASSERT_EQ(Number(BoardReport(), "cpu.unstable"), 0u);
    for (size_t i = 0; i < started.size(); ++i) {
        SCOPED_TRACE(started[i]->Program().exe);
        EXPECT_FALSE(started[i]->Ended(i == 0 ? 1000 : 0));
        EXPECT_FALSE(Answers(windows[i], 500));
    }
}

}  // namespace
