// The manager's start-up with a jumper-free voltage controller, in process: the stored
// "VoltShift" decides whether both voltages are raised or put back to their defaults, and the
// manager then holds what the chip gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoltageBoard.h"
#include "board/voltage/VoltageChips.h"
#include "hardware/access/IoSeam.h"
#include "hardware/manager/MSupport.h"
#include "tests/mgrops/ScratchFolder.h"

MSupport Support(MSupport::Idle);

namespace {

// "NUL" opens like the driver's device; its requests go to the board.
const MSupport::DriverNames kStandInDevice = {"NUL", "Qv_I2cIo.sys", "Qv_I2cIo"};

BOOL (*boardRequest)(HANDLE, DWORD, void*, DWORD, void*, DWORD, DWORD*);

BOOL ThroughBoard(HANDLE, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                  DWORD* returned) {
    return boardRequest(InProcessBoard::Handle(), code, in, inSize, out, outSize, returned);
}

class StartupVoltage : public ::testing::Test {
protected:
    void Start() {
        boardRequest = Seam().DeviceIoControl;
        Seam().DeviceIoControl = ThroughBoard;
        Support.Startup(kStandInDevice);
    }
    static void Stop() {
        Support.Shutdown();
        if (InstanceMutex) CloseHandle(InstanceMutex);
        InstanceMutex = 0;
    }
    void TearDown() override { Stop(); }
    static void Write(const char* key, const char* value) {
        WritePrivateProfileStringA("Overclock", key, value, ".\\qvpanel.ini");
    }
};

// The 865PE board's ATXP3 for a processor of 1.5 V, found with the chip raised by an earlier run
// that was not reset (core 0x28, DIMM select 2.7 V).
TEST_F(StartupVoltage, StoredShiftRaisesOtherwiseRestores) {
    struct Case {
        const char* voltShift;  // null: absent
        const char* vid;        // the write to the VID register
        const char* dimm;       // the write to register 6
        uint32_t coreMv, dimmMv;
        double core, dimm_;
    } cases[] = {
        {"1", "w00:28", "w06:02", 1650, 2700, 1.65, 2.7},
        {"0", "w00:2E", "w06:06", 1500, 2500, 1.5, 2.5},
        {nullptr, "w00:2E", "w06:06", 1500, 2500, 1.5, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voltShift ? c.voltShift : "absent");
        ScratchFolder folder;
        ASSERT_TRUE(folder.Entered());
        Write("VoltShift", c.voltShift);
        InProcessBoard board;
        board::SmbusBus& bus = board.Machine().Smbus();
        ASSERT_TRUE(bus.WriteByteData(board::kVoltageChipAddress, 0, 0x28));
        ASSERT_TRUE(bus.WriteByteData(board::kVoltageChipAddress, 6, 0x02));
        bus.ClearLog();
        Start();
        ASSERT_NE(Support.OverclkIo, nullptr);
        std::vector<std::string> writes;
        for (const std::string& t : VoltageTraffic(bus))
            if (t[0] == 'w') writes.push_back(t);
        EXPECT_EQ(writes, (std::vector<std::string>{c.vid, "w05:00", c.dimm}));
        board::AttansicVoltageChip* chip = board::VoltageChipOf(board.Machine());
        EXPECT_EQ(chip->CoreMv(), c.coreMv);
        EXPECT_EQ(chip->DimmMv(), c.dimmMv);
        EXPECT_DOUBLE_EQ(Support.CoreVoltage, c.core);
        EXPECT_DOUBLE_EQ(Support.DimmVoltage, c.dimm_);
        Stop();
        EXPECT_EQ(Support.OverclkIo, nullptr);
    }
}

}  // namespace
