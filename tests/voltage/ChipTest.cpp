// The board's jumper-free voltage controllers alone, through the SMBus as a host controller
// drives it: the register file and its power-on state, the outputs it makes of it, and what a
// reset brings back.
#include <gtest/gtest.h>

#include <string>

#include "board/Machine.h"
#include "board/Text.h"
#include "board/voltage/AttansicVoltageChip.h"
#include "board/voltage/VoltageChips.h"

namespace {

// The one SMBus address every byte transfer below goes to.
const uint8_t kChip = board::kVoltageChipAddress;

// Loads a preset. When `chip` is given, it overrides the preset's controller model, processor
// millivolts and VID program register; otherwise those arguments are ignored.
struct Board {
    explicit Board(const char* preset, uint16_t processorMv = 0, uint8_t vidRegister = 0,
                   const char* chip = nullptr) {
        preset_ = *board::FindPreset(preset);
        if (chip) {
            preset_.voltageChip = chip;
            preset_.processorMv = processorMv;
            preset_.voltageVidRegister = vidRegister;
        }
        machine.Load(preset_);
    }
    board::AttansicVoltageChip* Chip() { return board::VoltageChipOf(machine); }
    uint8_t Read(uint8_t reg) {
        // The value is returned even when the read fails. The EXPECT records the failure, and the
        // result is whatever ReadByteData left of the 0x5A start.
        uint8_t value = 0x5A;
        EXPECT_TRUE(machine.Smbus().ReadByteData(kChip, reg, value)) << int(reg);
        return value;
    }
    void Write(uint8_t reg, uint8_t value) {
        EXPECT_TRUE(machine.Smbus().WriteByteData(kChip, reg, value)) << int(reg);
    }
    std::string Show() {
        // The 8192-byte buffer is static, so it is shared by every Board. Each call overwrites it
        // before Str takes its copy.
        static char buffer[8192];
        board::Text out(buffer, sizeof buffer);
        machine.Show(out);
        return out.Str();
    }

    board::Preset preset_;
    board::Machine machine;
};

// A null model means the preset carries no controller, and the loop moves on after checking that
// none was found. Every controller found starts at 2500 mV for the DIMM and must appear in Show's
// output with its model and both voltages.
TEST(VoltageChip, PresetsCarryTheirControllers) {
    struct Case {
        const char* preset;
        const char* model;  // null: none
        uint32_t coreMv;
        uint8_t vidRegister;
    } cases[] = {
        {"cjw-865pe", "ATXP3", 1500, 0},    {"cjwv-845pe", "ATXP3", 1550, 0},
        {"hzk-845", "ATXP3", 1750, 0},      {"hzr-875p", "ATXP3", 1400, 0},
        {"pvx-p4x400", "ATXP3", 1525, 0},   {"kvt-kt600", "ATXP1", 1650, 0},
        {"nfs-nforce2", "ATXP1", 1600, 10}, {"kwr-nforce2", nullptr, 0, 0},
        {"pxe-p4x266e", nullptr, 0, 0},     {"qsf-sis648", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        Board b(c.preset);
        board::AttansicVoltageChip* chip = b.Chip();
        ASSERT_EQ(chip != nullptr, c.model != nullptr) << c.preset;
        if (!chip) continue;
        EXPECT_STREQ(chip->Model(), c.model);
        EXPECT_EQ(chip->CoreMv(), c.coreMv) << c.preset;
        EXPECT_EQ(chip->VidProgramRegister(), c.vidRegister) << c.preset;
        EXPECT_EQ(chip->DimmMv(), 2500u);
        std::string shown = b.Show();
        EXPECT_NE(shown.find(std::string("voltage=") + c.model + "\n"), std::string::npos);
        EXPECT_NE(shown.find("voltage.core_mv=" + std::to_string(c.coreMv) + "\n"),
                  std::string::npos);
        EXPECT_NE(shown.find("voltage.dimm_mv=2500\n"), std::string::npos);
    }
}

// Each case puts the given model on kwr-nforce2 with a 1550 mV processor, checks the power-on
// registers, makes one write, reads the outputs, then resets. For example, ATXP3 with 0x28 in
// register 0 gives 1650 mV because bit 5 is set, while 0x08 leaves the processor's 1550 mV.
TEST(VoltageChip, RegistersAndTheOutputsTheyMake) {
    struct Case {
        const char* model;
        uint8_t vidRegister;
        uint8_t dimmPowerOn;
        uint8_t reg, value;  // one write
        uint32_t coreMv, dimmMv;
    } cases[] = {
        {"ATXP3", 0, 0x06, 0, 0x28, 1650, 2500},  // bit 5 hands the core the programmed VID
        {"ATXP3", 0, 0x06, 0, 0x08, 1550, 2500},  // without it the processor's own
        {"ATXP3", 0, 0x06, 0, 0x3F, 1075, 2500},
        {"ATXP3", 0, 0x06, 10, 0x20, 1550, 2500},  // not its program register
        {"ATXP3", 0, 0x06, 6, 0xF9, 1550, 2800},   // select in bits 2:1
        {"ATXP3", 0, 0x06, 6, 0x02, 1550, 2700},
        {"ATXP1", 0, 0x03, 6, 0xFE, 1550, 2600},  // select in bits 1:0
        {"ATXP1", 0, 0x03, 0, 0x20, 1850, 2500},
        {"ATXP1", 10, 0x03, 10, 0x27, 1675, 2500},  // strapped to register 10
        {"ATXP1", 10, 0x03, 0, 0x27, 1550, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " reg " + std::to_string(c.reg));
        Board b("kwr-nforce2", 1550, c.vidRegister, c.model);
        ASSERT_NE(b.Chip(), nullptr);
        EXPECT_EQ(b.Chip()->VidProgramRegister(), c.vidRegister);
        // 0xEC is 1110 1100: the three top bits high over the five VID bits 01100.
        EXPECT_EQ(b.Read(1), 0xEC) << "VID 01100 for 1.55 V, bits 7:5 high";
        EXPECT_EQ(b.Read(6), c.dimmPowerOn);
        for (uint8_t reg : {0, 5, 10}) EXPECT_EQ(b.Read(reg), 0) << int(reg);
        b.Write(c.reg, c.value);
        EXPECT_EQ(b.Read(c.reg), c.value);
        EXPECT_EQ(b.Chip()->CoreMv(), c.coreMv);
        EXPECT_EQ(b.Chip()->DimmMv(), c.dimmMv);
        // A reset (the clock generator's watchdog) brings the power-on state back.
        b.machine.PowerOn();
        // After the reset, register 6 is back at its model's power-on value and any other register
        // written is 0 again.
        EXPECT_EQ(b.Read(c.reg), c.reg == 6 ? c.dimmPowerOn : 0);
        EXPECT_EQ(b.Chip()->CoreMv(), 1550u);
        EXPECT_EQ(b.Chip()->DimmMv(), 2500u);
    }
}

// Register 1 ignores writes, and register 16 is outside the register file, so reads and writes
// there are not acknowledged. Block transfers are refused even at register 0.
TEST(VoltageChip, AcknowledgesOnlyByteDataWithinItsRegisterFile) {
    Board b("cjw-865pe");
    board::SmbusBus& bus = b.machine.Smbus();
    b.Write(1, 0x00);
    EXPECT_EQ(b.Read(1), 0xEE) << "the VID pins are read-only";
    uint8_t value = 0;
    EXPECT_FALSE(bus.ReadByteData(kChip, 16, value));
    EXPECT_FALSE(bus.WriteByteData(kChip, 16, 0));
    // The first byte 0x28 would raise the core if taken as a write to register 0. The final read
    // of 0 shows that the block write changed nothing.
    uint8_t data[board::SmbusBus::kMaxBlock] = {0x28};
    uint8_t count = 0;
    EXPECT_FALSE(bus.WriteBlock(kChip, 0, data, 1));
    EXPECT_FALSE(bus.ReadBlock(kChip, 0, data, count));
    EXPECT_EQ(b.Read(0), 0) << "a block write changes nothing";
}

}  // namespace
