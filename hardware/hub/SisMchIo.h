#pragma once
// What the four SiS hubs share: vendor 0x1039, each recognised by its device id alone.
#include <stdint.h>

#include "hardware/hub/PciMchIo.h"

namespace SisHub {
const uint16_t kVendorId = 0x1039;
}  // namespace SisHub

class SisMchIo : public PciMchIo {
protected:
    SisMchIo(const char* name, const char* description, bool athlonChipset)
        : PciMchIo(name, description, athlonChipset) {}

    bool SisHubIs(uint16_t deviceId) { return HubIs(SisHub::kVendorId, deviceId); }
};
