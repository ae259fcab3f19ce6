#pragma once
// The Winbond Super I/O hardware monitors (W83627HF, W83697HF): registers 0x00 to 0x4F are one
// file, 0x50 to 0x5F a window onto one of several banks chosen in register 0x4E. A reading of a
// banked register selects its bank first and leaves the chip there. Talks to the board's
// WinbondHwMonitor.
#include "hardware/monitor/ISAHwMonitorIo.h"

class WinbondHwMonitorIo : public ISAHwMonitorIo {
public:
    // Vendor id 0x5CA3 and the model's chip id; leaves the chip in bank 0.
    bool Detect() override;
    bool GetTempSensor1(double& celsius) override;
    bool GetFan1(int32_t& rpm) override;
    bool GetTempSensor2(double& celsius) override;
    bool GetFan2(int32_t& rpm) override;
    // Neither chip has a third temperature or fan: false, without asking the settings.
    bool GetTempSensor3(double&) override { return false; }
    bool GetFan3(int32_t&) override { return false; }
    bool GetVCoreA(double& volts) override { return ReadVoltage(VCoreARail, volts); }
    bool GetVCoreB(double& volts) override;
    bool GetV33(double& volts) override { return ReadVoltage(V33Rail, volts); }
    bool GetV5(double& volts) override { return ReadVoltage(V5Rail, volts); }
    bool GetV12(double& volts) override { return ReadVoltage(V12Rail, volts); }
    bool GetVN12(double& volts) override { return ReadVoltage(VN12Rail, volts); }
    bool GetVN5(double& volts) override { return ReadVoltage(VN5Rail, volts); }
    bool GetVBAT(double& volts) override { return ReadVoltage(VBATRail, volts); }
    bool Get5VSB(double& volts) override { return ReadVoltage(V5SBRail, volts); }

    // Keeps the other bits of register 0x4E; the previous bank is not restored.
    void SelectBank(uint32_t bank);

protected:
    // hasVCoreB: the chip measures a second core voltage at register 0x21.
    WinbondHwMonitorIo(const char* name, uint32_t chipId, bool hasVCoreB);

private:
    struct Fan;
    bool ReadVoltage(Rail rail, double& volts);
    bool ReadFan(const Fan& fan, int32_t& rpm);
    double NegativeVolts(uint32_t count, Rail rail) const;

    uint32_t ChipId;
    bool HasVCoreB;
};
