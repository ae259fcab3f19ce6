/*
 * Driver for the ICS952005 on a SiS board. Detect accepts the chip only on the "JPX" board, and
 * takes and releases the SMBus once. The default CPU clock comes from the strapped FS bits through
 * FreqTable. The AGP and PCI clocks divide the CPU clock by dividers chosen by the band the clock
 * lies in. ProgramN writes a new N in one SMBus hold: here it starts at byte 10 with the program
 * bit, and in the ICS952001 subclass it starts at byte 11.
 */
#include "hardware/clockgen/ICS952005Io.h"

#include "hardware/access/IOInterface.h"
#include "hardware/access/Rounding.h"

namespace {
const char kBoardModel[] = "JPX";
// FS4 sits at bit 2 of byte 4 and moves to bit 4 of the table index; FS3:0 sit at bits 7:4 and
// move to bits 3:0.
const int32_t kFs = 4;
const uint32_t kFs4 = 0x04;
const uint32_t kFsLow = 0xF0;
const uint32_t kProgramBit = 0x80;  // byte 10

const uint32_t kTimeoutPort = 0x104A;
const uint32_t kControlPort = 0x104B;
const uint32_t kArm = 0x9F;
const uint32_t kDisarm = 0x1F;

// The dividers by the band of the present clock (MHz); 130 to 131, and for AGP 164 to 165, fall
// to the last choice.
const IcsClockGenIo::ClockBand kAgpBands[] = {
    {66.6, 130.0, 3}, {131.0, 164.0, 4}, {165.0, 200.0, 5}, {200.0, 1e300, 6}};
const IcsClockGenIo::ClockBand kPciBands[] = {
    {66.6, 130.0, 3}, {131.0, 160.0, 4}, {160.0, 190.0, 5}, {190.0, 1e300, 6}};
const IcsClockGenIo::BandDividers kAgpDividers = {66.6, 6, kAgpBands, 4, 6};
const IcsClockGenIo::BandDividers kPciDividers = {66.6, 6, kPciBands, 4, 6};

// A divider of 0 gives 0.0 instead of a division; otherwise the result is times × cpu / divider,
// to one decimal.
double Divided(double times, double cpuMhz, int divider) {
    if (divider == 0) return 0.0;
    return RoundToTenth(times * cpuMhz / divider);
}
}  // namespace

const double ICS952005Io::FreqTable[32] = {
    100.2,  100.2, 100.2,  100.2,  133.6,  133.6,  133.6, 133.6, 200.05, 200.05, 200.05,
    200.05, 166.7, 166.7,  166.04, 166.7,  100.2,  100.2, 100.2, 100.2,  133.6,  133.6,
    133.6,  133.6, 200.05, 200.05, 200.05, 200.05, 166.7, 166.7, 166.04, 166.7,
};

ICS952005Io::ICS952005Io() {
    Name = "ICS952005";
    Description = "ICS Programmable Timing Control Hub for P4";
}

const char* ICS952005Io::BoardModel() const { return kBoardModel; }

int ICS952005Io::GetCpuDivider() { return DividerAt(IcsReg::kCpuDivider, 0, IcsDividerTable); }

// Example: a present clock of 140 MHz falls in the AGP band 131 to 164, which has divider 4, so
// GetAgpClock gives 2 × 140 / 4 = 70.0. At 66.6 MHz or less the divider is 6.
int ICS952005Io::GetAgpDivider() { return DividerOfBand(GetCpuClock(), kAgpDividers); }

int ICS952005Io::GetPciDivider() { return DividerOfBand(GetCpuClock(), kPciDividers); }

int ICS952005Io::GetM() { return MFrom(IcsReg::kPllM, 1); }

int ICS952005Io::GetN() { return NFromPll(); }

bool ICS952005Io::OnItsBoard() {
    if (!Host) return false;
    if (!HubIsAthlon(false)) return false;
    if (!BoardIs(BoardModel())) return false;
    return HostKindIn(HostRange::Sis);
}

// On its board the semaphore is waited for and given back at once, with no transfer.
bool ICS952005Io::Detect() {
    if (!OnItsBoard()) return false;
    SMBusHold hold;
    return true;
}

void ICS952005Io::SetWatchdogTimer(unsigned seconds) {
    IOInterface().WritePortByte(kTimeoutPort, seconds);
}

void ICS952005Io::EnableWatchdog(bool on) {
    IOInterface().WritePortByte(kControlPort, on ? kArm : kDisarm);
}

double ICS952005Io::GetDefaultCpuClock() {
    Block bytes = {};
    ReadBytes(bytes, kFs, 1);
    // Example: byte 4 = 0x34 gives (0x04 << 2) + 3 = 19, and FreqTable[19] is 100.2 MHz.
    unsigned fs = ((bytes[kFs] & kFs4) << 2) + ((bytes[kFs] & kFsLow) >> 4);
    return FreqTable[fs & 0x1F];
}

void ICS952005Io::SetCpuClock(double mhz) { WriteN(FreqToN(mhz)); }

double ICS952005Io::GetAgpClock(double cpuMhz) { return Divided(2.0, cpuMhz, GetAgpDivider()); }

double ICS952005Io::GetPciClock(double cpuMhz) { return Divided(1.0, cpuMhz, GetPciDivider()); }

void ICS952005Io::WriteN(int n) { ProgramN(n, true); }

void ICS952005Io::ProgramN(int n, bool programBit) {
    if (n == kNoN) return;
    const int32_t first = programBit ? IcsReg::kWatchdogControl : IcsReg::kPllM;
    const uint32_t count = programBit ? 3 : 2;
    uint32_t value = static_cast<uint32_t>(n);
    Block bytes = {};
    SMBusHold hold;
    uint32_t got = ReadHeld(bytes, first, count);
    if (got < count) return;  // a failed or short read is never written back
    if (programBit) bytes[IcsReg::kWatchdogControl] |= kProgramBit;
    // Bit 8 of N becomes bit 7 of byte 11 while the M bits are kept. The block is indexed by
    // register number whichever byte the transfer began at.
    bytes[IcsReg::kPllM] = (bytes[IcsReg::kPllM] & IcsReg::kMMask) | ((value & 0x100) >> 1);
    bytes[IcsReg::kPllN] = value & 0xFF;
    Block byteCount = {};
    byteCount[IcsReg::kByteCount] = count;
    WriteHeld(byteCount, IcsReg::kByteCount, 1);
    WriteHeld(bytes, first, count);
    Block again = {};
    ReadHeld(again, first, count);
}
