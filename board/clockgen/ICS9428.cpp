/*
 * The ICS9428 keeps the ICS950905's register behavior and supplies only its own 32-entry strap
 * table, indexed by the low five bits of the strap.
 */
#include "board/clockgen/ICS9428.h"

namespace board {

namespace {
const uint32_t kFrequencyKHz[32] = {
    66660,  100000, 166660, 133330, 66660,  100000, 100000, 133330, 112000, 124000, 138000,
    150000, 66660,  133330, 150000, 160000, 90000,  100900, 103000, 133900, 137330, 137330,
    100900, 133900, 107000, 107000, 142660, 110000, 110000, 146660, 166700, 200000,
};
}  // namespace

uint32_t ICS9428::StrapTableKHz(uint32_t fs) const { return kFrequencyKHz[fs & 0x1F]; }

}  // namespace board
