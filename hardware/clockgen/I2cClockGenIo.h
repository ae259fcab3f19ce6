#pragma once
// The mainboard's clock generator, an SMBus slave at 0xD2: its PLL makes the CPU (front-side
// bus) clock, from which it derives the AGP and PCI clocks, and it carries a watchdog that resets
// the machine when it runs out. One leaf class per chip model.
//
// Every operation that talks to the chip holds the SMBus semaphore (SMBusHold) from before its
// first transfer to after its last, and a read-modify-write happens inside one hold. Holds do
// not nest: an operation that needs other operations' results (a clock from dividers and PLL
// fields) calls them outside its own hold, and each takes the semaphore by itself.
//
// A read that fails or comes back short leaves zeros where the chip's bytes should be, and the
// getters answer what those zeros give. Whatever a clock change or the start-up derives from the
// chip (M, a divider, the strapped band, the default) is therefore taken only from reads that all
// succeeded in full: ReadCheck tells.
// Board model: board::IcsClockChip (board/clockgen), put on the bus by ClockChips.
#include <stdint.h>

#include "classlib/AnsiString.h"
#include "hardware/smbus/I2CIo.h"
#include "hardware/smbus/SMBusHold.h"

// The ICS chips' divider fields, 4 bits each: CPU and AGP dividers (and the 952001's memory
// divider) through IcsDividerTable, the PCI divider through IcsPciDividerTable. Neither holds 0.
extern const int32_t IcsDividerTable[16];
extern const int32_t IcsPciDividerTable[16];

class I2cClockGenIo {
public:
    // Chooses the host by SMBusHostKind; Host stays null when no host was found or the family
    // has none for that kind (the nForce2).
    I2cClockGenIo();
    // Deletes the host. The owner deletes a leaf through this base.
    virtual ~I2cClockGenIo();
    I2cClockGenIo(const I2cClockGenIo&) = delete;
    I2cClockGenIo& operator=(const I2cClockGenIo&) = delete;

    virtual int GetCpuDivider() = 0;
    virtual int GetAgpDivider() = 0;
    virtual int GetPciDivider() = 0;
    virtual int GetM() = 0;
    virtual int GetN() = 0;
    // The chip is present and suits this board. An answer of false has written nothing.
    virtual bool Detect() = 0;
    virtual void SetWatchdogTimer(unsigned seconds) = 0;
    virtual void EnableWatchdog(bool on) = 0;
    virtual double GetDefaultCpuClock() = 0;
    virtual void SetCpuClock(double mhz) = 0;
    virtual double GetCpuClock() = 0;  // MHz, to one decimal
    virtual double GetAgpClock(double cpuMhz) = 0;
    virtual double GetPciClock(double cpuMhz) = 0;
    virtual double GetDefaultMemClock() = 0;  // 0.0 where the chip knows none
    // The highest CPU clock a clock change can program, as the chip is set up now, to one
    // decimal; 0.0 when a read it needs failed.
    virtual double GetHighestCpuClock() = 0;

    // The default clock, and whether every read it took succeeded in full.
    bool ReadDefaultCpuClock(double& mhz);
    // The clock the chip makes now, and whether it is one: every read it took succeeded in full
    // and it came out above 0.
    bool ReadCpuClock(double& mhz);

    AnsiString GetName() const { return Name; }
    AnsiString GetDescription() const { return Description; }

    // A block buffer: one chip byte per element, indexed by byte (command) number.
    static const uint32_t kBlockEntries = I2CIo::kBlockEntries;
    typedef uint32_t Block[kBlockEntries];

protected:
    // The platform a leaf's Detect tests, by the range of SMBusHostKind.
    enum class HostRange { Intel, Via, Sis };

    static bool HostKindIn(HostRange range);
    // A hub is present and its Athlon flag equals athlonPlatform.
    static bool HubIsAthlon(bool athlonPlatform);
    static bool HubPresent();
    // The board model is exactly this text.
    static bool BoardIs(const char* model);
    // The usual tests after the identity: a hub of that platform and a host in that range.
    static bool OnPlatform(bool athlonPlatform, HostRange range) {
        return HubIsAthlon(athlonPlatform) && HostKindIn(range);
    }

    // Whether every chip read this thread made since the check was made succeeded in full. The
    // count is the thread's own, so that another thread's failed read (the watchdog thread's)
    // spoils no value composed here.
    class ReadCheck {
    public:
        ReadCheck();
        bool AllSucceeded() const;

    private:
        uint32_t failedBefore_;
    };
    static void NoteFailedRead();

    // One hold each. ReadBytes fills bytes[first ..] and answers how many came (count 0: as many
    // as the chip reports).
    uint32_t ReadBytes(Block& bytes, int32_t first, uint32_t count);
    void WriteBytes(const Block& bytes, int32_t first, uint32_t count);
    // Inside a hold the leaf already has. A read that failed or came back short is noted.
    uint32_t ReadHeld(Block& bytes, int32_t first, uint32_t count) {
        uint32_t got = Host->ReadBlock(bytes, first, count);
        if (got == 0 || got < count) NoteFailedRead();
        return got;
    }
    bool ReadByteHeld(uint32_t& value, int32_t command) {
        if (Host->ReadByte(value, command)) return true;
        NoteFailedRead();
        return false;
    }
    void WriteHeld(const Block& bytes, int32_t first, uint32_t count) {
        Host->WriteBlock(reinterpret_cast<const int32_t*>(bytes), first, count);
    }

    // Read-modify-write of chip bytes in one hold: reads count bytes from first (0: as many as
    // the chip reports), lets change(Block&) edit them and writes the same bytes back. A read that
    // failed or came back short writes nothing (a zero-filled buffer would clear the chip's
    // registers); the answer says whether the write happened.
    template <class Change>
    bool ModifyBytes(int32_t first, uint32_t count, Change change) {
        Block bytes = {};
        SMBusHold hold;
        uint32_t got = ReadHeld(bytes, first, count);
        if (got == 0 || got < count) return false;
        change(bytes);
        WriteHeld(bytes, first, count == 0 ? got : count);
        return true;
    }
    // The same for one byte through byte-data transfers at the given command code.
    template <class Change>
    bool ModifyByte(int32_t command, Change change) {
        SMBusHold hold;
        uint32_t value;
        if (!Host->ReadByte(value, command)) return false;
        Host->WriteByte(change(value), command);
        return true;
    }

    // The usual AGP and PCI clocks: CPU divider × cpu / AGP (PCI) divider, to one decimal; 0.0
    // without asking the CPU divider when that divider is 0.
    double AgpClockFromDividers(double cpuMhz);
    double PciClockFromDividers(double cpuMhz);

    AnsiString Name;
    AnsiString Description;
    I2CIo* Host;

private:
    double ClockFromDividers(double cpuMhz, int divider);
};
