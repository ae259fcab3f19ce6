#pragma once
// The Attansic jumper-free voltage controllers (ATXP3, ATXP1): SMBus slaves at 0x9C that sit
// between the processor's VID pins and the core regulator, and drive the DIMM regulator's
// select lines. Byte-data transfers only; block transfers are not acknowledged.
//
//   reg 0       VID program (power-on 0): bit 5 set hands the core regulator bits 4:0 in place
//               of the processor's own VID; on boards strapped for it this register is reg 10
//   reg 1       the processor's VID pins in bits 4:0, bits 7:5 pulled high (read-only)
//   reg 5       DIMM control, kept as written (power-on 0)
//   reg 6       DIMM select field (the model says which bits); the other bits kept as written
//   reg 2..15   otherwise kept as written; commands from 16 on are not acknowledged
//
// Core output: 1.850 V less 25 mV per VID step (VID 0 = 1.850 V, 31 = 1.075 V). DIMM output:
// 2.8 V less 100 mV per step of the 2-bit select (0 = 2.8 V, 3 = 2.5 V). Every reset brings the
// power-on registers back, and with them the processor's own VID and 2.5 V.
//
// The core regulator also feeds the hardware monitor's core input (VCoreA), as it is: the utility
// reads these boards' core voltage from the chip's registers, never from the monitor, so no
// sense-line drop is modelled.
#include <stdint.h>
#include "board/Device.h"

namespace board {

class HwMonitorChip;
class Text;

namespace Atxp {
const uint8_t kRegisterCount = 16;
const uint8_t kRegVidProgram = 0;
const uint8_t kRegVidPins = 1;
const uint8_t kRegDimmControl = 5;
const uint8_t kRegDimmSelect = 6;
const uint8_t kStrappedVidProgram = 10;  // the program register on boards strapped for it

const uint8_t kVidMask = 0x1F;
const uint8_t kVidEnable = 0x20;
const uint8_t kVidPinsPulledHigh = 0xE0;
const uint8_t kDimmSelectMask = 0x03;
const uint8_t kDimmPowerOnSelect = 3;  // 2.5 V

const uint32_t kVidTopMv = 1850;
const uint32_t kVidStepMv = 25;
const uint8_t kVidLowest = 31;
const uint32_t kDimmTopMv = 2800;
const uint32_t kDimmStepMv = 100;
}  // namespace Atxp

class AttansicVoltageChip : public SmbusSlave {
public:
    // processorMv: the voltage the processor's VID pins ask for (rounded down to a VID step);
    // vidProgram: the register that programs the VID (0, or 10 where the board straps it);
    // monitor: the chip whose core input the core regulator feeds (0: none).
    AttansicVoltageChip(uint32_t processorMv, uint8_t vidProgram, HwMonitorChip* monitor);

    bool WriteByteData(uint8_t command, uint8_t value) override;
    bool ReadByteData(uint8_t command, uint8_t& value) override;
    bool WriteBlock(uint8_t command, const uint8_t* data, uint8_t count) override;
    bool ReadBlock(uint8_t command, uint8_t* data, uint8_t& count) override;
    void PowerOn() override;
    void Show(Text& out) const override;

    virtual const char* Model() const = 0;

    // The outputs as the regulators make them, in mV.
    uint32_t CoreMv() const;
    uint32_t DimmMv() const;
    uint32_t ProcessorMv() const { return VidMv(processorVid_); }

    // A register as a read shows it (0 beyond the file).
    uint8_t Register(uint8_t index) const;
    uint8_t VidProgramRegister() const { return vidProgram_; }

    static uint32_t VidMv(uint8_t vid) { return Atxp::kVidTopMv - Atxp::kVidStepMv * vid; }

protected:
    // Where the model keeps its 2-bit DIMM select in register 6.
    virtual uint8_t DimmSelectShift() const = 0;

private:
    // The monitor hears of a new core output.
    void Follow();

    uint8_t regs_[Atxp::kRegisterCount];
    uint8_t processorVid_;
    uint8_t vidProgram_;
    HwMonitorChip* monitor_;
    uint32_t followedCoreMv_;
};

}  // namespace board
