/*
 * Routes each host-controller transaction to the slave in the slot for its address, applying that
 * slot's faults. Every transaction, acknowledged or not, is recorded in a ring-buffer log. Slots
 * are created by Attach or by any fault setter and are never removed, so detaching keeps a slot's
 * faults and its place among the 16.
 */
#include "board/smbus/SmbusBus.h"

namespace board {

SmbusBus::SmbusBus()
    : slotCount_(0),
      stuckBusy_(false),
      readsBeforeDone_(0),
      clock_(0),
      clockContext_(0),
      logFirst_(0),
      logCount_(0) {}

void SmbusBus::SetClock(uint32_t (*clock)(void*), void* context) {
    clock_ = clock;
    clockContext_ = context;
}

SmbusBus::Slot* SmbusBus::Find(uint8_t address) const {
    // Bit 0 is dropped, so 0xA1 and 0xA0 find the same slot.
    address &= 0xFE;
    for (uint32_t i = 0; i < slotCount_; ++i)
        if (slots_[i].address == address) return const_cast<Slot*>(&slots_[i]);
    return 0;
}

SmbusBus::Slot* SmbusBus::FindOrAdd(uint8_t address) {
    Slot* slot = Find(address);
    // Once all 16 slots exist, a new address gets null, so Attach fails and fault setters do
    // nothing.
    if (slot || slotCount_ == kCapacity) return slot;
    slot = &slots_[slotCount_++];
    slot->address = address & 0xFE;
    slot->slave = 0;
    slot->absent = false;
    slot->refusesWrites = false;
    slot->forcedBlockCount = 0;
    slot->missedCommand = 0;
    slot->readsToMiss = 0;
    return slot;
}

bool SmbusBus::Attach(uint8_t address, SmbusSlave* slave) {
    if (!slave) return false;
    Slot* slot = FindOrAdd(address);
    // An address that already has a slave refuses a second one.
    if (!slot || slot->slave) return false;
    slot->slave = slave;
    return true;
}

void SmbusBus::Detach(uint8_t address) {
    if (Slot* slot = Find(address)) slot->slave = 0;
}

void SmbusBus::DetachAll() {
    for (uint32_t i = 0; i < slotCount_; ++i) slots_[i].slave = 0;
}

SmbusSlave* SmbusBus::Slave(uint8_t address) const {
    Slot* slot = Find(address);
    return slot ? slot->slave : 0;
}

SmbusSlave* SmbusBus::Responder(uint8_t address, bool read) const {
    Slot* slot = Find(address);
    if (!slot || !slot->slave || slot->absent || (!read && slot->refusesWrites)) return 0;
    return slot->slave;
}

SmbusSlave* SmbusBus::ReadResponder(uint8_t address, uint8_t command) {
    Slot* slot = Find(address);
    // Each read at missedCommand counts down, even when no slave answers it. With nth 2, the first
    // read passes and the second gets no responder; after that readsToMiss stays 0.
    if (slot && slot->readsToMiss && slot->missedCommand == command && --slot->readsToMiss == 0)
        return 0;
    return Responder(address, true);
}

bool SmbusBus::Acknowledges(uint8_t address, bool read) const {
    return Responder(address, read) != 0;
}

bool SmbusBus::WriteByteData(uint8_t address, uint8_t command, uint8_t value) {
    SmbusSlave* slave = Responder(address, false);
    bool acknowledged = slave && slave->WriteByteData(command, value);
    Log(address, false, SmbusByteData, command, acknowledged, &value, 1);
    return acknowledged;
}

bool SmbusBus::ReadByteData(uint8_t address, uint8_t command, uint8_t& value) {
    SmbusSlave* slave = ReadResponder(address, command);
    uint8_t byte = 0xFF;  // a released bus reads high
    bool acknowledged = slave && slave->ReadByteData(command, byte);
    // An unacknowledged read logs no bytes, and value keeps its old content.
    Log(address, true, SmbusByteData, command, acknowledged, &byte, acknowledged ? 1 : 0);
    if (acknowledged) value = byte;
    return acknowledged;
}

bool SmbusBus::WriteBlock(uint8_t address, uint8_t command, const uint8_t* data, uint8_t count) {
    SmbusSlave* slave = Responder(address, false);
    bool acknowledged = slave && slave->WriteBlock(command, data, count);
    Log(address, false, SmbusBlock, command, acknowledged, data, count);
    return acknowledged;
}

bool SmbusBus::ReadBlock(uint8_t address, uint8_t command, uint8_t* data, uint8_t& count) {
    // Prefilling with 0xFF makes any byte the slave never wrote read as a released bus.
    for (uint32_t i = 0; i < kMaxBlock; ++i) data[i] = 0xFF;
    SmbusSlave* slave = ReadResponder(address, command);
    uint8_t sent = 0;
    bool acknowledged = slave && slave->ReadBlock(command, data, sent);
    if (acknowledged) {
        Slot* slot = Find(address);
        // A slave that sent 4 bytes with a forced count of 8 leaves bytes 4 to 7 as 0xFF. The slot
        // is found here because the slave came from it.
        if (slot->forcedBlockCount)
            sent = slot->forcedBlockCount;  // bytes past the slave's own read as a released bus
        count = sent;
    }
    Log(address, true, SmbusBlock, command, acknowledged, data, acknowledged ? sent : 0);
    return acknowledged;
}

void SmbusBus::SetAbsent(uint8_t address, bool absent) {
    if (Slot* slot = FindOrAdd(address)) slot->absent = absent;
}

void SmbusBus::SetRefusesWrites(uint8_t address, bool refuses) {
    if (Slot* slot = FindOrAdd(address)) slot->refusesWrites = refuses;
}

void SmbusBus::SetForcedBlockCount(uint8_t address, uint8_t count) {
    if (Slot* slot = FindOrAdd(address)) slot->forcedBlockCount = count;
}

void SmbusBus::SetMissedRead(uint8_t address, uint8_t command, uint32_t nth) {
    if (Slot* slot = FindOrAdd(address)) {
        slot->missedCommand = command;
        slot->readsToMiss = nth;
    }
}

// Attached slaves and the missed command stay; setting readsToMiss to 0 is what disables the
// missed read.
void SmbusBus::ClearFaults() {
    for (uint32_t i = 0; i < slotCount_; ++i) {
        slots_[i].absent = false;
        slots_[i].refusesWrites = false;
        slots_[i].forcedBlockCount = 0;
        slots_[i].readsToMiss = 0;
    }
    stuckBusy_ = false;
    readsBeforeDone_ = 0;
}

const SmbusTransaction& SmbusBus::LogEntry(uint32_t index) const {
    return log_[(logFirst_ + index) % kLogCapacity];
}

// Entries are not erased, only forgotten by resetting the window.
void SmbusBus::ClearLog() {
    logFirst_ = 0;
    logCount_ = 0;
}

void SmbusBus::Log(uint8_t address, bool read, uint8_t protocol, uint8_t command, bool acknowledged,
                   const uint8_t* bytes, uint8_t count) {
    SmbusTransaction* entry;
    // When the log is full, the oldest entry is overwritten and the window start moves on: at 256
    // entries with logFirst_ 0, the new entry goes to slot 0 and logFirst_ becomes 1.
    if (logCount_ == kLogCapacity) {
        entry = &log_[logFirst_];
        logFirst_ = (logFirst_ + 1) % kLogCapacity;
    } else {
        entry = &log_[(logFirst_ + logCount_) % kLogCapacity];
        ++logCount_;
    }
    entry->time = clock_ ? clock_(clockContext_) : 0;
    entry->address = address & 0xFE;
    entry->read = read;
    entry->protocol = protocol;
    entry->command = command;
    entry->acknowledged = acknowledged;
    entry->count = count;
    // Only the first 32 bytes are kept and the rest are zero, while count records the whole count
    // of up to 255.
    for (uint32_t i = 0; i < SmbusTransaction::kMaxBytes; ++i)
        entry->bytes[i] = i < count ? bytes[i] : 0;
}

}  // namespace board
