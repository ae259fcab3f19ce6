#pragma once
// The ITE Super I/O hardware monitors (IT8712F, IT8705F, IT8722F): identified through the chip's
// configuration ports 0x2E/0x2F, read in its environment controller, whose registers have no
// banks. The models differ only in their chip id, their name and their 3.3 V divider. Talks to
// the board's IteSuperIo.
#include "hardware/monitor/ISAHwMonitorIo.h"

class ITEHwMonitorIo : public ISAHwMonitorIo {
public:
    // Enters the configuration mode, compares the chip id and always leaves the mode again; it
    // looks at nothing behind ports 0x295/0x296.
    bool Detect() override;
    bool GetTempSensor1(double& celsius) override;
    bool GetFan1(int32_t& rpm) override;
    bool GetTempSensor2(double& celsius) override;
    bool GetFan2(int32_t& rpm) override;
    bool GetTempSensor3(double& celsius) override;
    bool GetFan3(int32_t& rpm) override;
    bool GetVCoreA(double& volts) override { return ReadVoltage(VCoreARail, volts); }
    bool GetVCoreB(double& volts) override { return ReadVoltage(VCoreBRail, volts); }
    bool GetV33(double& volts) override { return ReadVoltage(V33Rail, volts); }
    bool GetV5(double& volts) override { return ReadVoltage(V5Rail, volts); }
    bool GetV12(double& volts) override { return ReadVoltage(V12Rail, volts); }
    bool GetVN12(double& volts) override { return ReadVoltage(VN12Rail, volts); }
    bool GetVN5(double& volts) override { return ReadVoltage(VN5Rail, volts); }
    // Asks the chip to convert the battery once, then reads it.
    bool GetVBAT(double& volts) override { return ReadVoltage(VBATRail, volts); }
    bool Get5VSB(double& volts) override { return ReadVoltage(V5SBRail, volts); }

protected:
    // chipIdLow: the second byte of the chip id (the first is 0x87 on every model).
    ITEHwMonitorIo(const char* name, uint32_t chipIdLow, ResistorPair v33);

private:
    bool ReadTemperature(Item item, uint32_t reg, double& celsius);
    bool ReadFan(Item item, uint32_t fan, int32_t& rpm);
    bool ReadVoltage(Rail rail, double& volts);
    double NegativeVolts(uint32_t count, Rail rail) const;
    bool IdentifyInConfiguration();

    uint32_t ChipIdLow;
};
