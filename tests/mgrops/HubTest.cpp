// The eleven Intel hubs read from the in-process board's configuration space at 0:0.0: which
// identities each leaf accepts (the order of the detection decides between the overlapping
// members of the 845G group), and the memory clock from the ratio word at 0xC6.
#include <gtest/gtest.h>
#include <stdint.h>
#include <memory>
#include <string>
#include <vector>

#include "hardware/hub/Intel845EMchIo.h"
#include "hardware/hub/Intel845GEMchIo.h"
#include "hardware/hub/Intel845GLMchIo.h"
#include "hardware/hub/Intel845GMchIo.h"
#include "hardware/hub/Intel845GVMchIo.h"
#include "hardware/hub/Intel845MchIo.h"
#include "hardware/hub/Intel845PEMchIo.h"
#include "hardware/hub/Intel865SDGMchIo.h"
#include "hardware/hub/Intel865SDPEMchIo.h"
#include "hardware/hub/Intel865SDPMchIo.h"
#include "hardware/hub/Intel875PMchIo.h"
#include "hardware/manager/MSupport.h"
#include "hardware/access/Rounding.h"
#include "HubBoard.h"

namespace {

// IntelHubs builds fresh leaves on each call, in a fixed order that the rest of the file depends
// on. Accepting lists names in this order, so the 845G comes before the 845GE and 845PE as the
// overlap cases expect. leavesOf picks leaves by these indices: 0 is the 845E, 1 the 845, 2 to 6
// the 845G group, 7 the 865SDG and 8 to 10 the 865 group.
std::vector<std::unique_ptr<PciMchIo>> IntelHubs() {
    std::vector<std::unique_ptr<PciMchIo>> hubs;
    hubs.emplace_back(new Intel845EMchIo);
    hubs.emplace_back(new Intel845MchIo);
    hubs.emplace_back(new Intel845GMchIo);
    hubs.emplace_back(new Intel845GLMchIo);
    hubs.emplace_back(new Intel845GEMchIo);
    hubs.emplace_back(new Intel845GVMchIo);
    hubs.emplace_back(new Intel845PEMchIo);
    hubs.emplace_back(new Intel865SDGMchIo);
    hubs.emplace_back(new Intel865SDPEMchIo);
    hubs.emplace_back(new Intel865SDPMchIo);
    hubs.emplace_back(new Intel875PMchIo);
    return hubs;
}

// The names of the leaves that accept the hub on the board, in detection order.
std::string Accepting() {
    std::string names;
    // Each leaf's Detect reads whatever identity the board holds at that moment. An empty result
    // means that no leaf accepted it, and names are joined with ", ".
    for (auto& hub : IntelHubs()) {
        if (!hub->Detect()) continue;
        if (!names.empty()) names += ", ";
        names += hub->GetName().c_str();
        // Any Intel leaf that accepts the hub must also report that it is not an Athlon chipset.
        EXPECT_FALSE(hub->IsAthlonChipset());
    }
    return names;
}

TEST(IntelHubs, EachLeafAcceptsItsOwnIdentities) {
    struct Case {
        HubIdentity id;
        const char* accepted;
    };
    // Each case gives vendor, device, revision and the bytes at 0xE7 and 0xE8, in the order the
    // failure message prints them. For example, device 0x1A30 is the 845E only at revision 0x11,
    // the 845 at 0x00 and 0x04, and no leaf at 0x05, 0x10 or 0x12. The 0x1106 vendor with an 865
    // device is refused, so the vendor is checked as well as the device.
    const Case cases[] = {
        {{0x8086, 0x1A30, 0x11, 0, 0}, "Intel 845E MCH"},
        {{0x8086, 0x1A30, 0x00, 0, 0}, "Intel 845 MCH"},
        {{0x8086, 0x1A30, 0x04, 0, 0}, "Intel 845 MCH"},
        {{0x8086, 0x1A30, 0x05, 0, 0}, ""},
        {{0x8086, 0x1A30, 0x10, 0, 0}, ""},
        {{0x8086, 0x1A30, 0x12, 0, 0}, ""},
        {{0x8086, 0x2560, 0x01, 0x00, 0x00}, "Intel 845G MCH"},
        {{0x8086, 0x2560, 0x02, 0x00, 0x00}, ""},
        // Revision 1 with bit 4 of 0xE7 clear is an 845G whatever 0xE8 holds: detection tries
        // the 845G first.
        {{0x8086, 0x2560, 0x01, 0x41, 0x21}, "Intel 845G MCH, Intel 845GE MCH"},
        {{0x8086, 0x2560, 0x02, 0x41, 0x21}, "Intel 845GE MCH"},
        {{0x8086, 0x2560, 0x01, 0x61, 0x21}, "Intel 845G MCH, Intel 845PE MCH"},
        {{0x8086, 0x2560, 0x03, 0x61, 0x21}, "Intel 845PE MCH"},
        {{0x8086, 0x2560, 0x01, 0x11, 0x0E}, "Intel 845GL MCH"},
        {{0x8086, 0x2560, 0x01, 0x11, 0x0B}, "Intel 845GV MCH"},
        {{0x8086, 0x2560, 0x01, 0x11, 0x0C}, ""},
        {{0x8086, 0x2570, 0x02, 0x01, 0x00}, "Intel 865SDG MCH"},
        {{0x8086, 0x2570, 0x02, 0x21, 0x00}, "Intel 865PE MCH"},
        {{0x8086, 0x2570, 0x02, 0xA1, 0x00}, "Intel 865P MCH"},
        {{0x8086, 0x2570, 0x02, 0x21, 0x01}, ""},
        {{0x8086, 0x2578, 0x00, 0x00, 0x00}, "Intel 875P MCH"},
        {{0x8086, 0x2578, 0x11, 0x61, 0x21}, "Intel 875P MCH"},
        {{0x1106, 0x2570, 0x02, 0x21, 0x00}, ""},
        {{0x8086, 0x3099, 0x11, 0x21, 0x00}, ""},
    };
    // One board serves every case: each Load replaces the identity, and Accepting then builds new
    // leaves to read it.
    HubBoard board;
    for (const Case& c : cases) {
        board.Load(c.id);
        EXPECT_EQ(Accepting(), c.accepted)
            << std::hex << "device " << c.id.deviceId << " rev " << int(c.id.revision) << " E7 "
            << int(c.id.e7) << " E8 " << int(c.id.e8);
    }
}

TEST(IntelHubs, NoHubWithoutTheFunctionOrWithoutTheDriver) {
    HubBoard board;
    board.LoadWithoutHub();
    EXPECT_EQ(Accepting(), "");
    // The case table accepts this 875P identity, so an empty result after the handle is cleared
    // comes from the failed reads alone.
    board.Load({0x8086, 0x2578, 0, 0, 0});
    Support.DriverHandle = 0;  // every configuration read fails and gives 0
    EXPECT_EQ(Accepting(), "");
}

TEST(IntelHubs, MemoryClockFromTheRatioWord) {
    // Each Rule names a set of leaves that must give the same memory clock for the same ratio word
    // and FSB.
    enum Rule { Hub845, Hub845E, Group845G, Hub865SDG, Group865 };
    struct Case {
        Rule rule;
        uint16_t w;
        double fsb, mem;
    };
    // Each case gives the ratio word, the FSB and the expected memory clock. The same word can
    // differ between rules: 0x0800 at 100.0 gives 133.0 for both the 845 and the 845E, but at
    // 133.3 only the 845E drops to 110.0. Likewise 0x0002 at 200.0 gives 133.0 for the 865SDG and
    // 166.0 for the 865 group.
    const Case cases[] = {
        {Hub845, 0x1000, 133.3, 100.2},
        {Hub845, 0x1800, 133.3, 133.3},
        {Hub845, 0x0800, 100.0, 133.0},
        {Hub845, 0x0000, 133.3, 133.3},
        // 115 × 133 / 100 is 152.95: held at extended precision it rounds up.
        {Hub845, 0x0800, 115.0, 153.0},
        {Hub845E, 0x0800, 100.0, 133.0},
        {Hub845E, 0x0800, 133.3, 110.0},  // 177 is above the threshold: 110.639 truncated
        {Hub845E, 0x1800, 148.9, 148.0},  // 148.9 truncates to 148, below the threshold
        {Hub845E, 0x1800, 150.0, 124.0},
        {Hub845E, 0x0000, 133.7, 133.0},
        {Group845G, 0x1400, 133.3, 166.4},
        {Group845G, 0x0C00, 100.0, 100.0},
        {Group845G, 0x1800, 133.3, 133.3},
        {Group845G, 0x0800, 115.0, 153.0},
        {Hub865SDG, 0x0801, 133.3, 166.4},
        {Group865, 0x0801, 133.3, 166.4},
        {Hub865SDG, 0x0001, 133.3, 133.3},
        {Group865, 0x0001, 133.3, 133.3},
        {Hub865SDG, 0x0002, 200.0, 133.0},
        {Group865, 0x0002, 200.0, 166.0},
        {Hub865SDG, 0x0C02, 200.0, 133.0},
        {Group865, 0x0C02, 200.0, 166.0},
        {Hub865SDG, 0x0402, 200.0, 166.0},
        {Group865, 0x0802, 200.0, 200.0},
        {Group865, 0x0C03, 100.0, 133.0},
        {Group865, 0x0000, 115.0, 153.0},
    };
    // The extended-precision cases would round the other way in double.
    ASSERT_EQ(RoundToTenth(115.0 * 133 / 100), 152.9);

    HubBoard board;
    std::vector<std::unique_ptr<PciMchIo>> hubs = IntelHubs();
    // leavesOf relies on the index order of IntelHubs, so reordering that list silently retargets
    // these rules.
    auto leavesOf = [&](Rule rule) -> std::vector<PciMchIo*> {
        switch (rule) {
        case Hub845: return {hubs[1].get()};
        case Hub845E: return {hubs[0].get()};
        case Group845G:
            return {hubs[2].get(), hubs[3].get(), hubs[4].get(), hubs[5].get(), hubs[6].get()};
        case Hub865SDG: return {hubs[7].get()};
        case Group865: return {hubs[8].get(), hubs[9].get(), hubs[10].get()};
        }
        // This line is reached only for a value outside the five Rule values.
        return {};
    };
    for (const Case& c : cases) {
        // Every case loads the same 865PE identity and changes only the ratio word. The leaves are
        // chosen by rule and asked directly, never detected, so even the 845 leaves read this 865
        // board's word.
        board.Load({0x8086, 0x2570, 0x02, 0x21, 0x00}, c.w);
        for (PciMchIo* hub : leavesOf(c.rule))
            EXPECT_EQ(hub->GetMemClock(c.fsb), c.mem) << hub->GetName().c_str() << " W=" << std::hex
                                                      << c.w << std::dec << " at " << c.fsb;
    }
    // A zero FSB must give a zero memory clock for every leaf, whatever ratio word the last case
    // left loaded.
    for (auto& hub : hubs) EXPECT_EQ(hub->GetMemClock(0.0), 0.0) << hub->GetName().c_str();
}

}  // namespace
