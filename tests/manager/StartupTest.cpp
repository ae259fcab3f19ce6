// The manager's start-up and shutdown in process: the three end states of start-up (second
// instance, no driver, complete) and the release of everything at shutdown, on a bare in-process
// board (no chip to detect). The device "NUL" stands for the driver's device: it opens like one,
// and the seam hands its requests to the board. Each test runs in a working folder of its own.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>

#include "PanelStubs.h"
#include "board/Machine.h"
#include "hardware/access/IoSeam.h"
#include "hardware/manager/MSupport.h"
#include "mgrops/ScratchFolder.h"
#include "panel/CPUSpeedThread.h"
#include "panel/HwMonitorThread.h"
#include "support/InProcessBoard.h"

MSupport Support(MSupport::Idle);

namespace {

const MSupport::DriverNames kStandInDevice = {"NUL", "Qv_I2cIo.sys", "Qv_I2cIo"};
const MSupport::DriverNames kMissingDriver = {"\\\\.\\QvNoSuchDevice", "QvNoSuchDriver.sys",
                                              "QvNoSuchService"};

// "CJW0803 abc9XE", then more than 200 characters.
std::string LongBiosId() { return std::string("CJW0803 abc9XE") + std::string(220, 'x'); }

BOOL (*boardRequest)(HANDLE, DWORD, void*, DWORD, void*, DWORD, DWORD*);
HANDLE handleUsed;

BOOL ThroughBoard(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                  DWORD* returned) {
    handleUsed = device;
    return boardRequest(InProcessBoard::Handle(), code, in, inSize, out, outSize, returned);
}

bool WaitForEvent(const std::string& event) {
    for (int i = 0; i < 500; ++i) {
        const std::vector<std::string> events = PanelStubEvents();
        if (std::find(events.begin(), events.end(), event) != events.end()) {
            return true;
        }
        Sleep(10);
    }
    return false;
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.Entered());
        biosId_ = LongBiosId();
        preset_ = {};
        preset_.name = "bare";
        preset_.description = "BIOS only";
        preset_.biosId = biosId_.c_str();
        board_.Machine().Load(preset_);
        boardRequest = Seam().DeviceIoControl;
        Seam().DeviceIoControl = ThroughBoard;
        handleUsed = 0;
        board_.ClearRequests();
        ClearPanelStubEvents();
    }
    void TearDown() override {
        Support.Shutdown();
        if (InstanceMutex) {
            CloseHandle(InstanceMutex);
            InstanceMutex = 0;
        }
    }

    void ExpectNothingFound() {
        EXPECT_TRUE(Support.BiosIdString.IsEmpty());
        EXPECT_TRUE(Support.BoardModel.IsEmpty());
        EXPECT_EQ(Support.Mch, nullptr);
        EXPECT_EQ(Support.ClockGen, nullptr);
        EXPECT_EQ(Support.OverclkIo, nullptr);
        EXPECT_EQ(Support.GpioVolt, nullptr);
        EXPECT_EQ(Support.HwMonitor, nullptr);
        EXPECT_EQ(Support.WatchdogThread, nullptr);
        EXPECT_EQ(Support.CpuSpeedThread, nullptr);
        EXPECT_EQ(Support.HwMonitorThread, nullptr);
        for (double value :
             {Support.CpuSpeed, Support.CoreVoltage, Support.DimmVoltage, Support.CpuClock,
              Support.MemClock, Support.AgpClock, Support.PciClock, Support.DefaultCpuClock}) {
            EXPECT_EQ(value, 0.0);
        }
    }
    void ExpectReleased() {
        ExpectNothingFound();
        EXPECT_FALSE(Support.IsWinNT);
        EXPECT_EQ(Support.DriverHandle, HANDLE(0));
        EXPECT_EQ(Support.SMBusSemaphore, HANDLE(0));
    }

    ScratchFolder scratch_;
    InProcessBoard board_;
    board::Preset preset_;
    std::string biosId_;
};

TEST_F(Startup, SecondInstanceCreatesNothingElse) {
    HANDLE firstInstance = CreateMutexA(nullptr, FALSE, "QvPanel");
    ASSERT_NE(firstInstance, HANDLE(0));
    Support.Startup(kStandInDevice);
    EXPECT_TRUE(AlreadyRunning);
    EXPECT_NE(InstanceMutex, HANDLE(0));
    EXPECT_FALSE(Support.IsWinNT);
    EXPECT_EQ(Support.DriverHandle, HANDLE(0));
    EXPECT_EQ(Support.SMBusSemaphore, HANDLE(0));
    ExpectNothingFound();
    EXPECT_TRUE(board_.Requests().empty());
    Support.Shutdown();
    ExpectReleased();
    EXPECT_TRUE(PanelStubEvents().empty());
    CloseHandle(firstInstance);
}

// The last instance while it ends: it holds "QvPanel" owned, as its main thread does from its
// close on, until its process (here its thread) has ended; the handle is closed before, as the
// entry point closes it after the message loop.
class EndingInstance {
public:
    EndingInstance()
        : Owned(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          End(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        Thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        WaitForSingleObject(Owned, 10000);
    }
    ~EndingInstance() {
        Finish();
        CloseHandle(Thread);
        CloseHandle(End);
        CloseHandle(Owned);
    }
    void Finish() {
        SetEvent(End);
        WaitForSingleObject(Thread, 10000);
    }
    bool Owns() const { return WaitForSingleObject(Owned, 0) == WAIT_OBJECT_0 && HeldOwned; }

private:
    static DWORD WINAPI Run(void* Param) {
        auto* self = static_cast<EndingInstance*>(Param);
        HANDLE mutex = CreateMutexA(nullptr, FALSE, "QvPanel");
        self->HeldOwned = WaitForSingleObject(mutex, 0) == WAIT_OBJECT_0;
        SetEvent(self->Owned);
        WaitForSingleObject(self->End, 30000);
        CloseHandle(mutex);
        WaitForSingleObject(self->End, 30000);  // the process ends a little later
        return 0;
    }
    HANDLE Owned, End, Thread;
    bool HeldOwned = false;
};

DWORD WINAPI StartUp(void*) {
    Support.Startup(kStandInDevice);
    return 0;
}

// A start made while the last instance is still ending is no second instance: it waits for that
// end and then starts completely.
TEST_F(Startup, AStartDuringTheLastInstancesEndWaitsForItThenStarts) {
    EndingInstance last;
    ASSERT_TRUE(last.Owns());
    HANDLE start = CreateThread(nullptr, 0, StartUp, nullptr, 0, nullptr);
    // Half a second on, the start has not gone on: it waits while the last instance ends.
    EXPECT_EQ(WaitForSingleObject(start, 500), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the start did not wait for the end of the last instance";
    last.Finish();
    ASSERT_EQ(WaitForSingleObject(start, 30000), WAIT_OBJECT_0);
    CloseHandle(start);
    EXPECT_FALSE(AlreadyRunning);
    EXPECT_NE(Support.DriverHandle, INVALID_HANDLE_VALUE);
    EXPECT_NE(Support.CpuSpeedThread, nullptr);
    // The mutex now marks a running instance: a further start is a second one.
    EXPECT_EQ(WaitForSingleObject(InstanceMutex, 0), WAIT_OBJECT_0);
    ReleaseMutex(InstanceMutex);
}

// The answer to the box that the main thread shows, and its text.
struct BoxAnswer {
    DWORD Thread;
    char Text[256];
};

BOOL CALLBACK FindBox(HWND Wnd, LPARAM Param) {
    char name[16] = {};
    GetClassNameA(Wnd, name, sizeof name);
    if (strcmp(name, "#32770") != 0 || !IsWindowVisible(Wnd)) return TRUE;
    *reinterpret_cast<HWND*>(Param) = Wnd;
    return FALSE;
}

DWORD WINAPI AnswerBox(void* Param) {
    auto* answer = static_cast<BoxAnswer*>(Param);
    for (DWORD start = GetTickCount(); GetTickCount() - start < 30000; Sleep(20)) {
        HWND box = nullptr;
        EnumThreadWindows(answer->Thread, FindBox, reinterpret_cast<LPARAM>(&box));
        if (!box) continue;
        GetDlgItemTextA(box, 0xFFFF, answer->Text, sizeof answer->Text);  // the box's text
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return 0;
    }
    return 1;
}

// A last instance that does not end within the bound: the start says so and goes no further.
TEST_F(Startup, AStartThatTheLastInstanceDoesNotMakeWayForSaysWhy) {
    EndingInstance last;
    ASSERT_TRUE(last.Owns());
    const DWORD bound = MSupport::EndingInstanceWaitMs;
    MSupport::EndingInstanceWaitMs = 200;
    BoxAnswer answer = {GetCurrentThreadId(), ""};
    HANDLE answering = CreateThread(nullptr, 0, AnswerBox, &answer, 0, nullptr);
    Support.Startup(kStandInDevice);
    MSupport::EndingInstanceWaitMs = bound;
    EXPECT_EQ(WaitForSingleObject(answering, 60000), WAIT_OBJECT_0);
    CloseHandle(answering);
    EXPECT_STREQ(answer.Text,
                 "The Tachyra utility that ran before has not ended, so this one cannot start.");
    EXPECT_TRUE(AlreadyRunning);
    EXPECT_EQ(Support.SMBusSemaphore, HANDLE(0));
    ExpectNothingFound();
    EXPECT_TRUE(board_.Requests().empty());
}

TEST_F(Startup, WithoutTheDriverOnlyTheSemaphoreStands) {
    Support.Startup(kMissingDriver);
    EXPECT_FALSE(AlreadyRunning);
    EXPECT_TRUE(Support.IsWinNT);
    EXPECT_EQ(Support.DriverHandle, INVALID_HANDLE_VALUE);
    EXPECT_NE(Support.SMBusSemaphore, HANDLE(0));
    ExpectNothingFound();
    EXPECT_TRUE(board_.Requests().empty());
    Support.Shutdown();
    ExpectReleased();
    EXPECT_TRUE(PanelStubEvents().empty());
}

// Twice in a row: the start-up can run again once the previous run was shut down and the
// instance mutex closed, as the entry point closes it.
TEST_F(Startup, CompleteStartAndShutdown) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ClearPanelStubEvents();
        board_.ClearRequests();
        Support.Startup(kStandInDevice);
        EXPECT_FALSE(AlreadyRunning);
        EXPECT_TRUE(Support.IsWinNT);
        const HANDLE device = Support.DriverHandle;
        ASSERT_NE(device, INVALID_HANDLE_VALUE);
        ASSERT_NE(device, HANDLE(0));

        // Through the driver the identification carries 199 of the 200 bytes read.
        EXPECT_EQ(std::string(Support.BiosIdString.c_str()), biosId_.substr(0, 199));
        EXPECT_STREQ(Support.BoardModel.c_str(), "CJW9XE");
        const std::vector<SeamRequest> sent = board_.Requests();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].code, 0x226044u);
        EXPECT_EQ(handleUsed, device);

        // One count, at most one.
        HANDLE semaphore = Support.SMBusSemaphore;
        ASSERT_NE(semaphore, HANDLE(0));
        EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_TIMEOUT));
        EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, nullptr));
        EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, nullptr));

        ASSERT_NE(Support.CpuSpeedThread, nullptr);
        ASSERT_NE(Support.HwMonitorThread, nullptr);
        EXPECT_TRUE(WaitForEvent("CPUSpeedThread started"));
        EXPECT_TRUE(Support.HwMonitorThread->Suspended());

        Support.Shutdown();
        ExpectReleased();
        const std::vector<std::string> events = PanelStubEvents();
        EXPECT_EQ(events,
                  (std::vector<std::string>{"CPUSpeedThread started", "CPUSpeedThread ended"}));
        DWORD flags;
        EXPECT_FALSE(GetHandleInformation(device, &flags)) << "the device stays open";
        EXPECT_FALSE(GetHandleInformation(semaphore, &flags)) << "the semaphore stays open";

        CloseHandle(InstanceMutex);
        InstanceMutex = 0;
    }
}

TEST_F(Startup, BiosIdentification) {
    Support.IsWinNT = false;
    Support.ReadBiosIdString();
    EXPECT_EQ(std::string(Support.BiosIdString.c_str()), biosId_.substr(0, 200));

    // A failed read leaves both texts empty.
    Support.BiosIdString = "";
    Support.IsWinNT = true;
    Support.DriverHandle = INVALID_HANDLE_VALUE;
    Support.ReadBiosIdString();
    Support.DeriveBoardModel();
    EXPECT_TRUE(Support.BiosIdString.IsEmpty());
    EXPECT_TRUE(Support.BoardModel.IsEmpty());
    Support.DriverHandle = 0;
}

}  // namespace
