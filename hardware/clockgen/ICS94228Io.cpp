#include "hardware/clockgen/ICS94228Io.h"

#include <windows.h>

#include "hardware/access/Rounding.h"

namespace {
const int32_t kWatchdog = 4;
const int32_t kIdentity6 = 6, kIdentity7 = 7;
const int32_t kPllMN0 = 9;  // bits 6:0 M, bit 7 N bit 0
const int32_t kPllN = 10;   // N bits 8:1

const uint32_t kIdentityByte6 = 0x11;
const uint32_t kIdentityByte7 = 0x0C;
const uint32_t kMMask = 0x7F;
const uint32_t kN0 = 0x80;
const uint32_t kLoadTimeout = 0x7F;
const uint32_t kArm = 0xFF;
const uint32_t kDisarm = 0x44;
const DWORD kWatchdogSettleMs = 10;

const uint32_t kIdentityTransfer = 8;  // bytes 0..7
const uint32_t kPllTransfer = 11;      // bytes 0..10
const uint32_t kWriteBack = 12;        // bytes 0..11
const uint32_t kWatchdogTransfer = 5;  // bytes 0..4

const int kCpuDivider = 2;

// The dividers by the band of the present clock (MHz); 130 to 131 falls to the last choice.
const IcsClockGenIo::ClockBand kAgpBands[] = {
    {66.6, 130.0, 3}, {131.0, 160.0, 4}, {160.0, 200.0, 5}, {200.0, 1e300, 6}};
const IcsClockGenIo::ClockBand kPciBands[] = {
    {66.6, 130.0, 6}, {131.0, 160.0, 8}, {160.0, 200.0, 10}, {200.0, 1e300, 12}};
const IcsClockGenIo::BandDividers kAgpDividers = {66.6, 1, kAgpBands, 4, 6};
const IcsClockGenIo::BandDividers kPciDividers = {66.6, 4, kPciBands, 4, 12};

}  // namespace

ICS94228Io::ICS94228Io() {
    Name = "ICS94228";
    Description = "ICS Programmable System Clock Chip for AMD-K7";
}

int ICS94228Io::GetCpuDivider() { return kCpuDivider; }

int ICS94228Io::GetAgpDivider() { return DividerOfBand(GetCpuClock(), kAgpDividers); }

int ICS94228Io::GetPciDivider() { return DividerOfBand(GetCpuClock(), kPciDividers); }

int ICS94228Io::GetM() {
    Block bytes = {};
    ReadBytes(bytes, 0, kPllTransfer);
    return static_cast<int>(bytes[kPllMN0] & kMMask);
}

int ICS94228Io::GetN() {
    Block bytes = {};
    ReadBytes(bytes, 0, kPllTransfer);
    return static_cast<int>(bytes[kPllN] * 2 + ((bytes[kPllMN0] & kN0) ? 1 : 0));
}

bool ICS94228Io::Detect() {
    if (!Host) return false;
    Block bytes = {};
    ReadBytes(bytes, 0, kIdentityTransfer);
    if (bytes[kIdentity6] != kIdentityByte6 && bytes[kIdentity7] != kIdentityByte7) return false;
    return OnPlatform(true, HostRange::Via);
}

void ICS94228Io::WatchdogCommand(uint32_t command) {
    Block bytes = {};
    SMBusHold hold;
    uint32_t got = ReadHeld(bytes, 0, kWatchdogTransfer);
    if (got >= kWatchdogTransfer) {
        bytes[kWatchdog] = command;
        WriteHeld(bytes, 0, kWatchdogTransfer);
    }
    Sleep(kWatchdogSettleMs);
}

// The chip keeps a time-out of its own: the seconds asked for do not reach it.
void ICS94228Io::SetWatchdogTimer(unsigned) { WatchdogCommand(kLoadTimeout); }

void ICS94228Io::EnableWatchdog(bool on) { WatchdogCommand(on ? kArm : kDisarm); }

// The nominal clock of the band the present clock lies in. The bands leave no gap and the lowest
// takes every clock below it: a board stepped down from 100 MHz keeps its default of 100.
double ICS94228Io::GetDefaultCpuClock() {
    double x = GetCpuClock();
    double mhz = x < 131.0 ? 100.0 : x < 164.0 ? 133.0 : x <= 197.0 ? 166.0 : 200.0;
    return RoundToTenth(mhz);
}

void ICS94228Io::SetCpuClock(double mhz) { WriteN(FreqToN(mhz)); }

int ICS94228Io::FreqToN(double mhz) {
    ReadCheck reads;
    int divider = GetCpuDivider();
    int m = GetM();
    if (!reads.AllSucceeded()) return kNoN;
    double c = Feedback(m, divider, mhz);
    if (c > MaxN) c = MaxN;
    if (c < 0) c = 0;
    return static_cast<int>(RoundToTenth(c));
}

void ICS94228Io::WriteN(int n) {
    if (n == kNoN) return;
    uint32_t value = static_cast<uint32_t>(n);
    ModifyBytes(0, kWriteBack, [value](Block& bytes) {
        bytes[kPllMN0] = (bytes[kPllMN0] & kMMask) | ((value & 1) ? kN0 : 0);
        bytes[kPllN] = (value >> 1) & 0xFF;
    });
}
