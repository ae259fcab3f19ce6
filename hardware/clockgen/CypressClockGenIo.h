#pragma once
// What the Cypress clock generators share. A single byte k is reached with byte-data transfers at
// command 0x80 | k (bit 7 selects the byte mode); the whole register file with a block read at
// command 0 of as many bytes as the chip reports, written back whole at command 0. Every hold of
// the SMBus semaphore ends with a 10 ms pause before the release, which the chips need between
// two transactions.
//
// The 48 MHz group (W312, CY28323, CY28325, CY28349) shares its PLL:
//   byte 9      watchdog enable
//   byte 13     N
//   byte 14     bit 7: the PLL runs on bytes 13 and 14; bits 6:0: M
//   cpu = (N + 3) x 48.00741 MHz / (M + 3)
// and a watchdog timer byte of the model's (bits 5:1 a count, bit 0 its unit: 2.5 s or 150 ms).
#include <stdint.h>

#include "hardware/clockgen/I2cClockGenIo.h"

namespace CypressReg {
const int32_t kByteMode = 0x80;  // command bit 7
const int32_t kWatchdog48 = 9;
const int32_t kPllN48 = 13;
const int32_t kPllM48 = 14;
const uint32_t kProgram48 = 0x80;  // byte 14
const uint32_t kMMask48 = 0x7F;    // byte 14
const uint32_t kWatchdogOn48 = 0x16;
const uint32_t kTimerTopBits = 0xC0;  // kept by the timer forms
const uint32_t kTimerCountBits = 0x3E;
const uint32_t kTimerLongUnit = 0x01;
}  // namespace CypressReg

class CypressClockGenIo : public I2cClockGenIo {
public:
    double GetDefaultMemClock() override { return 0.0; }

    // A band of the present CPU clock and the divider that goes with it: the band holds clocks
    // below `limit` (or up to it, when `inclusive`). The last band's limit is kNoLimit.
    struct Band {
        double limit;
        bool inclusive;
        int divider;
    };
    static constexpr double kNoLimit = 1e300;

protected:
    CypressClockGenIo();

    // What a chip asks of the hub's platform.
    enum class Hub { Athlon, NotAthlon, Any };
    // A hold of the SMBus semaphore that ends with the chips' 10 ms pause.
    class Hold {
    public:
        Hold() {}
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        SMBusHold hold_;
    };

    // Host, identity byte, hub and host kind, in that order; nothing is written.
    bool DetectChip(int32_t reg, uint32_t identity, Hub hub, HostRange range);
    // One hold, one byte; 0 when the read failed.
    uint32_t ReadChipByte(int32_t reg);
    // One hold: the byte as read, changed, written back; nothing is written when the read failed.
    template <class Change>
    void ModifyChipByte(int32_t reg, Change change) {
        Hold hold;
        uint32_t value;
        if (!Host->ReadByte(value, CypressReg::kByteMode | reg)) return;
        Host->WriteByte(change(value) & 0xFF, CypressReg::kByteMode | reg);
    }
    // One hold: the whole register file as the chip reports it, changed, written back with the
    // count the read gave. A read that failed or did not reach byte `highest` writes nothing: the
    // write-back covers every byte, and a buffer short of the chip's bytes would clear them.
    template <class Change>
    void ModifyBlock(int32_t highest, Change change) {
        Block bytes = {};
        Hold hold;
        uint32_t got = ReadHeld(bytes, 0, 0);
        if (got <= static_cast<uint32_t>(highest)) return;
        change(bytes);
        WriteHeld(bytes, 0, got);
    }
    // The divider of the band that the present clock lies in.
    int BandDivider(const Band* bands);

    // The 48 MHz group.
    int GetM48() {
        return static_cast<int>(ReadChipByte(CypressReg::kPllM48) & CypressReg::kMMask48);
    }
    int GetN48() { return static_cast<int>(ReadChipByte(CypressReg::kPllN48)); }
    double CpuClock48();
    static double Clock48(int n, int m);
    // The clock of the largest N with the coarser M.
    static double HighestClock48();
    // N for f with M = m, kept within its byte; with `extra` also byte 10 := 0x10.
    void SetCpuClock48(double mhz, int m, bool extra);
    // M for f: the finer reference divider up to 129 MHz.
    static int M48For(double mhz);
    // The default from the strapped table, or from the present clock once the PLL runs on its
    // bytes; either way as a nominal 100.0, 134.0 or 167.0. fsFirst: byte 14 read after the
    // frequency-select byte (else before it).
    double NominalDefault48(int32_t fsReg, bool fsFirst, const double* table);
    // The timer byte: 2.5 s units with bit 0 set from 5 s on, 150 ms units below; bits 7:6 kept,
    // or cleared in the long form with clearTop.
    void SetTimer48(int32_t reg, unsigned seconds, bool clearTop);
    void EnableWatchdog48(bool on, uint32_t offValue);

    static double Nominal48(double mhz);
    static uint32_t TimerForm(uint32_t byte, unsigned seconds, bool clearTop);
};
