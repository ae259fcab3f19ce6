// The machine as the processor sees it: mechanism #1, the port space, the BIOS image, parts.
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include "board/Machine.h"
#include "board/Text.h"

namespace {

// Builds a mechanism #1 address: the enable bit 31, bus in bits 23–16, device in 15–11, function
// in 10–8, and the register with its low two bits cleared. For example, (0, 31, 3, 0x46) gives
// 0x80000000 | 0xF800 | 0x300 | 0x44 = 0x8000FB44.
uint32_t ConfigAddress(unsigned bus, unsigned device, unsigned function, unsigned reg) {
    return 0x80000000u | bus << 16 | device << 11 | function << 8 | (reg & 0xFC);
}

// A register file over a port range that notes every access it sees.
class ProbeDevice : public board::PortDevice {
public:
    // The optional counter is bumped on destruction, so a test can see when the machine deletes a
    // part it adopted.
    explicit ProbeDevice(int* deleted = nullptr) : deleted_(deleted) {}
    ~ProbeDevice() override {
        if (deleted_) ++*deleted_;
    }
    // Notes the read as "r" and the port in decimal, then answers from the register that the
    // port's low byte selects. Port 0x2E reads registers[0x2E].
    uint8_t ReadPort(uint16_t port) override {
        seen += "r" + std::to_string(port) + " ";
        return registers[port & 0xFF];
    }
    // Notes the write as "w<port>=<value>" in decimal; port 0x2E given 0x34 shows as "w46=52".
    void WritePort(uint16_t port, uint8_t value) override {
        seen += "w" + std::to_string(port) + "=" + std::to_string(value) + " ";
        registers[port & 0xFF] = value;
    }
    // Counts each power-on and zeroes every register, so a test can tell that the machine's
    // PowerOn reached this part.
    void PowerOn() override {
        ++powerOns;
        memset(registers, 0, sizeof(registers));
    }
    uint8_t registers[256] = {};
    std::string seen;
    int powerOns = 0;

private:
    int* deleted_;
};

// The default board (865PE with ICH5, SMBus at 0:31.3) without its Super I/O chip, so that the
// probes may take the chip's ports.
class MachineTest : public ::testing::Test {
protected:
    // The default preset is copied into bare before its Super I/O is cleared, so only this
    // fixture's copy loses the chip.
    MachineTest() : bare(board::DefaultPreset()) {
        bare.superIo = nullptr;
        machine.Load(bare);
    }
    board::Preset bare;
    board::Machine machine;
};

// A dword read of the data window at register 0 gives device << 16 | vendor. Narrower reads take
// bytes from it by port. For example, a word at 0xCFD joins byte 0x80 at 0xCFD with 0xD3 at 0xCFE
// into 0xD380.
TEST_F(MachineTest, MechanismOneReadsAtEveryWidth) {
    machine.OutDword(0xCF8, ConfigAddress(0, 31, 3, 0x00));
    EXPECT_EQ(machine.InDword(0xCFC), 0x24D38086u);
    struct Case {
        uint16_t port;
        unsigned width;
        uint32_t expected;
    };
    // 0xCFD as a word: a word at an odd byte. 0xCFF as a word: the high byte falls on port 0xD00,
    // outside the data window.
    const Case cases[] = {
        {0xCFC, 2, 0x8086}, {0xCFE, 2, 0x24D3}, {0xCFD, 2, 0xD380}, {0xCFC, 1, 0x86},
        {0xCFD, 1, 0x80},   {0xCFE, 1, 0xD3},   {0xCFF, 1, 0x24},   {0xCFF, 2, 0xFF24},
    };
    for (const Case& c : cases) {
        uint32_t got = c.width == 1 ? machine.InByte(c.port) : machine.InWord(c.port);
        EXPECT_EQ(got, c.expected) << "port " << std::hex << c.port << " width " << c.width;
    }
    // The base register reads back with bit 0 still set, as the preset stores it.
    machine.OutDword(0xCF8, ConfigAddress(0, 31, 3, 0x20));
    EXPECT_EQ(machine.InWord(0xCFC), 0x0401);
}

// The address register keeps only the enable, bus, device, function and dword-aligned register
// bits. Byte and word writes that overlap it leave it unchanged. Once the enable bit is clear, the
// data window reads all ones.
TEST_F(MachineTest, ConfigAddressIsADwordRegisterOnly) {
    machine.OutDword(0xCF8, ConfigAddress(0, 31, 3, 0) | 0x7F000003u);  // reserved bits
    EXPECT_EQ(machine.InDword(0xCF8), ConfigAddress(0, 31, 3, 0));
    machine.OutByte(0xCF8, 0x00);  // not the register
    machine.OutWord(0xCFA, 0x0000);
    EXPECT_EQ(machine.InDword(0xCF8), ConfigAddress(0, 31, 3, 0));
    EXPECT_EQ(machine.InWord(0xCFC), 0x8086);
    machine.OutDword(0xCF8, ConfigAddress(0, 31, 3, 0) & 0x7FFFFFFFu);  // enable bit clear
    EXPECT_EQ(machine.InDword(0xCFC), 0xFFFFFFFFu);
}

// A location with no function reads all ones at every width, and writes to it are dropped. This
// holds on another bus as well.
TEST_F(MachineTest, AbsentFunctionReadsAllOnes) {
    machine.OutDword(0xCF8, ConfigAddress(0, 5, 0, 0));
    EXPECT_EQ(machine.InWord(0xCFC), 0xFFFF);
    EXPECT_EQ(machine.InDword(0xCFC), 0xFFFFFFFFu);
    machine.OutDword(0xCFC, 0);  // ignored
    EXPECT_EQ(machine.ReadConfigByte(0, 5, 0, 0), 0xFF);
    EXPECT_EQ(machine.ReadConfigByte(1, 31, 3, 0), 0xFF);  // another bus
}

// Byte 0x41 is reached through port 0xCFD, which is register 0x40 plus 1. The id dword ignores
// writes, and PowerOn returns the writable byte to zero.
TEST_F(MachineTest, ConfigWritesReachWritableBytesOnly) {
    machine.OutDword(0xCF8, ConfigAddress(0, 31, 3, 0x40));
    machine.OutByte(0xCFD, 0x5A);
    EXPECT_EQ(machine.ReadConfigByte(0, 31, 3, 0x41), 0x5A);
    machine.OutDword(0xCF8, ConfigAddress(0, 31, 3, 0x00));
    machine.OutDword(0xCFC, 0x12345678);
    EXPECT_EQ(machine.InDword(0xCFC), 0x24D38086u);
    machine.PowerOn();
    EXPECT_EQ(machine.ReadConfigByte(0, 31, 3, 0x41), 0x00);
}

// Ports with no device read 0xFF per byte, so wider reads read all ones. Writes to them change
// nothing.
TEST_F(MachineTest, UnmappedPortsReadAllOnesAndIgnoreWrites) {
    for (uint16_t port : {0x0000, 0x0080, 0x1234, 0xFFFF}) {
        machine.OutByte(port, 0x00);
        EXPECT_EQ(machine.InByte(port), 0xFF) << port;
    }
    EXPECT_EQ(machine.InWord(0x0300), 0xFFFF);
    EXPECT_EQ(machine.InDword(0x0300), 0xFFFFFFFFu);
}

// A word write reaches the device as two byte writes, low port first: 0x1234 gives 0x34 (52) to
// port 46, then 0x12 (18) to port 47. The dword read joins those two bytes with 0xFF from each
// unmapped port.
TEST_F(MachineTest, MappedDeviceSeesBytesLowFirst) {
    ProbeDevice* device = machine.Adopt(new ProbeDevice);
    ASSERT_TRUE(machine.MapPorts(0x2E, 2, device));
    machine.OutWord(0x2E, 0x1234);
    EXPECT_EQ(device->seen, "w46=52 w47=18 ");
    EXPECT_EQ(machine.InWord(0x2E), 0x1234);
    EXPECT_EQ(machine.InDword(0x2E), 0xFFFF1234u);  // 0x30, 0x31 are unmapped
    EXPECT_EQ(machine.DeviceAt(0x2F), device);
    EXPECT_EQ(machine.DeviceAt(0x30), nullptr);
}

// Device a holds 0x290 to 0x297. The map is refused for any range that touches it, for a range
// that runs past port 0xFFFF and for a zero length. A range that starts right after it is
// accepted.
TEST_F(MachineTest, PortRangesNeverOverlap) {
    ProbeDevice* a = machine.Adopt(new ProbeDevice);
    ProbeDevice* b = machine.Adopt(new ProbeDevice);
    ASSERT_TRUE(machine.MapPorts(0x290, 8, a));
    EXPECT_FALSE(machine.MapPorts(0x297, 1, b));
    EXPECT_FALSE(machine.MapPorts(0x28F, 2, b));
    EXPECT_FALSE(machine.MapPorts(0xFFFF, 2, b));  // past the port space
    EXPECT_FALSE(machine.MapPorts(0x300, 0, b));
    EXPECT_TRUE(machine.MapPorts(0x298, 1, b));
}

// Machine PowerOn reaches every adopted part. Loading a preset deletes the adopted parts, drops
// their port maps and powers the machine on once, which is why the count reads 1.
TEST_F(MachineTest, PartsArePoweredOnAndReleasedWithTheBoard) {
    int deleted = 0;
    ProbeDevice* device = machine.Adopt(new ProbeDevice(&deleted));
    machine.MapPorts(0x305, 2, device);  // ports no board uses
    machine.OutByte(0x305, 7);
    uint32_t before = machine.PowerOnCount();
    machine.PowerOn();
    EXPECT_EQ(device->powerOns, 1);
    EXPECT_EQ(device->registers[0x05], 0);
    EXPECT_EQ(machine.PowerOnCount(), before + 1);
    ASSERT_TRUE(machine.LoadPreset("hzk-845"));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(machine.DeviceAt(0x305), nullptr);
    EXPECT_EQ(machine.PowerOnCount(), 1u);
}

// The default preset already holds 0:31.3, so a second function there is refused; a new location
// is accepted.
TEST_F(MachineTest, PciFunctionsAreUniquePerLocation) {
    EXPECT_FALSE(machine.AddPciFunction(new board::PciFunction(0, 31, 3)));
    EXPECT_TRUE(machine.AddPciFunction(new board::PciFunction(0, 9, 0)));
    EXPECT_NE(machine.Pci(0, 9, 0), nullptr);
}

// Filling with 0x55 first makes any byte the read does not write stand out.
std::string BiosId(board::Machine& m, uint32_t length) {
    std::string bytes(length, '\x55');
    m.ReadPhysical(board::Bios::kIdAddress, &bytes[0], length);
    return bytes;
}

// Each preset's id must be followed by its zero terminator within the first 200 bytes.
TEST(MachineBios, EveryPresetHoldsItsIdentificationAt0xFE0C1) {
    board::Machine machine;
    for (uint32_t i = 0; i < board::PresetCount(); ++i) {
        const board::Preset& preset = board::PresetAt(i);
        ASSERT_TRUE(machine.LoadPreset(preset.name));
        std::string id = BiosId(machine, 200);
        size_t length = strlen(preset.biosId);
        ASSERT_LT(length, 200u);
        EXPECT_EQ(id.substr(0, length + 1), std::string(preset.biosId) + '\0') << preset.name;
    }
}

// Below the F segment nothing is mapped, so bytes read 0xFF. A two-byte write at 0xFFFFF stores
// its first byte; the second falls past 1 MiB and is dropped.
TEST(MachineBios, MemoryOutsideTheFSegmentReadsAllOnes) {
    board::Machine machine;
    uint8_t bytes[4];
    machine.ReadPhysical(0xEFFFE, bytes, 4);  // two bytes below the segment, two inside
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    machine.WritePhysical(0xFFFFF, "\x12\x34", 2);  // the second byte is past 1 MiB
    machine.ReadPhysical(0xFFFFF, bytes, 2);
    EXPECT_EQ(bytes[0], 0x12);
    EXPECT_EQ(bytes[1], 0xFF);
}

// The 13 bytes include the terminating zero, so Show prints the new id as its own bios_id line.
TEST(MachineBios, ReflashedIdentificationIsReadBackAndShown) {
    board::Machine machine;
    machine.WritePhysical(board::Bios::kIdAddress, "MJPX1234 abc", 13);
    EXPECT_EQ(BiosId(machine, 13), std::string("MJPX1234 abc", 13));
    char text[2048];
    board::Text out(text, sizeof(text));
    machine.Show(out);
    EXPECT_NE(std::string(text).find("\nbios_id=MJPX1234 abc\n"), std::string::npos) << text;
}

// Presets are looked up by exact name only. A failed LoadPreset keeps the preset that was current.
TEST(MachinePresets, NamesAreFoundAndTheDefaultComesFirst) {
    EXPECT_EQ(&board::DefaultPreset(), &board::PresetAt(0));
    for (uint32_t i = 0; i < board::PresetCount(); ++i) {
        const board::Preset& preset = board::PresetAt(i);
        EXPECT_EQ(board::FindPreset(preset.name), &preset);
    }
    EXPECT_EQ(board::FindPreset("CJW-865PE"), nullptr);  // exact names only
    EXPECT_EQ(board::FindPreset(""), nullptr);
    board::Machine machine;
    EXPECT_FALSE(machine.LoadPreset("no-such-board"));
    EXPECT_EQ(&machine.CurrentPreset(), &board::DefaultPreset());
}

// Each south bridge where the utility looks for it, with the base register it reads.
TEST(MachinePresets, SouthBridgesSitWhereTheirKindIsFound) {
    // Each case reads the id dword at register 0, then the base word at the data port plus the
    // register's low two bits. Every base register listed here is dword-aligned, so that offset is
    // 0.
    struct Case {
        const char* preset;
        uint8_t device, function;
        uint32_t id;  // device << 16 | vendor
        uint8_t baseRegister;
        uint16_t base;  // as stored, before bit 0 is cleared
    };
    const Case cases[] = {
        {"cjw-865pe", 31, 3, 0x24D38086, 0x20, 0x0401},
        {"cjwv-845pe", 31, 3, 0x24C38086, 0x20, 0x0541},
        {"hzk-845", 31, 3, 0x24438086, 0x20, 0x5001},
        {"hzr-875p", 31, 3, 0x24D38086, 0x20, 0xEF01},
        {"pvx-p4x400", 17, 0, 0x31771106, 0xD0, 0x0501},
        {"kwr-nforce2", 1, 1, 0x006410DE, 0x54, 0x5101},
        {"kvt-kt600", 17, 0, 0x32271106, 0xD0, 0x0501},
        {"nfs-nforce2", 1, 1, 0x006410DE, 0x54, 0x5101},
        {"qsf-sis648", 2, 0, 0x00081039, 0, 0},  // the SiS base is fixed, no register
    };
    board::Machine machine;
    for (const Case& c : cases) {
        ASSERT_TRUE(machine.LoadPreset(c.preset)) << c.preset;
        machine.OutDword(0xCF8, ConfigAddress(0, c.device, c.function, 0));
        EXPECT_EQ(machine.InDword(0xCFC), c.id) << c.preset;
        if (!c.baseRegister) continue;
        machine.OutDword(0xCF8, ConfigAddress(0, c.device, c.function, c.baseRegister));
        EXPECT_EQ(machine.InWord(0xCFC + (c.baseRegister & 3)), c.base) << c.preset;
    }
}

// The clock hook returns whatever its context points at, so each entry's time is the value set
// before that access. Sequence numbers start at 1, and Write prints sequence, time, direction with
// width, port and value, all in hex except the first two.
TEST(MachineLog, RecordsEachAccessAndWrapsWhenFull) {
    board::Machine machine;
    uint32_t now = 40;
    machine.SetClock([](void* context) { return *static_cast<uint32_t*>(context); }, &now);
    machine.Log().Clear();
    machine.OutDword(0xCF8, 0x8000FB00);
    now = 41;
    machine.InWord(0xCFE);
    ASSERT_EQ(machine.Log().Count(), 2u);
    const board::Access& out = machine.Log().At(0);
    EXPECT_EQ(out.kind, board::AccessPortOut);
    EXPECT_EQ(out.width, 4);
    EXPECT_EQ(out.address, 0xCF8u);
    EXPECT_EQ(out.value, 0x8000FB00u);
    EXPECT_EQ(out.time, 40u);
    const board::Access& in = machine.Log().At(1);
    EXPECT_EQ(in.kind, board::AccessPortIn);
    EXPECT_EQ(in.value, 0x24D3u);
    EXPECT_EQ(in.sequence, 2u);
    char text[256];
    board::Text lines(text, sizeof(text));
    machine.Log().Write(lines);
    EXPECT_STREQ(text, "1 40 out32 0CF8 8000FB00\n2 41 in16 0CFE 24D3\n");

    // Entries run from 1 to total. The log keeps the last kCapacity of them, so the oldest one
    // left is total − kCapacity + 1 = 6.
    const uint32_t total = board::AccessLog::kCapacity + 5;
    for (uint32_t i = 2; i < total; ++i) machine.InByte(0x80);
    EXPECT_EQ(machine.Log().Count(), board::AccessLog::kCapacity);
    EXPECT_EQ(machine.Log().Total(), total);
    EXPECT_EQ(machine.Log().At(0).sequence, 6u);
    EXPECT_EQ(machine.Log().At(board::AccessLog::kCapacity - 1).sequence, total);
}

// A fault with count 2 strikes twice for its code and then stops, and other codes never match it.
// A count of 0 strikes until Clear. Unknown fault names are refused.
TEST(MachineFaults, StrikeTheirCountThenClear) {
    board::FaultTable faults;
    EXPECT_TRUE(faults.Inject("reject-code", 0x22604C, 2));
    EXPECT_FALSE(faults.Take(board::FaultRejectCode, 0x226050));
    EXPECT_TRUE(faults.Take(board::FaultRejectCode, 0x22604C));
    EXPECT_TRUE(faults.Take(board::FaultRejectCode, 0x22604C));
    EXPECT_FALSE(faults.Take(board::FaultRejectCode, 0x22604C));
    EXPECT_TRUE(faults.Inject(board::FaultRejectCode, 0x226044, 0));  // until cleared
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(faults.Take(board::FaultRejectCode, 0x226044));
    faults.Clear();
    EXPECT_FALSE(faults.Armed(board::FaultRejectCode, 0x226044));
    EXPECT_FALSE(faults.Inject("no-such-fault", 1, 1));
}

// Remember passes the name and value to the persist hook, but Restore does not. Remembered values
// outlive LoadPreset, and a name never stored recalls 0.
TEST(MachineRemembered, ValuesReachTheHostAndSurviveAReload) {
    struct Host {
        std::string name;
        uint32_t value = 0;
    } host;
    board::Machine machine;
    machine.SetPersistHook(
        [](void* context, const char* name, uint32_t value) {
            static_cast<Host*>(context)->name = name;
            static_cast<Host*>(context)->value = value;
        },
        &host);
    machine.Restore("Boots", 4);
    EXPECT_EQ(host.name, "");  // restoring is not a change
    machine.Remember("Boots", machine.Recall("Boots") + 1);
    EXPECT_EQ(host.name, "Boots");
    EXPECT_EQ(host.value, 5u);
    machine.LoadPreset("hzr-875p");
    EXPECT_EQ(machine.Recall("Boots"), 5u);
    EXPECT_EQ(machine.Recall("Resets"), 0u);
}

}  // namespace

namespace {

// Bit 7 of the index write is not part of the index, so 0xB0 selects byte 0x30. The CMOS bytes
// keep their values across PowerOn, port 0x70 reads 0xFF, and register 0x0D always reads 0x80.
TEST(MachineRtc, CmosRamSitsBehindPorts70And71AndOutlivesAReset) {
    board::Machine machine;
    machine.OutByte(0x70, 0x80 | 0x30);  // bit 7 masks NMI, not part of the index
    machine.OutByte(0x71, 0xA5);
    machine.OutByte(0x70, 0x31);
    machine.OutByte(0x71, 0x5A);
    machine.PowerOn();
    machine.OutByte(0x70, 0x30);
    EXPECT_EQ(machine.InByte(0x71), 0xA5);
    machine.OutByte(0x70, 0x31);
    EXPECT_EQ(machine.InByte(0x71), 0x5A);
    EXPECT_EQ(machine.InByte(0x70), 0xFF);  // write-only
    machine.OutByte(0x70, 0x0D);
    machine.OutByte(0x71, 0x00);
    EXPECT_EQ(machine.InByte(0x71), 0x80);  // RAM valid, whatever is written
}

}  // namespace
