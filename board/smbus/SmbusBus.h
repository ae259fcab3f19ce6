#pragma once
// The SMBus wire between the south bridge's host controller and the chips on it: slaves hang on
// it by their 8-bit write address, the host controller runs transactions over it, and a
// transaction to an address nobody answers is not acknowledged.
//
// Every transaction goes through here, is logged (time, address, direction, protocol, command,
// bytes) and passes the injected faults: a slave made absent, a slave that refuses writes, a
// slave whose block read reports a forced byte count, a slave that misses one chosen read, and,
// for the controller, a stuck busy line and completions that show only after a number of status
// reads.
#include <stdint.h>
#include "board/Device.h"

namespace board {

enum SmbusProtocol : uint8_t {
    SmbusByteData = 1,
    SmbusBlock = 2,
};

struct SmbusTransaction {
    static const uint32_t kMaxBytes = 32;  // bytes kept per entry; count holds the whole count
    uint32_t time;                         // the machine's millisecond clock
    uint8_t address;                       // 8-bit write address (direction bit clear)
    bool read;
    uint8_t protocol;  // SmbusProtocol
    uint8_t command;
    bool acknowledged;  // false: nobody answered, the host saw device error
    uint8_t count;      // bytes moved (block: the count on the wire)
    uint8_t bytes[kMaxBytes];
};

class SmbusBus {
public:
    static const uint32_t kCapacity = 16;  // slave addresses (with their faults)
    static const uint32_t kLogCapacity = 256;
    static const uint32_t kMaxBlock = 255;  // a block count is one byte on the wire

    SmbusBus();

    // The time stamp of the log (the machine's clock); without one every entry has time 0.
    void SetClock(uint32_t (*clock)(void* context), void* context);

    // The bus does not own its slaves (the machine does). Bit 0 of an address is ignored.
    // False when the address is taken or the bus full.
    bool Attach(uint8_t address, SmbusSlave* slave);
    void Detach(uint8_t address);
    void DetachAll();                          // the faults stay
    SmbusSlave* Slave(uint8_t address) const;  // 0 when nothing is attached there

    // Transactions, as a host controller runs them. False: no acknowledge.
    bool WriteByteData(uint8_t address, uint8_t command, uint8_t value);
    bool ReadByteData(uint8_t address, uint8_t command, uint8_t& value);
    bool WriteBlock(uint8_t address, uint8_t command, const uint8_t* data, uint8_t count);
    // data holds kMaxBlock bytes; count receives the slave's byte count.
    bool ReadBlock(uint8_t address, uint8_t command, uint8_t* data, uint8_t& count);
    // Whether the address phase of a transaction would be acknowledged.
    bool Acknowledges(uint8_t address, bool read) const;

    // Faults on a slave address (kept while the slave is detached and re-attached).
    void SetAbsent(uint8_t address, bool absent);
    void SetRefusesWrites(uint8_t address, bool refuses);
    void SetForcedBlockCount(uint8_t address, uint8_t count);  // 0: the slave's own count
    // The nth read (byte data or block) at this command from now is not acknowledged, and the
    // fault is spent; the reads before it and after it are answered. nth 0: no such fault.
    void SetMissedRead(uint8_t address, uint8_t command, uint32_t nth);
    // Faults on the host controller.
    void SetStuckBusy(bool stuck) { stuckBusy_ = stuck; }
    bool StuckBusy() const { return stuckBusy_; }
    void SetStatusReadsBeforeDone(uint32_t reads) { readsBeforeDone_ = reads; }
    uint32_t StatusReadsBeforeDone() const { return readsBeforeDone_; }
    void ClearFaults();

    // The log: the oldest entries are dropped once it is full.
    uint32_t LogCount() const { return logCount_; }
    const SmbusTransaction& LogEntry(uint32_t index) const;  // 0 = oldest kept
    void ClearLog();

private:
    struct Slot {
        uint8_t address;
        SmbusSlave* slave;
        bool absent;
        bool refusesWrites;
        uint8_t forcedBlockCount;
        uint8_t missedCommand;
        uint32_t readsToMiss;  // counts down the reads at missedCommand; 0: none is missed
    };
    Slot* Find(uint8_t address) const;
    Slot* FindOrAdd(uint8_t address);
    SmbusSlave* Responder(uint8_t address, bool read) const;
    // The slave that answers a read at this command: none for the read it is set to miss.
    SmbusSlave* ReadResponder(uint8_t address, uint8_t command);
    void Log(uint8_t address, bool read, uint8_t protocol, uint8_t command, bool acknowledged,
             const uint8_t* bytes, uint8_t count);

    Slot slots_[kCapacity];
    uint32_t slotCount_;
    bool stuckBusy_;
    uint32_t readsBeforeDone_;
    uint32_t (*clock_)(void*);
    void* clockContext_;
    SmbusTransaction log_[kLogCapacity];
    uint32_t logFirst_;
    uint32_t logCount_;
};

}  // namespace board
