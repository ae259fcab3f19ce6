// The access operations on both paths, checked on the wire: the request bytes the driver saw,
// the answer taken from them, and the port and configuration cycles of the direct path.
#include <algorithm>
#include <functional>

#include "AccessBoard.h"
#include "hardware/access/ISAIo.h"
#include "hardware/access/IoSeam.h"

MSupport Support(MSupport::Idle);

namespace {

const uint32_t kUntouched = 0xDEADBEEF;
const uint8_t kSentinel = 0xEE;
const uint32_t kBiosIdAddress = 0xFE0C1;

// More than 200 characters, none of them zero, each position different from its neighbours.
const std::string kLongBiosId = [] {
    std::string id;
    for (int i = 0; i < 230; ++i) {
        id += static_cast<char>('!' + i % 90);
    }
    return id;
}();

struct ExpectedField {
    size_t offset;
    size_t width;
    uint32_t value;
};

// One driver request: what the utility is asked to do, the request it must send and what the
// caller must get back.
struct CodeCase {
    const char* name;
    uint32_t code;
    uint32_t size;
    std::vector<ExpectedField> fields;
};

class DriverPath : public OnBoard {
protected:
    void SetUp() override {
        OnBoard::SetUp();
        Load(kLongBiosId.c_str(), {{0, 31, 3, 0x8086, 0x24D3, {}}});
        isa_.IndexPort = kIndexPort;
        isa_.DataPort = kDataPort;
        pair_->registers[0x4F] = 0xA3;
    }

public:
    IOInterface io_;
    ISAIo isa_;
};

// Each operation's request and answer. The out-parameters start with their upper bits set, so a
// byte stored without zero-extension shows.
TEST_F(DriverPath, EachCodeSendsItsRequestAndTakesItsAnswer) {
    struct Case {
        CodeCase request;
        std::function<void(DriverPath&)> callAndCheck;
    };
    const Case cases[] = {
        {{"port byte read", 0x22604C, 12, {{0, 4, kLatchPort}}},
         [](DriverPath& t) {
             uint32_t value = kUntouched;
             EXPECT_TRUE(t.io_.ReadPortByte(kLatchPort, value));
             EXPECT_EQ(value, Latch::kPowerOn);
         }},
        {{"port byte write", 0x226050, 12, {{0, 4, kLatchPort}, {8, 4, 0x1234A5}}},
         [](DriverPath& t) {
             EXPECT_TRUE(t.io_.WritePortByte(kLatchPort, 0x1234A5));
             EXPECT_EQ(t.latch_->value, 0xA5);
         }},
        {{"indexed byte read", 0x226024, 20, {{0, 4, kIndexPort}, {4, 4, kDataPort}, {8, 4, 0x4F}}},
         [](DriverPath& t) {
             uint32_t value = kUntouched;
             EXPECT_TRUE(t.isa_.ReadIndexedByte(0x4F, value));
             EXPECT_EQ(value, 0xA3u);
         }},
        {{"indexed byte write",
          0x226040,
          20,
          {{0, 4, kIndexPort}, {4, 4, kDataPort}, {8, 4, 0x4E}, {16, 4, 0x1BB}}},
         [](DriverPath& t) {
             EXPECT_TRUE(t.isa_.WriteIndexedByte(0x4E, 0x1BB));
             EXPECT_EQ(t.pair_->registers[0x4E], 0xBB);
         }},
        {{"PCI configuration word read",
          0x226048,
          20,
          {{0, 4, 0}, {4, 4, 31}, {8, 4, 3}, {12, 4, 2}, {16, 2, 0}}},
         [](DriverPath& t) { EXPECT_EQ(t.io_.ReadPciConfigWord(0, 31, 3, 2), 0x24D3); }},
        {{"physical memory read", 0x226044, 206, {{0, 4, kBiosIdAddress}, {4, 2, 200}}},
         [](DriverPath& t) {
             uint8_t buffer[201];
             memset(buffer, kSentinel, sizeof(buffer));
             EXPECT_TRUE(t.io_.ReadPhysicalMemory(kBiosIdAddress, buffer, 200));
             // Through the driver the last byte is left as it was.
             EXPECT_EQ(memcmp(buffer, kLongBiosId.data(), 199), 0);
             EXPECT_EQ(buffer[199], kSentinel);
             EXPECT_EQ(buffer[200], kSentinel);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.name);
        board_.ClearRequests();
        c.callAndCheck(*this);
        const std::vector<SeamRequest> sent = board_.Requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].handle, InProcessBoard::Handle());
        EXPECT_EQ(sent[0].code, c.request.code);
        EXPECT_EQ(sent[0].in.size(), c.request.size);
        EXPECT_EQ(sent[0].outSize, c.request.size);
        EXPECT_TRUE(sent[0].accepted);
        for (const ExpectedField& f : c.request.fields) {
            EXPECT_EQ(Field(sent[0].in, f.offset, f.width), f.value) << "offset " << f.offset;
        }
    }
}

// A rejected request and an unusable driver path answer false (0 for the PCI read) and leave
// every out-parameter and destination as it was; an unusable path sends nothing.
TEST_F(DriverPath, FailuresLeaveOutParametersAlone) {
    const uint32_t codes[] = {0x22604C, 0x226050, 0x226024, 0x226040, 0x226048, 0x226044};
    auto expectAllFail = [this]() {
        uint32_t value = kUntouched;
        EXPECT_FALSE(io_.ReadPortByte(kLatchPort, value));
        EXPECT_EQ(value, kUntouched);
        EXPECT_FALSE(io_.WritePortByte(kLatchPort, 0x11));
        EXPECT_FALSE(isa_.ReadIndexedByte(0x4F, value));
        EXPECT_EQ(value, kUntouched);
        EXPECT_FALSE(isa_.WriteIndexedByte(0x4F, 0x22));
        EXPECT_EQ(io_.ReadPciConfigWord(0, 31, 3, 0), 0);
        uint8_t buffer[200];
        memset(buffer, kSentinel, sizeof(buffer));
        EXPECT_FALSE(io_.ReadPhysicalMemory(kBiosIdAddress, buffer, sizeof(buffer)));
        for (uint8_t b : buffer) {
            ASSERT_EQ(b, kSentinel);
        }
        EXPECT_EQ(latch_->value, Latch::kPowerOn);
        EXPECT_EQ(pair_->registers[0x4F], 0xA3);
    };
    {
        SCOPED_TRACE("rejected by the driver");
        for (uint32_t code : codes) {
            Reject(code);
        }
        expectAllFail();
        EXPECT_EQ(board_.Requests().size(), 6u);
        board_.Machine().Faults().Clear();
    }
    for (HANDLE unusable : {HANDLE(0), INVALID_HANDLE_VALUE}) {
        SCOPED_TRACE(unusable ? "device failed to open" : "device never opened");
        board_.ClearRequests();
        Support.DriverHandle = unusable;
        expectAllFail();
        EXPECT_TRUE(board_.Requests().empty());
    }
}

TEST_F(DriverPath, PhysicalMemoryLengthBounds) {
    uint8_t buffer[4];
    memset(buffer, kSentinel, sizeof(buffer));
    // Length 0 must not turn into a copy of length - 1 bytes.
    io_.ReadPhysicalMemory(kBiosIdAddress, buffer, 0);
    // Length 1 carries no byte through the driver.
    EXPECT_TRUE(io_.ReadPhysicalMemory(kBiosIdAddress, buffer, 1));
    for (uint8_t b : buffer) {
        EXPECT_EQ(b, kSentinel);
    }
    // The request's length field holds 16 bits.
    board_.ClearRequests();
    EXPECT_FALSE(io_.ReadPhysicalMemory(kBiosIdAddress, buffer, 0x10000));
    EXPECT_TRUE(board_.Requests().empty());
}

class DirectPath : public DriverPath {
protected:
    void SetUp() override {
        DriverPath::SetUp();
        UseDirectPath();
    }
};

uint32_t ConfigAddress(uint8_t bus, uint8_t device, uint8_t function, uint8_t reg) {
    return 0x80000000u | bus << 16 | device << 11 | function << 8 | reg;
}

// Mechanism #1: one 32-bit address write (device, function and register masked), then a 16-bit
// read at the data port plus the register's low two bits.
TEST_F(DirectPath, PciWordReadIsOneAddressWriteAndOneWordRead) {
    Load("", {{0, 31, 3, 0x8086, 0x24D3, {{0x44, 4, 0x12345678}}}});
    EXPECT_EQ(io_.ReadPciConfigWord(0, 31 | 0x20, 3 | 0x08, 0x46), 0x1234);
    const std::vector<board::Access> seen = Accesses();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, board::AccessPortOut);
    EXPECT_EQ(seen[0].width, 4);
    EXPECT_EQ(seen[0].address, 0xCF8u);
    EXPECT_EQ(seen[0].value, ConfigAddress(0, 31, 3, 0x44));
    EXPECT_EQ(seen[1].kind, board::AccessPortIn);
    EXPECT_EQ(seen[1].width, 2);
    EXPECT_EQ(seen[1].address, 0xCFEu);
    EXPECT_TRUE(board_.Requests().empty());
}

TEST_F(DirectPath, PortAndIndexedAccessesUseThePortInstructions) {
    uint32_t value = kUntouched;
    EXPECT_TRUE(io_.ReadPortByte(kLatchPort | 0xFFFF0000u, value));
    EXPECT_EQ(value, Latch::kPowerOn);
    EXPECT_TRUE(io_.WritePortByte(kLatchPort, 0x1234A5));
    EXPECT_EQ(latch_->value, 0xA5);
    value = kUntouched;
    EXPECT_TRUE(isa_.ReadIndexedByte(0x14F, value));
    EXPECT_EQ(value, 0xA3u);
    EXPECT_TRUE(isa_.WriteIndexedByte(0x4E, 0x1BB));
    EXPECT_EQ(pair_->registers[0x4E], 0xBB);

    struct Expected {
        board::AccessKind kind;
        uint16_t port;
        uint8_t value;
    };
    const Expected wire[] = {
        {board::AccessPortIn, kLatchPort, Latch::kPowerOn},
        {board::AccessPortOut, kLatchPort, 0xA5},
        {board::AccessPortOut, kIndexPort, 0x4F},
        {board::AccessPortIn, kDataPort, 0xA3},
        {board::AccessPortOut, kIndexPort, 0x4E},
        {board::AccessPortOut, kDataPort, 0xBB},
    };
    const std::vector<board::Access> seen = Accesses();
    ASSERT_EQ(seen.size(), std::size(wire));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].kind, wire[i].kind);
        EXPECT_EQ(seen[i].width, 1);
        EXPECT_EQ(seen[i].address, wire[i].port);
        EXPECT_EQ(seen[i].value, wire[i].value);
    }
    EXPECT_TRUE(board_.Requests().empty());
}

TEST_F(DirectPath, PhysicalMemoryCopiesEveryByte) {
    uint8_t buffer[201];
    memset(buffer, kSentinel, sizeof(buffer));
    EXPECT_TRUE(io_.ReadPhysicalMemory(kBiosIdAddress, buffer, 200));
    EXPECT_EQ(memcmp(buffer, kLongBiosId.data(), 200), 0);
    EXPECT_EQ(buffer[200], kSentinel);

    memset(buffer, kSentinel, sizeof(buffer));
    io_.ReadPhysicalMemory(kBiosIdAddress, buffer, 0);
    EXPECT_EQ(buffer[0], kSentinel);
    EXPECT_FALSE(io_.ReadPhysicalMemory(kBiosIdAddress, buffer, 0x10000));
    EXPECT_EQ(buffer[0], kSentinel);
}

// The busy-wait reads the test clock, which moves one millisecond per reading: the first
// reading, then readings until the mark (zero or less: one further reading).
TEST_F(DirectPath, DelayWaitsOnTheMillisecondClock) {
    struct Case {
        int32_t ms;
        uint32_t readings;
    };
    const Case cases[] = {{0, 2}, {-5, 2}, {1, 2}, {5, 6}, {15, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        const uint32_t before = board_.Clock().Now();
        io_.Delay(c.ms);
        EXPECT_EQ(board_.Clock().Now() - before, c.readings);
    }
    // A clock that moves in big steps ends the wait at the first reading past the mark.
    board_.Clock().SetStep(10);
    const uint32_t before = board_.Clock().Now();
    io_.Delay(5);
    EXPECT_EQ(board_.Clock().Now() - before, 20u);
}

}  // namespace

namespace {

// The real clock behind the busy-waits moves one millisecond at a time: a clock that moves in
// steps of the system tick (10 to 16 ms on Windows, about 5 under Wine) stretches every 5 ms wait
// of the SMBus hosts to a step. Read without pause until it has moved 40 ms on: nearly every
// millisecond shows.
uint32_t ValuesShownIn40Ms(const IoSeam& clock) {
    const uint32_t start = clock.MilliClock();
    uint32_t last = start, values = 0;
    for (uint32_t now = start; now - start < 40; now = clock.MilliClock()) {
        if (now != last) ++values;
        last = now;
    }
    return values;
}

TEST(RealMilliClock, MovesOneMillisecondAtATime) {
    const IoSeam real = RealSeam();
    // A tick of 5 ms shows 8 values in 40 ms in every trial; preemption on a busy machine hides
    // values of one trial, rarely of all of five.
    uint32_t best = 0;
    for (int trial = 0; trial < 5 && best < 15; ++trial)
        best = std::max(best, ValuesShownIn40Ms(real));
    EXPECT_GE(best, 15u);
}

}  // namespace
