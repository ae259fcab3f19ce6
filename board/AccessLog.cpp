/*
 * Keeps a ring of kCapacity Access records in one block from Allocate and prints it as text.
 * Record writes at total_ modulo the capacity, so once the ring is full each new entry overwrites
 * the oldest one. Count and At turn that running total back into an oldest-first view, which Write
 * walks.
 */
#include "board/AccessLog.h"
#include "board/Device.h"
#include "board/Text.h"

namespace board {

namespace {

const char* KindName(AccessKind kind) {
    switch (kind) {
    case AccessPortIn: return "in";
    case AccessPortOut: return "out";
    case AccessConfigRead: return "cfg";
    case AccessMemoryRead: return "mem";
    case AccessRequest: return "req";
    case AccessRejected: return "rej";
    }
    return "?";
}

// Hex digits of the address column, by kind.
unsigned AddressDigits(AccessKind kind) {
    switch (kind) {
    case AccessPortIn:
    case AccessPortOut: return 4;
    case AccessConfigRead:
    case AccessRequest:
    case AccessRejected: return 6;
    case AccessMemoryRead: return 8;
    }
    return 8;
}

}  // namespace

AccessLog::AccessLog()
    : entries_(static_cast<Access*>(Allocate(kCapacity * sizeof(Access)))), total_(0) {}

AccessLog::~AccessLog() { Release(entries_); }

void AccessLog::Record(AccessKind kind, uint8_t width, uint32_t address, uint32_t value,
                       uint32_t time) {
    if (!entries_) return;
    // The slot is picked before the increment: with kCapacity 8192, the 8193rd record (total_
    // 8192) lands in slot 0 and replaces the first.
    Access& entry = entries_[total_ % kCapacity];
    ++total_;
    entry.sequence = total_;
    entry.time = time;
    entry.address = address;
    entry.value = value;
    entry.kind = kind;
    entry.width = width;
}

uint32_t AccessLog::Count() const { return total_ < kCapacity ? total_ : kCapacity; }

const Access& AccessLog::At(uint32_t index) const {
    // Until the ring wraps, slot 0 is the oldest; after that, the oldest is the slot the next
    // Record will overwrite, e.g. total_ 8195 gives oldest slot 3.
    uint32_t oldest = total_ < kCapacity ? 0 : total_ % kCapacity;
    return entries_[(oldest + index) % kCapacity];
}

// Only the counter resets; old slots stay until overwritten, and sequence numbers restart at 1.
void AccessLog::Clear() { total_ = 0; }

void AccessLog::Write(Text& out) const {
    for (uint32_t i = 0; i < Count(); ++i) {
        const Access& a = At(i);
        out.Decimal(a.sequence).Add(' ').Decimal(a.time).Add(' ').Add(KindName(a.kind));
        // A width of 2 prints as "in16"; memory reads and requests carry width 0, so they get no
        // suffix and their value prints as 8 hex digits.
        if (a.width) out.Decimal(8u * a.width);
        out.Add(' ').Hex(a.address, AddressDigits(a.kind)).Add(' ');
        out.Hex(a.value, a.width ? 2u * a.width : 8u).Add('\n');
    }
}

}  // namespace board
