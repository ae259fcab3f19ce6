#pragma once
// The hardware manager: the one process-wide object `Support` that decides whether this is the
// only instance, how the hardware is reached, which chips the board carries and what the clock
// generator runs at; it keeps the last values read for the panels, and it owns the driver handle,
// the SMBus semaphore, the chip objects and the worker threads.
#include <windows.h>

#include <functional>

#include "classlib/AnsiString.h"

class PciMchIo;
class I2cClockGenIo;
class I2cOverclkIo;
class GpioVoltIo;
class ISAHwMonitorIo;
class DisableWDThread;
class CPUSpeedThread;
class HwMonitorThread;

// The single-instance mutex "QvPanel": created by the manager's start-up, closed by the entry
// point after the message loop. AlreadyRunning is set when another instance runs.
// An instance that is ending owns the mutex: its main thread takes it once the close is decided
// and keeps it until the process has ended. A start that meets an owned mutex waits for that end
// and then starts, rather than taking itself for a second instance.
extern HANDLE InstanceMutex;
extern bool AlreadyRunning;
// Main thread only: the close is decided, and again after the message loop (a way out that
// passed no close query).
void MarkInstanceEnding();

class MSupport {
public:
    // The kernel driver as the start-up opens, starts or installs it.
    struct DriverNames {
        const char* DevicePath;
        const char* FileName;
        const char* ServiceName;
    };
    static const DriverNames QvDriver;  // "\\.\Qv_I2cIo", "Qv_I2cIo.sys", "Qv_I2cIo"

    // The program's instance starts up when constructed. A test program constructs its own
    // instance idle and runs Startup and Shutdown as often as it likes.
    enum IdleTag { Idle };
    MSupport();
    explicit MSupport(IdleTag);
    ~MSupport();
    MSupport(const MSupport&) = delete;
    MSupport& operator=(const MSupport&) = delete;

    void Startup(const DriverNames& driver = QvDriver);
    void Shutdown();  // releases everything and leaves the object idle again
    // How long a start waits for an ending instance before it says that it cannot go on.
    static DWORD EndingInstanceWaitMs;

    bool IsWinNT = false;
    HANDLE DriverHandle = 0;
    double CpuSpeed = 0;
    AnsiString BiosIdString;
    AnsiString BoardModel;
    double CoreVoltage = 0;
    double DimmVoltage = 0;
    double CpuClock = 0;
    double MemClock = 0;
    double AgpClock = 0;
    double PciClock = 0;
    double DefaultCpuClock = 0;
    HANDLE SMBusSemaphore = 0;
    PciMchIo* Mch = nullptr;
    I2cClockGenIo* ClockGen = nullptr;
    I2cOverclkIo* OverclkIo = nullptr;
    GpioVoltIo* GpioVolt = nullptr;
    ISAHwMonitorIo* HwMonitor = nullptr;
    DisableWDThread* WatchdogThread = nullptr;
    ::CPUSpeedThread* CpuSpeedThread = nullptr;
    ::HwMonitorThread* HwMonitorThread = nullptr;

    // The kernel driver's device and service.
    bool OpenDriver(const char* devicePath, const char* fileName, const char* serviceName);
    bool StartDriverService(const char* serviceName);
    bool CreateDriverService(const char* serviceName, const char* driverPath, DWORD serviceType,
                             DWORD startType, bool startNow);
    bool FileExists(const char* path);

    // The BIOS identification and the board model derived from it.
    void ReadBiosIdString();
    void DeriveBoardModel();

    // Chip detection, and the release of what it found.
    void DetectMch();
    void DetectClockGen();
    void DetectHwMonitor();
    void DetectVoltageControl();
    void ReleaseChips();

    // The settings file ".\qvpanel.ini" in the working directory, read and written at every use.
    // An empty section reads as absent; an integer key that is absent or empty reads as its
    // default, one whose text does not begin with a number as 0. A null value deletes the key. A
    // write replaces the whole file in one step, so a cut leaves the old file or the new one.
    AnsiString ReadIniString(const AnsiString& section, const AnsiString& key);
    int ReadIniInt(const AnsiString& section, const AnsiString& key, int defaultValue);
    bool WriteIniString(const AnsiString& section, const AnsiString& key, const char* value);
    // The board's own section, named by BoardModel: defaults while the model is unknown.
    AnsiString ReadBoardString(const AnsiString& key);
    int ReadBoardInt(const AnsiString& key, int defaultValue);

    // Section "Overclock". Numbers are written as FloatToStr writes them; one that does not read
    // back as a number counts as absent.
    bool GetInWatch();
    void SetInWatch(bool on);
    bool GetVoltShift();
    void SetVoltShift(bool on);
    bool GetRecoverToDef();
    void SetRecoverToDef(bool on);
    bool GetNoShowOverClkMsg();
    void SetNoShowOverClkMsg(bool on);
    // DefaultCpuClock when absent, not finite, below it in whole MHz or above the chip's highest
    // clock.
    double GetSafeFreq();
    void StoreSafeFreq();  // CpuClock, unless below the default in whole MHz
    void ClearSafeFreq();
    double GetHWDefCPUClk();  // 0 when absent
    void SetHWDefCPUClk(double mhz);
    bool IsHWDefCPUClkChanged();

    // Clocks and voltages.
    // False when nothing was programmed: no clock generator, its watchdog was not armed in time,
    // or `cancelled` answered true, before the watch or last thing before the chip is written.
    bool SetCpuClock(double mhz, bool autoStop, const std::function<bool()>& cancelled = nullptr);
    void EndWatchdogThread();  // terminate, wait for and delete the watchdog thread, if any
    void RefreshClocks();
    double GetOverclockPercent();  // CpuClock in whole percent of DefaultCpuClock; 100 without one
    void ReadVoltages();
    void VoltShiftOn();
    void VoltShiftOff();
    void ResumeHwMonitor();
    void SuspendHwMonitor();

    // A window region from a custom resource ("RGN" data as ExtCreateRegion takes it); null when
    // the resource is missing.
    HRGN LoadRegionResource(HMODULE module, const char* name, const char* type);
    bool IsDirectX8Present();

private:
    void ResetFields();
    void DetectChips();
    void ApplyVoltageShift();
    void ProgramClockAtStart();
    // DefaultCpuClock as the chip reports it, the stored settings kept in step; false when it
    // could not be read and none was stored.
    bool TakeDefaultClock();
    double ReadIniNumber(const AnsiString& section, const AnsiString& key, double defaultValue);
    bool BelowDefaultInWholeMhz(double mhz);
    bool AboveHighestClock(double mhz);
    // A clock change under the watch: start the watchdog thread, or re-arm the running one, and
    // once the chip is armed run `change`, before any other change can re-arm it; false, and
    // `change` not run, when the chip was not armed in time.
    bool WatchClockChange(bool autoStop, const std::function<void()>& change);
};

extern MSupport Support;
