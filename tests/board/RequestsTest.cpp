// The decoder of the six driver codes and of the control interface, byte by byte.
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>
#include "board/Machine.h"
#include "board/Requests.h"

namespace {

using board::HandleControl;
using board::HandleRequest;

// Every request byte starts as kUnset. After a request, any byte still holding it was neither read
// into nor answered into by the decoder, so a test can see exactly where the answer went.
const uint8_t kUnset = 0xEE;  // request bytes the utility does not set
// The guard bytes sit after the declared buffer. GuardIntact checks them after every Send, so a
// write past inSize or outSize fails a check instead of silently changing the vector.
const uint8_t kGuard = 0xCC;  // bytes past the buffer the decoder was given
const size_t kGuardSize = 64;

// An index/data register pair (a Super I/O chip's configuration ports, a hardware monitor).
class IndexedChip : public board::PortDevice {
public:
    // base_ is the index port and base_ + 1 the data port; SetUp maps the two ports at 0x295.
    explicit IndexedChip(uint16_t base) : base_(base) {}
    // Each read is logged as "r<offset> ", so tests compare the exact order of accesses as one
    // string. The index port reads back the selected index; any other port reads the register that
    // index selects.
    uint8_t ReadPort(uint16_t port) override {
        seen += "r" + std::to_string(port - base_) + " ";
        return port == base_ ? index : registers[index];
    }
    // A write to base_ selects a register and any other port stores into it. For example, 0x40 to
    // 0x295 and then 0xFF to 0x296 logs "w0=64 w1=255 " and sets registers[0x40].
    void WritePort(uint16_t port, uint8_t value) override {
        seen += "w" + std::to_string(port - base_) + "=" + std::to_string(value) + " ";
        if (port == base_) index = value;
        else registers[index] = value;
    }
    void PowerOn() override {
        index = 0;
        memset(registers, 0, sizeof(registers));
    }
    // These members are public so that tests can seed register values and read the access log
    // directly. The 256 entries cover every uint8_t index.
    uint8_t index = 0;
    uint8_t registers[256] = {};
    std::string seen;

private:
    uint16_t base_;
};

// A request buffer of `size` bytes, unset bytes marked, followed by guard bytes.
struct Wire {
    // The first size bytes are the request and the kGuardSize bytes after them are guard. size
    // marks the boundary that GuardIntact starts from.
    explicit Wire(size_t size) : bytes(size + kGuardSize, kUnset), size(size) {
        memset(bytes.data() + size, kGuard, kGuardSize);
    }
    // The value is stored little-endian, so 0xABCD0295 at 0 stores 95 02 CD AB.
    void Put32(size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
    }
    void Put16(size_t at, uint16_t value) {
        bytes[at] = uint8_t(value);
        bytes[at + 1] = uint8_t(value >> 8);
    }
    uint32_t Get32(size_t at) const {
        // The top byte is widened to uint32_t because a uint8_t promotes to int, and shifting 0xAB
        // left by 24 would overflow a signed int.
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
    }
    uint16_t Get16(size_t at) const { return uint16_t(bytes[at] | bytes[at + 1] << 8); }
    // Only the guard region is scanned; the request bytes are checked by each test.
    bool GuardIntact() const {
        for (size_t i = size; i < bytes.size(); ++i)
            if (bytes[i] != kGuard) return false;
        return true;
    }
    std::vector<uint8_t> bytes;
    size_t size;
};

class RequestsTest : public ::testing::Test {
protected:
    // The default board without its Super I/O chip, whose ports the test's chip takes.
    RequestsTest() : bare(board::DefaultPreset()) {
        bare.superIo = nullptr;
        // The constructor runs before SetUp, so the board is already loaded without its chip when
        // SetUp maps the test chip.
        machine.Load(bare);
    }
    void SetUp() override {
        // The test never deletes chip; it is handed to the machine through Adopt and used through
        // the returned pointer.
        chip = machine.Adopt(new IndexedChip(0x295));
        // This maps two ports, 0x295 and 0x296. A failed mapping aborts the test before any
        // request is sent.
        ASSERT_TRUE(machine.MapPorts(0x295, 2, chip));
        // The setup's own log entries are cleared, so PortAccesses and the log-order test see only
        // what the request under test caused.
        machine.Log().Clear();
    }
    // The buffer's declared size is passed as both the input size and the output size.
    bool Send(uint32_t code, Wire& wire) { return Send(code, wire, wire.size, wire.size); }
    bool Send(uint32_t code, Wire& wire, uint32_t inSize, uint32_t outSize) {
        // answered is preset to a nonzero value, so the rejection tests' check for 0 proves the
        // decoder wrote it.
        answered = 0xDEAD;
        bool ok = HandleRequest(machine, code, wire.bytes.data(), inSize, outSize, answered);
        // The guard is checked after every request, whether it was accepted or rejected.
        EXPECT_TRUE(wire.GuardIntact()) << "written past the buffer, code " << std::hex << code;
        return ok;
    }
    // Only entries that touch hardware are counted: port in and out, config reads and memory
    // reads. Request and rejection entries are left out, so a rejected request counts zero.
    uint32_t PortAccesses() {
        uint32_t n = 0;
        for (uint32_t i = 0; i < machine.Log().Count(); ++i) {
            board::AccessKind kind = machine.Log().At(i).kind;
            if (kind == board::AccessPortIn || kind == board::AccessPortOut ||
                kind == board::AccessConfigRead || kind == board::AccessMemoryRead)
                ++n;
        }
        return n;
    }

    board::Preset bare;
    board::Machine machine;
    IndexedChip* chip = nullptr;
    uint32_t answered = 0;
};

TEST_F(RequestsTest, PortByteReadAnswersZeroExtendedAtByte4) {
    chip->index = 0x9C;  // the index register reads back
    Wire wire(12);
    wire.Put32(0, 0xABCD0295);  // only the low 16 bits address the port
    ASSERT_TRUE(Send(board::kReadPortByte, wire));
    // answered covers the whole 12-byte buffer, although only bytes 4 to 7 carry the result.
    EXPECT_EQ(answered, 12u);
    EXPECT_EQ(wire.Get32(0), 0xABCD0295u);
    EXPECT_EQ(wire.Get32(4), 0x9Cu);
    // Bytes 8 to 11, where a write would take its value, stay untouched by a read.
    for (int i = 8; i < 12; ++i) EXPECT_EQ(wire.bytes[i], kUnset);
    EXPECT_EQ(chip->seen, "r0 ");
}

TEST_F(RequestsTest, PortByteWriteTakesTheLowByteOfBytes8To11) {
    Wire wire(12);
    // The low 16 bits, 0x296, give the data port (offset 1). index is still 0, so the value lands
    // in registers[0].
    wire.Put32(0, 0x00010296);
    // The low byte 0xA5 is 165; the upper three bytes are ignored.
    wire.Put32(8, 0x123456A5);
    ASSERT_TRUE(Send(board::kWritePortByte, wire));
    EXPECT_EQ(chip->seen, "w1=165 ");
    for (int i = 4; i < 8; ++i) EXPECT_EQ(wire.bytes[i], kUnset);
}

TEST_F(RequestsTest, IndexedReadSelectsThenReadsAndAnswersAtByte12) {
    chip->registers[0x4A] = 0x5C;
    Wire wire(20);
    wire.Put32(0, 0x295);
    wire.Put32(4, 0x296);
    // Only the low byte 0x4A (74) goes to the index port named in bytes 0 to 3; the register is
    // then read from the data port named in bytes 4 to 7.
    wire.Put32(8, 0x14A);
    ASSERT_TRUE(Send(board::kReadIndexedByte, wire));
    EXPECT_EQ(chip->seen, "w0=74 r1 ");
    EXPECT_EQ(wire.Get32(12), 0x5Cu);
    for (int i = 16; i < 20; ++i) EXPECT_EQ(wire.bytes[i], kUnset);
}

TEST_F(RequestsTest, IndexedWriteSelectsThenWritesBytes16To19LowByte) {
    Wire wire(20);
    wire.Put32(0, 0x295);
    wire.Put32(4, 0x296);
    wire.Put32(8, 0x40);
    // The low byte of 0x1FF, which is 0xFF (255), goes to the data port, following the index 0x40
    // (64).
    wire.Put32(16, 0x1FF);
    ASSERT_TRUE(Send(board::kWriteIndexedByte, wire));
    EXPECT_EQ(chip->seen, "w0=64 w1=255 ");
    EXPECT_EQ(chip->registers[0x40], 0xFF);
    for (int i = 12; i < 16; ++i) EXPECT_EQ(wire.bytes[i], kUnset);
}

TEST_F(RequestsTest, PciWordReadAnswersAtBytes16And17) {
    struct Case {
        uint32_t bus, device, function, reg;
        uint16_t expected;
    };
    // The odd-register case is traced as follows: the vendor word 0x8086 puts 0x80 at register
    // 0x01, and the device word 0x24D3 puts 0xD3 at 0x02, so the word read at 0x01 is 0xD380.
    const Case cases[] = {
        {0, 31, 3, 0x00, 0x8086},     {0, 31, 3, 0x02, 0x24D3},
        {0, 31, 3, 0x20, 0x0401},     {0, 31, 3, 0x01, 0xD380},  // the two bytes at an odd register
        {0, 0, 0, 0xE7, 0x0021},       // across a dword boundary: 0xE7 and 0xE8
        {0, 5, 0, 0x00, 0xFFFF},       // absent function
        {0, 63, 3, 0x00, 0x8086},      // device number masked to five bits
        {0, 31, 11, 0x00, 0x8086},     // function number masked to three bits
        {0x100, 31, 3, 0x00, 0x8086},  // 8-bit fields
        {0, 31, 3, 0xFF, 0xFF00},      // the last register; nothing answers past it
    };
    for (const Case& c : cases) {
        Wire wire(20);
        wire.Put32(0, c.bus);
        wire.Put32(4, c.device);
        wire.Put32(8, c.function);
        wire.Put32(12, c.reg);
        // The answer field is cleared first; since no case expects 0, a decoder that never wrote
        // the answer fails every case.
        wire.Put16(16, 0);
        ASSERT_TRUE(Send(board::kReadPciConfigWord, wire)) << c.device << ":" << c.reg;
        EXPECT_EQ(wire.Get16(16), c.expected)
            << std::hex << c.device << "." << c.function << " " << c.reg;
        // Bytes 18 and 19, just past the 16-bit answer, must keep their unset marks.
        EXPECT_EQ(wire.bytes[18], kUnset);
        EXPECT_EQ(wire.bytes[19], kUnset);
    }
}

TEST_F(RequestsTest, PhysicalReadFillsLengthBytesFromByte6) {
    const uint16_t length = 200;
    // The buffer is 6 header bytes (a 32-bit address and a 16-bit length) followed by exactly
    // length data bytes.
    Wire wire(length + 6);
    wire.Put32(0, board::Bios::kIdAddress);
    wire.Put16(4, length);
    ASSERT_TRUE(Send(board::kReadPhysicalMemory, wire));
    EXPECT_EQ(answered, length + 6u);
    std::vector<uint8_t> expected(length);
    // The expected bytes come from the machine's own physical read at the same address.
    machine.ReadPhysical(board::Bios::kIdAddress, expected.data(), length);
    EXPECT_EQ(std::vector<uint8_t>(wire.bytes.begin() + 6, wire.bytes.begin() + 6 + length),
              expected);
    const char* id = board::DefaultPreset().biosId;
    // The BIOS id string, including its terminator, starts the returned data.
    EXPECT_EQ(memcmp(wire.bytes.data() + 6, id, strlen(id) + 1), 0);

    // A length of 0 is valid with a 6-byte buffer, and the answer is the header alone.
    Wire empty(6);
    empty.Put32(0, board::Bios::kIdAddress);
    empty.Put16(4, 0);
    ASSERT_TRUE(Send(board::kReadPhysicalMemory, empty));
    EXPECT_EQ(answered, 6u);
}

TEST_F(RequestsTest, EveryWrongSizeIsRejectedUntouched) {
    struct Case {
        uint32_t code;
        uint32_t inSize, outSize;
        uint16_t lengthField;  // for the physical read
    };
    // The decoder needs exact sizes, not minimums: 20 in and out for the indexed and PCI codes and
    // 12 for the port codes. A physical read needs 6 plus its length field, so 205 and 207 around
    // a length of 200, or 6 with a length of 1, are rejected. An output size of 0 is rejected even
    // for writes.
    const Case cases[] = {
        {board::kReadIndexedByte, 0, 0, 0},
        {board::kReadIndexedByte, 19, 19, 0},
        {board::kReadIndexedByte, 21, 21, 0},
        {board::kReadIndexedByte, 20, 12, 0},
        {board::kReadIndexedByte, 12, 20, 0},
        {board::kWriteIndexedByte, 16, 16, 0},
        {board::kWriteIndexedByte, 20, 0, 0},
        {board::kReadPciConfigWord, 18, 18, 0},
        {board::kReadPciConfigWord, 40, 40, 0},
        {board::kReadPciConfigWord, 20, 18, 0},
        {board::kReadPortByte, 11, 11, 0},
        {board::kReadPortByte, 4, 4, 0},
        {board::kReadPortByte, 12, 5, 0},
        {board::kReadPortByte, 20, 20, 0},
        {board::kWritePortByte, 8, 8, 0},
        {board::kWritePortByte, 12, 0, 0},
        {board::kReadPhysicalMemory, 0, 0, 0},
        {board::kReadPhysicalMemory, 5, 5, 0},
        {board::kReadPhysicalMemory, 6, 6, 1},
        {board::kReadPhysicalMemory, 205, 205, 200},
        {board::kReadPhysicalMemory, 207, 207, 200},
        {board::kReadPhysicalMemory, 206, 200, 200},
        {board::kReadPhysicalMemory, 206, 210, 200},
    };
    for (const Case& c : cases) {
        machine.Log().Clear();
        // The buffer takes the larger of the two sizes, so a decoder honouring either size stays
        // inside it.
        Wire wire(c.inSize > c.outSize ? c.inSize : c.outSize);
        if (wire.size >= 6) {
            // A valid port or BIOS address is used, so each rejection can only come from the
            // sizes.
            wire.Put32(0, c.code == board::kReadPhysicalMemory ? board::Bios::kIdAddress : 0x295);
            wire.Put16(4, c.lengthField);
        }
        // The snapshot lets the check below prove that a rejection leaves every byte, guard
        // included, as it was.
        std::vector<uint8_t> before = wire.bytes;
        EXPECT_FALSE(Send(c.code, wire, c.inSize, c.outSize))
            << std::hex << c.code << " in " << std::dec << c.inSize << " out " << c.outSize;
        EXPECT_EQ(answered, 0u);
        EXPECT_EQ(wire.bytes, before) << std::hex << c.code;
        EXPECT_EQ(PortAccesses(), 0u) << std::hex << c.code;
    }
    // Across all the cases, the chip is never read or written.
    EXPECT_EQ(chip->seen, "");
}

TEST_F(RequestsTest, UnknownCodesAreRejected) {
    const uint32_t codes[] = {
        0,
        0x226020,
        0x226028,
        0x226054,
        0x22604D,  // neighbours, other method bits
        0x22A04C,  // FILE_WRITE_ACCESS variant
        0x23604C,  // another device type
        board::kControlShow,
        board::kControlSelectPreset,  // control codes: not on this device
    };
    for (uint32_t code : codes) {
        // These sizes are valid for the port, the indexed and PCI, and the physical requests, so
        // each rejection comes from the code alone.
        for (uint32_t size : {12u, 20u, 206u}) {
            Wire wire(size);
            wire.Put32(0, 0x295);
            // A length of 200 makes the 206-byte buffer a correctly sized physical read.
            wire.Put16(4, 200);
            EXPECT_FALSE(Send(code, wire)) << std::hex << code << " size " << std::dec << size;
        }
    }
    EXPECT_EQ(PortAccesses(), 0u);
}

TEST_F(RequestsTest, InjectedRejectionStrikesItsCodeOnly) {
    // The fault is armed for one request of this one code.
    ASSERT_TRUE(machine.Faults().Inject(board::FaultRejectCode, board::kReadPortByte, 1));
    Wire wire(12);
    wire.Put32(0, 0x295);
    EXPECT_FALSE(Send(board::kReadPortByte, wire));
    EXPECT_EQ(PortAccesses(), 0u);
    Wire write(12);
    write.Put32(0, 0x295);
    EXPECT_TRUE(Send(board::kWritePortByte, write));
    // The same read succeeds now that its single injected rejection has been used.
    EXPECT_TRUE(Send(board::kReadPortByte, wire));  // the one strike is spent
}

TEST_F(RequestsTest, RequestsAreLoggedWithTheirVerdict) {
    Wire wire(12);
    wire.Put32(0, 0x295);
    Send(board::kReadPortByte, wire);
    Send(board::kReadPortByte, wire, 11, 11);
    // There are three entries: the valid read logs a request and its port read, while the short
    // request logs only a rejection, with no request entry.
    ASSERT_EQ(machine.Log().Count(), 3u);
    EXPECT_EQ(machine.Log().At(0).kind, board::AccessRequest);
    EXPECT_EQ(machine.Log().At(0).address, uint32_t(board::kReadPortByte));
    EXPECT_EQ(machine.Log().At(1).kind, board::AccessPortIn);
    EXPECT_EQ(machine.Log().At(2).kind, board::AccessRejected);
    // The rejection entry's value records the offending size, 11.
    EXPECT_EQ(machine.Log().At(2).value, 11u);
}

// ---- the control interface ----------------------------------------------------------------

std::string Report(board::Machine& machine, uint32_t code) {
    // A 1 MiB output buffer with no input is used; the report text must end in a terminator that
    // answered counts.
    std::vector<char> text(1 << 20);
    uint32_t answered = 0;
    if (!HandleControl(machine, code, reinterpret_cast<uint8_t*>(text.data()), 0,
                       uint32_t(text.size()), answered))
        return "<rejected>";
    EXPECT_EQ(answered, strlen(text.data()) + 1);
    return text.data();
}

bool Control(board::Machine& machine, uint32_t code, const void* in, uint32_t inSize) {
    // The input is copied into a writable buffer of exactly inSize bytes, with an output size of
    // 0.
    std::vector<uint8_t> buffer(static_cast<const uint8_t*>(in),
                                static_cast<const uint8_t*>(in) + inSize);
    uint32_t answered = 0;
    return HandleControl(machine, code, buffer.data(), inSize, 0, answered);
}

TEST(Control, SelectPresetSwitchesTheBoardAtOnce) {
    board::Machine machine;
    // The size 11 counts the name's terminator.
    EXPECT_TRUE(Control(machine, board::kControlSelectPreset, "pvx-p4x400", 11));
    EXPECT_STREQ(machine.CurrentPreset().name, "pvx-p4x400");
    // The new board answers configuration reads at once, without a power-on.
    EXPECT_EQ(machine.ReadConfigByte(0, 17, 0, 0), 0x06);
    EXPECT_FALSE(Control(machine, board::kControlSelectPreset, "no-such-board", 14));
    // Seven bytes leave out the terminator.
    EXPECT_FALSE(Control(machine, board::kControlSelectPreset, "hzk-845", 7));  // unterminated
    // A name of kPresetNameSize characters plus its terminator is longer than a preset name may
    // be.
    std::string longName(board::kPresetNameSize, 'a');
    EXPECT_FALSE(Control(machine, board::kControlSelectPreset, longName.c_str(),
                         uint32_t(longName.size() + 1)));
    EXPECT_FALSE(Control(machine, board::kControlSelectPreset, "", 0));
    // None of the failed selections changed the board.
    EXPECT_STREQ(machine.CurrentPreset().name, "pvx-p4x400");
}

TEST(Control, ShowAndLogAreTextThatMustFit) {
    board::Machine machine;
    // The read of port 0x305 is what the log report below must show as " in8 0305 FF".
    machine.InByte(0x305);
    std::string show = Report(machine, board::kControlShow);
    // rfind with a start of 0 returns 0 only when the text begins with the board line.
    EXPECT_EQ(show.rfind("board=cjw-865pe\n", 0), 0u) << show;
    EXPECT_NE(show.find("\nbios_id=CJW1108 kpt9XE V1.2\n"), std::string::npos) << show;
    EXPECT_NE(show.find("\npci.0:31.3=8086:24D3\n"), std::string::npos) << show;
    EXPECT_NE(Report(machine, board::kControlLog).find(" in8 0305 FF\n"), std::string::npos);

    Wire small(16);
    uint32_t answered = 0;
    // A 16-byte output cannot hold the report; the request fails without writing past it.
    EXPECT_FALSE(HandleControl(machine, board::kControlShow, small.bytes.data(), 0, 16, answered));
    EXPECT_TRUE(small.GuardIntact());
    uint8_t in[4] = {};
    // The show code takes no input, so a 4-byte input is rejected.
    EXPECT_FALSE(HandleControl(machine, board::kControlShow, in, 4, 4, answered));  // no input
}

TEST(Control, FaultRequestsInjectAndClear) {
    board::Machine machine;
    board::FaultRequest request = {};
    strcpy(request.name, "reject-code");
    request.argument = board::kWritePortByte;
    // A count of 0 arms the fault without limit, which the report shows as "always".
    request.count = 0;
    EXPECT_TRUE(Control(machine, board::kControlFault, &request, sizeof(request)));
    EXPECT_TRUE(machine.Faults().Armed(board::FaultRejectCode, board::kWritePortByte));
    EXPECT_NE(
        Report(machine, board::kControlShow).find("\nfault.0=reject-code 0x00226050 always\n"),
        std::string::npos);
    // A fault request one byte short of the struct is rejected.
    EXPECT_FALSE(Control(machine, board::kControlFault, &request, sizeof(request) - 1));
    board::FaultRequest unknown = request;
    strcpy(unknown.name, "melt");
    EXPECT_FALSE(Control(machine, board::kControlFault, &unknown, sizeof(unknown)));
    board::FaultRequest unterminated = request;
    // This name fills its field with no terminator.
    memset(unterminated.name, 'x', sizeof(unterminated.name));
    EXPECT_FALSE(Control(machine, board::kControlFault, &unterminated, sizeof(unterminated)));
    board::FaultRequest clear = {};
    strcpy(clear.name, "clear");
    // The "clear" request disarms the reject-code fault armed above.
    EXPECT_TRUE(Control(machine, board::kControlFault, &clear, sizeof(clear)));
    EXPECT_FALSE(machine.Faults().Armed(board::FaultRejectCode, board::kWritePortByte));
}

TEST(Control, ClearLogAndPowerOnTakeNoBuffers) {
    board::Machine machine;
    machine.InByte(0x80);
    uint8_t byte = 0;
    uint32_t answered = 0;
    // Clearing the log takes no input, so one input byte is rejected; the empty request succeeds.
    EXPECT_FALSE(HandleControl(machine, board::kControlClearLog, &byte, 1, 0, answered));
    EXPECT_TRUE(HandleControl(machine, board::kControlClearLog, nullptr, 0, 0, answered));
    EXPECT_EQ(machine.Log().Count(), 0u);
    uint32_t powerOns = machine.PowerOnCount();
    // Power-on takes no output buffer either, and only the empty request counts a power-on.
    EXPECT_FALSE(HandleControl(machine, board::kControlPowerOn, &byte, 0, 1, answered));
    EXPECT_TRUE(HandleControl(machine, board::kControlPowerOn, nullptr, 0, 0, answered));
    EXPECT_EQ(machine.PowerOnCount(), powerOns + 1);
    // An unknown control code is rejected.
    EXPECT_FALSE(HandleControl(machine, 0x22241C, nullptr, 0, 0, answered));
}

// What the board feeds its hardware monitor, by the names of the state report; the chip's
// registers follow at once.
TEST(Control, SensorRequestsSetTheMonitorsInputs) {
    board::Machine machine;  // the default board: an IT8712F, fan 1 divided by 2
    board::SensorRequest request = {};
    strcpy(request.name, "fan1_rpm");
    request.value = 2700;
    EXPECT_TRUE(Control(machine, board::kControlSensor, &request, sizeof(request)));
    machine.OutByte(0x295, 0x0D);
    EXPECT_EQ(machine.InByte(0x296), 250);  // 1350000 / (2700 x 2)
    board::SensorRequest negative = {};
    strcpy(negative.name, "vn12_mv");
    negative.value = -11800;
    // Negative values are accepted, and the report shows them signed.
    EXPECT_TRUE(Control(machine, board::kControlSensor, &negative, sizeof(negative)));
    std::string show = Report(machine, board::kControlShow);
    EXPECT_NE(show.find("\nmonitor.chip=IT8712F\n"), std::string::npos) << show;
    EXPECT_NE(show.find("\nmonitor.fan1_rpm=2700\n"), std::string::npos) << show;
    EXPECT_NE(show.find("\nmonitor.vn12_mv=-11800\n"), std::string::npos) << show;

    // A sensor request one byte short is rejected.
    EXPECT_FALSE(Control(machine, board::kControlSensor, &request, sizeof(request) - 1));
    board::SensorRequest unknown = request;
    // fan4_rpm is not a name this chip accepts.
    strcpy(unknown.name, "fan4_rpm");
    EXPECT_FALSE(Control(machine, board::kControlSensor, &unknown, sizeof(unknown)));
    board::SensorRequest unterminated = request;
    memset(unterminated.name, 'x', sizeof(unterminated.name));
    EXPECT_FALSE(Control(machine, board::kControlSensor, &unterminated, sizeof(unterminated)));

    board::Preset bare = board::DefaultPreset();
    bare.superIo = nullptr;
    machine.Load(bare);
    // Once the board has no Super I/O chip, sensor requests are rejected, and the report lists no
    // monitor lines.
    EXPECT_FALSE(Control(machine, board::kControlSensor, &request, sizeof(request)));
    EXPECT_EQ(Report(machine, board::kControlShow).find("monitor."), std::string::npos);
}

}  // namespace
