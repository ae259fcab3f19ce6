// The SMBus host search on both paths, against boards that carry one or more candidate
// functions.
#include "AccessBoard.h"

namespace {

enum Path { Driver, Direct };

PciFunctionAt Function(uint8_t device, uint8_t function, uint16_t vendor, uint16_t id,
                       uint8_t baseRegister = 0, uint32_t base = 0, uint8_t baseSize = 2) {
    PciFunctionAt f = {0, device, function, vendor, id, {}};
    if (baseRegister) {
        f.registers.push_back({baseRegister, baseSize, base});
    }
    return f;
}

// Base words carry bit 0 set, the I/O-space indicator, which the search clears.
PciFunctionAt Ich(uint16_t id) { return Function(31, 3, 0x8086, id, 0x20, 0x0401); }
PciFunctionAt Via(uint16_t id) { return Function(17, 0, 0x1106, id, 0xD0, 0x0C01); }
// The base is the low half of the double word at 0x54.
PciFunctionAt NForce2(uint16_t id) { return Function(1, 1, 0x10DE, id, 0x54, 0xBEEF5001, 4); }
// Registers where other families keep their base hold something else: SiS's base is fixed.
PciFunctionAt SiS(uint16_t id) { return Function(2, 0, 0x1039, id, 0x20, 0x0401); }

struct Found {
    int16_t kind;  // 0: the search answers false
    uint16_t base;
};

struct SearchCase {
    const char* name;
    std::vector<PciFunctionAt> functions;
    Found driver;
    Found direct;
};

class HostSearch : public OnBoard {
protected:
    IOInterface io_;

    void On(Path path) {
        if (path == Driver) {
            UseDriverPath();
        } else {
            UseDirectPath();
        }
    }
    void ExpectSearch(const Found& expected) {
        EXPECT_EQ(io_.DetectSMBusHost(), expected.kind != 0);
        EXPECT_EQ(SMBusHostKind, expected.kind);
        EXPECT_EQ(SMBusBasePort, expected.base);
    }
};

TEST_F(HostSearch, EveryKindOnBothPaths) {
    const SearchCase cases[] = {
        {"ICH2", {Ich(0x2443)}, {101, 0x0400}, {101, 0x0400}},
        {"ICH4", {Ich(0x24C3)}, {102, 0x0400}, {102, 0x0400}},
        {"ICH5", {Ich(0x24D3)}, {103, 0x0400}, {103, 0x0400}},
        {"VT8233A", {Via(0x3147)}, {301, 0x0C00}, {301, 0x0C00}},
        {"VT8235", {Via(0x3177)}, {302, 0x0C00}, {302, 0x0C00}},
        {"VT8237", {Via(0x3227)}, {303, 0x0C00}, {303, 0x0C00}},
        {"nForce2", {NForce2(0x0064)}, {901, 0x5000}, {901, 0x5000}},
        {"SiS 962", {SiS(0x0008)}, {501, 0x10C0}, {501, 0x10C0}},
        {"Intel before VIA", {Ich(0x24D3), Via(0x3177)}, {103, 0x0400}, {103, 0x0400}},
        // A known vendor with a device the utility does not know ends the driver path's search;
        // the direct path passes over it.
        {"unknown Intel, then VIA", {Ich(0x2483), Via(0x3177)}, {0, 0}, {302, 0x0C00}},
        {"unknown VIA, then nForce2", {Via(0x3074), NForce2(0x0064)}, {0, 0}, {901, 0x5000}},
        {"unknown nVidia, then SiS", {NForce2(0x0084), SiS(0x0008)}, {0, 0}, {501, 0x10C0}},
        {"other SiS device", {SiS(0x0630)}, {0, 0}, {0, 0}},
        {"a vendor at the wrong place",
         {Function(31, 3, 0x1106, 0x3177, 0xD0, 0x0C01)},
         {0, 0},
         {0, 0}},
        {"no south bridge", {}, {0, 0}, {0, 0}},
    };
    for (const SearchCase& c : cases) {
        for (Path path : {Driver, Direct}) {
            SCOPED_TRACE(std::string(c.name) + (path == Driver ? ", driver" : ", direct"));
            Load("", c.functions);
            SMBusHostKind = 0;
            SMBusBasePort = 0;
            On(path);
            ExpectSearch(path == Driver ? c.driver : c.direct);
        }
    }
}

// The direct path compares each location's whole id, read as two words after one address
// write, then reads the base register the same way.
TEST_F(HostSearch, DirectSearchReadsIdsByMechanismOne) {
    Load("", {Via(0x3227)});
    UseDirectPath();
    ExpectSearch({303, 0x0C00});
    struct Expected {
        board::AccessKind kind;
        uint8_t width;
        uint16_t port;
        uint32_t value;
    };
    const Expected wire[] = {
        {board::AccessPortOut, 4, 0xCF8, 0x80000000u | 31 << 11 | 3 << 8},
        {board::AccessPortIn, 2, 0xCFC, 0xFFFF},
        {board::AccessPortIn, 2, 0xCFE, 0xFFFF},
        {board::AccessPortOut, 4, 0xCF8, 0x80000000u | 17 << 11},
        {board::AccessPortIn, 2, 0xCFC, 0x1106},
        {board::AccessPortIn, 2, 0xCFE, 0x3227},
        {board::AccessPortOut, 4, 0xCF8, 0x80000000u | 17 << 11 | 0xD0},
        {board::AccessPortIn, 2, 0xCFC, 0x0C01},
    };
    const std::vector<board::Access> seen = Accesses();
    ASSERT_EQ(seen.size(), std::size(wire));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].kind, wire[i].kind);
        EXPECT_EQ(seen[i].width, wire[i].width);
        EXPECT_EQ(seen[i].address, wire[i].port);
        EXPECT_EQ(seen[i].value, wire[i].value);
    }
}

TEST_F(HostSearch, SecondSearchTouchesNoPci) {
    for (Path path : {Driver, Direct}) {
        SCOPED_TRACE(path == Driver ? "driver" : "direct");
        Load("", {Ich(0x24C3)});
        SMBusHostKind = 0;
        SMBusBasePort = 0;
        On(path);
        ExpectSearch({102, 0x0400});
        // Even with the host gone, the stored answer stands.
        Load("", {});
        EXPECT_TRUE(io_.DetectSMBusHost());
        EXPECT_EQ(SMBusHostKind, 102);
        EXPECT_EQ(SMBusBasePort, 0x0400);
        EXPECT_TRUE(board_.Requests().empty());
        EXPECT_TRUE(Accesses().empty());
    }
}

TEST_F(HostSearch, FailedSearchStoresNothingAndSearchesAgain) {
    for (Path path : {Driver, Direct}) {
        SCOPED_TRACE(path == Driver ? "driver" : "direct");
        Load("", {});
        SMBusHostKind = 0;
        SMBusBasePort = 0;
        On(path);
        ExpectSearch({0, 0});
        Load("", {NForce2(0x0064)});
        ExpectSearch({901, 0x5000});
    }
}

TEST_F(HostSearch, UnusableDriverPathFindsNothing) {
    Load("", {Ich(0x24D3)});
    for (HANDLE unusable : {HANDLE(0), INVALID_HANDLE_VALUE}) {
        Support.DriverHandle = unusable;
        ExpectSearch({0, 0});
    }
    EXPECT_TRUE(board_.Requests().empty());
    EXPECT_TRUE(Accesses().empty());
}

}  // namespace
