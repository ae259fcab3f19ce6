/*
 * Holds up to kCapacity armed faults in a fixed slot array, each keyed by kind and argument, and
 * maps kinds to and from the names in kFaultNames. Inject fills a slot, Take uses up a strike at
 * the point where a device checks, Armed looks without consuming, and Show lists the slots in use.
 */
#include "board/Faults.h"
#include "board/Text.h"

namespace board {

namespace {

struct FaultName {
    const char* name;
    FaultKind kind;
};

// The names boardctl and the tests use; one row per kind.
const FaultName kFaultNames[] = {
    {"reject-code", FaultRejectCode},
};

}  // namespace

FaultTable::FaultTable() { Clear(); }

bool FaultTable::Inject(FaultKind kind, uint32_t argument, uint32_t count) {
    // FaultNone marks a free slot, so it cannot be armed.
    if (kind == FaultNone) return false;
    for (Slot& slot : slots_) {
        // The first slot that is free or already holds this kind and argument is set; re-arming
        // replaces the strike count rather than adding to it.
        if (slot.kind == FaultNone || (slot.kind == kind && slot.argument == argument)) {
            slot.kind = kind;
            slot.argument = argument;
            slot.remaining = count;
            return true;
        }
    }
    // Every slot holds some other fault, so nothing is armed.
    return false;
}

bool FaultTable::Inject(const char* name, uint32_t argument, uint32_t count) {
    return Inject(KindNamed(name), argument, count);
}

bool FaultTable::Take(FaultKind kind, uint32_t argument) {
    for (Slot& slot : slots_) {
        if (slot.kind != kind || slot.argument != argument) continue;
        // A last strike frees the slot; remaining 0 means until cleared, so that slot is neither
        // decremented nor freed.
        if (slot.remaining == 1) slot.kind = FaultNone;
        else if (slot.remaining > 1) --slot.remaining;
        return true;
    }
    return false;
}

bool FaultTable::Armed(FaultKind kind, uint32_t argument) const {
    for (const Slot& slot : slots_)
        if (slot.kind == kind && slot.argument == argument) return true;
    return false;
}

void FaultTable::Clear() {
    for (Slot& slot : slots_) slot = Slot{FaultNone, 0, 0};
}

void FaultTable::Show(Text& out) const {
    uint32_t n = 0;
    for (const Slot& slot : slots_) {
        if (slot.kind == FaultNone) continue;
        out.Add("fault.").Decimal(n++).Add('=').Add(NameOf(slot.kind)).Add(" 0x");
        out.Hex(slot.argument, 8).Add(' ');
        if (slot.remaining) out.Decimal(slot.remaining);
        else out.Add("always");
        out.Add('\n');
    }
}

// Name lookup is a linear scan of kFaultNames; an unknown name gives FaultNone, which Inject
// refuses.
FaultKind FaultTable::KindNamed(const char* name) {
    for (const FaultName& entry : kFaultNames)
        if (TextEqual(entry.name, name)) return entry.kind;
    return FaultNone;
}

const char* FaultTable::NameOf(FaultKind kind) {
    for (const FaultName& entry : kFaultNames)
        if (entry.kind == kind) return entry.name;
    return "?";
}

}  // namespace board
