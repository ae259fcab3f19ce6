#pragma once
// The hardware monitor of the board's Super I/O chip: up to three temperatures, three fan speeds
// and nine supply voltages, read through the index port 0x295 and the data port 0x296. One leaf
// class per chip model; the manager keeps the one its detection found.
//
// Each reading answers whether its item is enabled for the board in the settings file (read at
// every call) and, when it is, writes its value; a disabled item touches no register and leaves
// the value alone. A failed register access is not detected: its byte counts as 0 and the
// reading still answers true.
//
// Two threads read the chip: the Hardware Monitor panel's refresh and the main thread (the GPIO
// voltage controllers measure the core voltage through GetVCoreA). A reading is a sequence of
// register accesses, on the Winbond chips with a bank selection that stays in force, so each
// holds the chip's lock from its first access to its last. The lock is never held while a
// reading waits for anything else, so no caller can deadlock on it.
// Board model: board::HwMonitorChip (board/monitor).
#include <windows.h>
#include <stdint.h>

#include "classlib/AnsiString.h"
#include "hardware/access/ISAIo.h"

class ISAHwMonitorIo : public ISAIo {
public:
    // The nine rails in the order of Dividers.
    enum Rail {
        VCoreARail,
        VCoreBRail,
        V33Rail,
        V5Rail,
        V12Rail,
        VN12Rail,
        VN5Rail,
        VBATRail,
        V5SBRail,
        RailCount
    };
    // A rail's divider: R1 from the supply to the input, R2 from the input to ground (the negative
    // rails use the pair in their own formulas). (0, 0): the input is the rail itself.
    struct ResistorPair {
        int32_t R1;
        int32_t R2;
    };

    virtual ~ISAHwMonitorIo();
    ISAHwMonitorIo(const ISAHwMonitorIo&) = delete;
    ISAHwMonitorIo& operator=(const ISAHwMonitorIo&) = delete;

    // Whether the chip at the ports is this model. Called once, before any reading.
    virtual bool Detect() = 0;
    virtual bool GetTempSensor1(double& celsius) = 0;
    virtual bool GetFan1(int32_t& rpm) = 0;
    virtual bool GetTempSensor2(double& celsius) = 0;
    virtual bool GetFan2(int32_t& rpm) = 0;
    virtual bool GetTempSensor3(double& celsius) = 0;
    virtual bool GetFan3(int32_t& rpm) = 0;
    virtual bool GetVCoreA(double& volts) = 0;
    virtual bool GetVCoreB(double& volts) = 0;
    virtual bool GetV33(double& volts) = 0;
    virtual bool GetV5(double& volts) = 0;
    virtual bool GetV12(double& volts) = 0;
    virtual bool GetVN12(double& volts) = 0;
    virtual bool GetVN5(double& volts) = 0;
    virtual bool GetVBAT(double& volts) = 0;
    virtual bool Get5VSB(double& volts) = 0;

    const AnsiString& GetName() const { return Name; }
    const AnsiString& GetDescription() const { return Description; }

    AnsiString Name;
    AnsiString Description;
    double VoltsPerCount = 0.016;
    ResistorPair Dividers[RailCount] = {};

protected:
    // The readings with their enable keys in the board's section of the settings file.
    enum Item {
        TempSensor1Item,
        Fan1Item,
        TempSensor2Item,
        Fan2Item,
        TempSensor3Item,
        Fan3Item,
        VCoreAItem,
        VCoreBItem,
        V33Item,
        V5Item,
        V12Item,
        VN12Item,
        VN5Item,
        VBATItem,
        V5SBItem
    };

    ISAHwMonitorIo(const char* name, const char* description);

    // The board's section enables the item (temperatures and fans are off, voltages on, unless
    // the section says otherwise).
    static bool Enabled(Item item);

    // Holds the chip for one whole reading.
    class Hold {
    public:
        explicit Hold(ISAHwMonitorIo& chip) : Lock(chip.ReadingLock) {
            EnterCriticalSection(&Lock);
        }
        ~Hold() { LeaveCriticalSection(&Lock); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CRITICAL_SECTION& Lock;
    };

    // A register byte; a failed access counts as 0.
    uint32_t ReadRegister(uint32_t index);
    void WriteRegister(uint32_t index, uint32_t value);

    // The conversions every model shares, each rounded as the readings are shown.
    static double TemperatureFrom8Bits(uint32_t reading);
    // 0 for a fan too slow to count (255) or a count of 0, which has no speed.
    static bool FanStopped(uint32_t count) { return count == 255 || count == 0; }
    static int32_t FanSpeed(uint32_t count, uint32_t divisorCode);
    double PositiveVolts(uint32_t count, Rail rail) const;
    static double Rounded(double value);

private:
    CRITICAL_SECTION ReadingLock;
};

// The fan divisors by their 3-bit code.
extern const uint32_t FanDivisorTable[8];
