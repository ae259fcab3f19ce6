/*
 * Base plumbing for the clock-chip drivers. It owns the SMBus host and keeps a per-thread count of
 * failed reads, which ReadCheck snapshots and compares. It also answers the platform tests that
 * Detect implementations use and derives AGP and PCI clocks from the leaf's dividers.
 */
#include "hardware/clockgen/I2cClockGenIo.h"

#include "hardware/access/IOInterface.h"
#include "hardware/manager/MSupport.h"
#include "hardware/hub/PciMchIo.h"
#include "hardware/access/Rounding.h"
#include "hardware/smbus/SMBusHosts.h"

namespace {
thread_local uint32_t failedReads = 0;
}  // namespace

const int32_t IcsDividerTable[16] = {2, 3, 5, 7, 4, 6, 10, 14, 8, 12, 20, 28, 16, 24, 40, 56};
const int32_t IcsPciDividerTable[16] = {4, 3, 5, 9, 8, 6, 10, 18, 16, 12, 20, 36, 32, 24, 40, 72};

I2cClockGenIo::I2cClockGenIo() : Host(NewSMBusHost(SMBusOwner::ClockGen)) {}

I2cClockGenIo::~I2cClockGenIo() { delete Host; }

// mhz is written even when a read failed; only the answer tells the caller whether to trust it.
bool I2cClockGenIo::ReadDefaultCpuClock(double& mhz) {
    ReadCheck reads;
    mhz = GetDefaultCpuClock();
    return reads.AllSucceeded();
}

bool I2cClockGenIo::ReadCpuClock(double& mhz) {
    ReadCheck reads;
    mhz = GetCpuClock();
    return reads.AllSucceeded() && mhz > 0;
}

I2cClockGenIo::ReadCheck::ReadCheck() : failedBefore_(failedReads) {}

bool I2cClockGenIo::ReadCheck::AllSucceeded() const { return failedReads == failedBefore_; }

void I2cClockGenIo::NoteFailedRead() { ++failedReads; }

bool I2cClockGenIo::HostKindIn(HostRange range) {
    struct Span {
        int16_t first, last;
    };
    // Indexed in HostRange's order, Intel, Via, Sis, with both ends inclusive, so 299 is Intel and
    // 300 is Via.
    static const Span kSpans[] = {{100, 299}, {300, 499}, {500, 699}};
    const Span& span = kSpans[static_cast<int>(range)];
    return SMBusHostKind >= span.first && SMBusHostKind <= span.last;
}

bool I2cClockGenIo::HubPresent() { return Support.Mch != nullptr; }

bool I2cClockGenIo::HubIsAthlon(bool athlonPlatform) {
    // False when no hub is present, whichever flag is asked for.
    return Support.Mch && Support.Mch->IsAthlonChipset() == athlonPlatform;
}

bool I2cClockGenIo::BoardIs(const char* model) { return Support.BoardModel == model; }

uint32_t I2cClockGenIo::ReadBytes(Block& bytes, int32_t first, uint32_t count) {
    SMBusHold hold;
    return ReadHeld(bytes, first, count);
}

void I2cClockGenIo::WriteBytes(const Block& bytes, int32_t first, uint32_t count) {
    SMBusHold hold;
    WriteHeld(bytes, first, count);
}

double I2cClockGenIo::AgpClockFromDividers(double cpuMhz) {
    return ClockFromDividers(cpuMhz, GetAgpDivider());
}

double I2cClockGenIo::PciClockFromDividers(double cpuMhz) {
    return ClockFromDividers(cpuMhz, GetPciDivider());
}

// The divider is tested before GetCpuDivider is called, so a divider of 0 causes no read. Example:
// CPU divider 2, 133.3 MHz and AGP divider 3 give 88.87, so 88.9.
double I2cClockGenIo::ClockFromDividers(double cpuMhz, int divider) {
    if (divider == 0) return 0.0;
    double clock = GetCpuDivider() * cpuMhz / divider;
    return RoundToTenth(clock);
}
