/*
 * Register model of the Attansic voltage controllers. Byte-data writes land in a 16-byte file. The
 * VID program register and the model's DIMM select field then become the core and DIMM voltages.
 * After every write and every power-on, Follow passes the core output to the hardware monitor.
 * Register 1 is never stored; reads build it from the processor's VID and the pulled-high bits.
 */
#include "board/voltage/AttansicVoltageChip.h"

#include "board/Text.h"
#include "board/monitor/HwMonitorChip.h"

namespace board {

namespace {

const uint32_t kNoOutput = 0;  // before the first power-on

uint8_t VidOf(uint32_t mv) {
    if (mv >= Atxp::kVidTopMv) return 0;
    // Rounding the step count up rounds the voltage down to a VID step. Example: 1610 mV gives
    // (240 + 24) / 25 = 10, that is, VID 10 = 1600 mV. Anything below 1075 mV clamps to VID 31.
    uint32_t steps = (Atxp::kVidTopMv - mv + Atxp::kVidStepMv - 1) / Atxp::kVidStepMv;
    return steps > Atxp::kVidLowest ? Atxp::kVidLowest : uint8_t(steps);
}

}  // namespace

AttansicVoltageChip::AttansicVoltageChip(uint32_t processorMv, uint8_t vidProgram,
                                         HwMonitorChip* monitor)
    : processorVid_(VidOf(processorMv)),
      vidProgram_(vidProgram < Atxp::kRegisterCount ? vidProgram : Atxp::kRegVidProgram),
      monitor_(monitor),
      followedCoreMv_(kNoOutput) {
    FillBytes(regs_, 0, sizeof regs_);
}

void AttansicVoltageChip::PowerOn() {
    FillBytes(regs_, 0, sizeof regs_);
    // Example: ATXP3 (shift 1) gets 0x06 and ATXP1 (shift 0) gets 0x03; both select 2.5 V.
    regs_[Atxp::kRegDimmSelect] = uint8_t(Atxp::kDimmPowerOnSelect << DimmSelectShift());
    // No VID gives 0 mV (the lowest is 1075 mV), so clearing the record makes the next Follow
    // always report.
    followedCoreMv_ = kNoOutput;
    Follow();
}

bool AttansicVoltageChip::WriteByteData(uint8_t command, uint8_t value) {
    if (command >= Atxp::kRegisterCount) return false;
    // Writes to the VID pin register are acknowledged but dropped.
    if (command != Atxp::kRegVidPins) regs_[command] = value;
    Follow();
    return true;
}

// Only a change of the core output moves the monitor's input, so a sensor set by hand stays
// until the output changes.
void AttansicVoltageChip::Follow() {
    uint32_t mv = CoreMv();
    if (mv == followedCoreMv_) return;
    followedCoreMv_ = mv;
    if (monitor_) monitor_->SetInput(InputVCoreA, int32_t(mv));
}

bool AttansicVoltageChip::ReadByteData(uint8_t command, uint8_t& value) {
    if (command >= Atxp::kRegisterCount) return false;
    value = Register(command);
    return true;
}

uint8_t AttansicVoltageChip::Register(uint8_t index) const {
    if (index >= Atxp::kRegisterCount) return 0;
    if (index == Atxp::kRegVidPins) return uint8_t(Atxp::kVidPinsPulledHigh | processorVid_);
    return regs_[index];
}

// Block transfers are never acknowledged, in either direction.
bool AttansicVoltageChip::WriteBlock(uint8_t, const uint8_t*, uint8_t) { return false; }

bool AttansicVoltageChip::ReadBlock(uint8_t, uint8_t*, uint8_t&) { return false; }

uint32_t AttansicVoltageChip::CoreMv() const {
    uint8_t program = regs_[vidProgram_];
    // With bit 5 clear the processor's own VID drives the core. Example: a program byte of 0x2A
    // has bit 5 set and VID 10, giving 1600 mV.
    if (!(program & Atxp::kVidEnable)) return VidMv(processorVid_);
    return VidMv(program & Atxp::kVidMask);
}

uint32_t AttansicVoltageChip::DimmMv() const {
    uint8_t select = (regs_[Atxp::kRegDimmSelect] >> DimmSelectShift()) & Atxp::kDimmSelectMask;
    // Example: select 3 gives 2800 − 300 = 2500 mV.
    return Atxp::kDimmTopMv - Atxp::kDimmStepMv * select;
}

void AttansicVoltageChip::Show(Text& out) const {
    out.Line("voltage", Model());
    out.LineDecimal("voltage.core_mv", CoreMv());
    out.LineDecimal("voltage.dimm_mv", DimmMv());
    out.LineDecimal("voltage.processor_mv", ProcessorMv());
    out.LineDecimal("voltage.vid_register", vidProgram_);
    out.Add("voltage.regs=");
    for (uint8_t i = 0; i < Atxp::kRegisterCount; ++i) {
        if (i) out.Add(' ');
        out.Hex(Register(i), 2);
    }
    out.Add('\n');
}

}  // namespace board
