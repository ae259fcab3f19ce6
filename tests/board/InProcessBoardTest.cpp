// The in-process seam: requests travel as the I/O manager carries them, the port primitives and
// the physical copy reach the board, the clocks move as the test says; the real seam returns.
#include <gtest/gtest.h>
#include <string.h>
#include "board/Requests.h"
#include "hardware/access/IoSeam.h"
#include "support/InProcessBoard.h"

namespace {

TEST(InProcessBoard, AnswersBufferedRequestsOnItsHandleOnly) {
    InProcessBoard board("hzk-845");
    uint8_t in[20] = {0, 0, 0, 0, 31, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0};
    uint8_t out[20];
    memset(out, 0x77, sizeof(out));
    DWORD returned = 99;
    ASSERT_TRUE(Seam().DeviceIoControl(InProcessBoard::Handle(), board::kReadPciConfigWord, in, 20,
                                       out, 20, &returned));
    EXPECT_EQ(returned, 20u);
    EXPECT_EQ(out[16] | out[17] << 8, 0x2443);  // the ICH2's SMBus function
    EXPECT_EQ(memcmp(out, in, 16), 0);          // the request bytes come back in place
    EXPECT_EQ(in[16], 0);                       // the input buffer is not the answer

    EXPECT_FALSE(Seam().DeviceIoControl(InProcessBoard::Handle(), board::kReadPciConfigWord, in, 19,
                                        out, 19, &returned));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(Seam().DeviceIoControl(INVALID_HANDLE_VALUE, board::kReadPciConfigWord, in, 20,
                                        out, 20, &returned));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));

    std::vector<SeamRequest> requests = board.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0].accepted);
    EXPECT_EQ(requests[0].code, DWORD(board::kReadPciConfigWord));
    EXPECT_EQ(requests[0].in, std::vector<uint8_t>(in, in + 20));
    EXPECT_FALSE(requests[1].accepted);
    EXPECT_EQ(requests[1].in.size(), 19u);
    EXPECT_EQ(requests[2].handle, INVALID_HANDLE_VALUE);
}

TEST(InProcessBoard, DirectPrimitivesReachTheBoard) {
    InProcessBoard board;
    board.Machine().Log().Clear();
    Seam().OutPortDword(0xCF8, 0x8000FB00);
    EXPECT_EQ(Seam().InPortWord(0xCFE), 0x24D3);
    Seam().OutPortByte(0x80, 0x12);
    EXPECT_EQ(Seam().InPortByte(0x80), 0xFF);
    EXPECT_EQ(board.Machine().Log().Count(), 4u);
    char id[8] = {};
    Seam().CopyPhysical(id, board::Bios::kIdAddress, 7);
    EXPECT_STREQ(id, "CJW1108");
}

TEST(InProcessBoard, ClocksMoveOnlyAsTheTestSays) {
    InProcessBoard board;
    EXPECT_EQ(Seam().MilliClock(), 0u);
    EXPECT_EQ(Seam().MilliClock(), 1u);  // each reading moves on by the step
    board.Clock().SetStep(5);
    EXPECT_EQ(Seam().MilliClock(), 2u);
    EXPECT_EQ(Seam().MilliClock(), 7u);
    board.Clock().Advance(100);
    EXPECT_EQ(board.Machine().Millis(), 112u);  // the board only looks
    EXPECT_EQ(board.Machine().Millis(), 112u);
}

TEST(InProcessBoard, RestoresTheRealSeam) {
    {
        InProcessBoard board;
        EXPECT_NE(Seam().DeviceIoControl, RealSeam().DeviceIoControl);
    }
    IoSeam real = RealSeam();
    EXPECT_EQ(Seam().DeviceIoControl, real.DeviceIoControl);
    EXPECT_EQ(Seam().OutPortByte, real.OutPortByte);
    EXPECT_EQ(Seam().OutPortDword, real.OutPortDword);
    EXPECT_EQ(Seam().InPortWord, real.InPortWord);
    EXPECT_EQ(Seam().InPortByte, real.InPortByte);
    EXPECT_EQ(Seam().CopyPhysical, real.CopyPhysical);
    EXPECT_EQ(Seam().MilliClock, real.MilliClock);
}

}  // namespace
