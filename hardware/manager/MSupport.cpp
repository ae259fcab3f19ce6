#include "hardware/manager/MSupport.h"

#include "panel/CPUSpeedThread.h"
#include "panel/HwMonitorThread.h"

HANDLE InstanceMutex = 0;
bool AlreadyRunning = false;

namespace {

const char InstanceMutexName[] = "QvPanel";
const char EndingInstanceCaption[] = "Error";
const char EndingInstanceText[] =
    "The Tachyra utility that ran before has not ended, so this one cannot start.";
// A start holds the mutex only for a moment, so the ending instance's take is soon done.
const DWORD MarkEndingWaitMs = 5000;

// The mutex already existed. Unowned, it belongs to an instance that runs: this start is a second
// one. Owned, its instance is ending; when its process has ended the system hands the mutex to one
// waiting start as abandoned, and that start goes on as the one instance and lets it go. Another
// start that waited too then takes it let go, and is a second one.
bool TakeOverFromEndingInstance(HANDLE mutex) {
    DWORD got = WaitForSingleObject(mutex, 0);
    if (got == WAIT_TIMEOUT) got = WaitForSingleObject(mutex, MSupport::EndingInstanceWaitMs);
    if (got == WAIT_OBJECT_0 || got == WAIT_ABANDONED) ReleaseMutex(mutex);
    if (got == WAIT_TIMEOUT)
        MessageBoxA(nullptr, EndingInstanceText, EndingInstanceCaption, MB_ICONSTOP | MB_TOPMOST);
    return got == WAIT_ABANDONED;
}

bool PlatformIsNT() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExA(&version);
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

}  // namespace

void MarkInstanceEnding() {
    if (InstanceMutex) WaitForSingleObject(InstanceMutex, MarkEndingWaitMs);
}

DWORD MSupport::EndingInstanceWaitMs = 60000;

const MSupport::DriverNames MSupport::QvDriver = {"\\\\.\\Qv_I2cIo", "Qv_I2cIo.sys", "Qv_I2cIo"};

MSupport::MSupport() { Startup(); }

MSupport::MSupport(IdleTag) {}

MSupport::~MSupport() { Shutdown(); }

void MSupport::Startup(const DriverNames& driver) {
    BiosIdString = "";
    BoardModel = "";
    AlreadyRunning = false;
    SetLastError(ERROR_SUCCESS);
    InstanceMutex = CreateMutexA(nullptr, FALSE, InstanceMutexName);
    if (GetLastError() == ERROR_ALREADY_EXISTS && !TakeOverFromEndingInstance(InstanceMutex)) {
        AlreadyRunning = true;
        return;
    }
    IsWinNT = PlatformIsNT();
    ResetFields();
    SMBusSemaphore = CreateSemaphoreA(nullptr, 1, 1, nullptr);
    WatchdogThread = nullptr;
    // Without the driver the utility still starts, with no chip and no worker thread.
    if (IsWinNT && !OpenDriver(driver.DevicePath, driver.FileName, driver.ServiceName)) {
        return;
    }
    ReadBiosIdString();
    DeriveBoardModel();
    DetectChips();
    if (OverclkIo || GpioVolt) {
        ApplyVoltageShift();
    }
    if (ClockGen) {
        ProgramClockAtStart();
    }
    RefreshClocks();
    CpuSpeedThread = new ::CPUSpeedThread(false);
    HwMonitorThread = new ::HwMonitorThread(true);
}

// The hub first: the clock generators and jumper-free controllers need it to answer; the
// hardware monitor before the voltage controllers, which read voltages through it.
void MSupport::DetectChips() {
    DetectMch();
    if (BoardModel.SubString(1, 1) != "N") {
        DetectClockGen();
    }
    DetectHwMonitor();
    DetectVoltageControl();
}

void MSupport::ApplyVoltageShift() {
    if (GetVoltShift()) {
        VoltShiftOn();
    } else {
        VoltShiftOff();
    }
    ReadVoltages();
}

// The main window's close query has already stopped the monitor thread; the CPU-speed thread's
// wait still serves its pending main-thread refresh. The watchdog thread goes before the
// semaphore and the clock generator that it uses.
void MSupport::Shutdown() {
    if (CpuSpeedThread) {
        CpuSpeedThread->Terminate();
        CpuSpeedThread->WaitFor();
        delete CpuSpeedThread;
        CpuSpeedThread = nullptr;
    }
    if (HwMonitorThread) {
        delete HwMonitorThread;
        HwMonitorThread = nullptr;
    }
    EndWatchdogThread();
    if (SMBusSemaphore) {
        CloseHandle(SMBusSemaphore);
        SMBusSemaphore = 0;
    }
    ReleaseChips();
    if (DriverHandle != 0 && DriverHandle != INVALID_HANDLE_VALUE) {
        CloseHandle(DriverHandle);
    }
    BoardModel = "";
    BiosIdString = "";
    IsWinNT = false;
    ResetFields();
}

void MSupport::ResetFields() {
    DriverHandle = 0;
    CoreVoltage = 0;
    DimmVoltage = 0;
    CpuSpeed = 0;
    CpuClock = 0;
    MemClock = 0;
    AgpClock = 0;
    PciClock = 0;
    DefaultCpuClock = 0;
}
