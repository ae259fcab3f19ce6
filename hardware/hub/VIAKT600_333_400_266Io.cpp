#include "hardware/hub/VIAKT600_333_400_266Io.h"

namespace {
const uint16_t kDeviceKT266 = 0x3099;  // KT266(A), KT333
const uint16_t kDeviceKT400 = 0x3189;  // KT400, KT600

typedef PciMchIo::Ratio Ratio;
constexpr Ratio kFsb = PciMchIo::kAtFsb;

// By the ratio key, with bit 7 of byte 0x67 clear.
const Ratio kByKey[ViaHub::kKeys] = {
    kFsb,       {133, 100}, {200, 100}, {166, 100}, kFsb,       {166, 133}, {200, 133}, {200, 133},
    {200, 200}, kFsb,       {133, 200}, kFsb,       {166, 166}, {200, 166}, kFsb,       kFsb,
};

// The rows that bit 7 of byte 0x67 changes, and their ratio with it set.
struct MemorySelectRow {
    unsigned key;
    Ratio ratio;
};
const MemorySelectRow kWithMemorySelect[] = {{8, {166, 200}}, {12, {133, 166}}};
}  // namespace

VIAKT600_333_400_266Io::VIAKT600_333_400_266Io()
    : ViaMchIo("VIA KT266(A)/333/400/600", "VIA KT266(A)/KT333/KT400/KT600 North Bridge", true) {}

bool VIAKT600_333_400_266Io::Detect() {
    if (HubWord(HubReg::kVendorId) != ViaHub::kVendorId) return false;
    uint16_t device = HubWord(HubReg::kDeviceId);
    return device == kDeviceKT266 || device == kDeviceKT400;
}

double VIAKT600_333_400_266Io::GetMemClock(double fsb) {
    unsigned key = RatioKey();
    Ratio ratio = kByKey[key];
    for (const MemorySelectRow& row : kWithMemorySelect)
        if (row.key == key && MemorySelectSet()) ratio = row.ratio;
    return ClockFor(fsb, ratio);
}
