#pragma once
// Faults a test or a demo injects into the machine. Each fault has a kind, an argument that says
// where it strikes (a control code, an SMBus address, ...) and a count of strikes (0: until
// cleared). A device asks Take() at the point where the fault would show.
#include <stdint.h>

namespace board {

class Text;

enum FaultKind : uint16_t {
    FaultNone = 0,
    FaultRejectCode,  // argument: a control code the driver then rejects
};

class FaultTable {
public:
    static constexpr uint32_t kCapacity = 16;

    FaultTable();
    bool Inject(FaultKind kind, uint32_t argument, uint32_t count);
    // By the name that boardctl uses ("reject-code", ...); false for an unknown name.
    bool Inject(const char* name, uint32_t argument, uint32_t count);
    // True when a fault of this kind is armed for the argument; uses up one strike.
    bool Take(FaultKind kind, uint32_t argument);
    bool Armed(FaultKind kind, uint32_t argument) const;
    void Clear();
    void Show(Text& out) const;  // fault.N=<name> <argument> <strikes left or "always">

    static FaultKind KindNamed(const char* name);
    static const char* NameOf(FaultKind kind);

private:
    struct Slot {
        FaultKind kind;
        uint32_t argument;
        uint32_t remaining;  // 0: until cleared
    };
    Slot slots_[kCapacity];
};

}  // namespace board
