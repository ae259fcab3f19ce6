// The board's south-bridge GPIO blocks alone, through the processor's ports and configuration
// cycles: where each block is decoded, what its pins select, and what the hardware monitor's core
// input sees.
#include <gtest/gtest.h>

#include <string.h>
#include <string>

#include "board/Machine.h"
#include "board/Text.h"
#include "board/monitor/HwMonitorChip.h"
#include "board/monitor/MonitorChips.h"
#include "board/voltage/GpioBlocks.h"
#include "board/voltage/SouthBridgeGpio.h"
#include "board/voltage/Vt823xGpio.h"

namespace {

uint32_t ConfigAddress(uint8_t device, uint8_t function, uint8_t reg) {
    return 0x80000000u | uint32_t(device) << 11 | uint32_t(function) << 8 | (reg & 0xFC);
}

void WriteConfigWord(board::Machine& m, uint8_t device, uint8_t function, uint8_t reg,
                     uint16_t value) {
    m.OutDword(0xCF8, ConfigAddress(device, function, reg));
    m.OutWord(uint16_t(0xCFC + (reg & 3)), value);
}

std::string Shown(board::Machine& m) {
    static char text[16384];
    board::Text out(text, sizeof text);
    m.Show(out);
    return text;
}

int32_t MonitorCore(board::Machine& m) {
    return board::MonitorChipOf(m)->Input(board::InputVCoreA);
}

struct BoardCase {
    const char* preset;
    const char* model;
    uint8_t device, function, reg;  // the configuration word with the base
    uint16_t stored;                // as the BIOS left it, bit 0 set
    uint8_t coreByte, coreMask;     // a byte and its bits that hold the core select
    uint8_t raising;                // a value of that byte that raises the core
    int32_t powerOnCoreMv;
};

const BoardCase kBoards[] = {
    {"gia-845", "ICH", 31, 0, 0x58, 0x0481, 0x0E, 0x0C, 0x00, 1450},
    {"gib-845pe", "ICH", 31, 0, 0x58, 0x0481, 0x38, 0x03, 0x00, 1450},
    {"gic-865pe", "ICH", 31, 0, 0x58, 0x0481, 0x0E, 0x20, 0x00, 1600},
    {"gva-p4x400", "VT823x", 17, 0, 0x88, 0x0801, 0x4F, 0x30, 0x20, 1500},
    {"gvb-kt600", "VT823x", 17, 0, 0x88, 0x0801, 0x4F, 0x30, 0x20, 1650},
    {"gsa-sis648", "SiS96x", 0, 0, 0x68, 0x0801, 0x65, 0x06, 0x00, 1500},
};

}  // namespace

// Each board's block where its base register says, the straps on its pins, and the monitor's
// core input at what the strapped select gives; the same after a reset that follows writes.
TEST(GpioBlocks, EachBoardDecodesItsBlockAtTheStoredBase) {
    board::Machine m;
    for (const BoardCase& c : kBoards) {
        SCOPED_TRACE(c.preset);
        ASSERT_TRUE(m.LoadPreset(c.preset));
        board::SouthBridgeGpio* block = board::GpioBlockOf(m);
        ASSERT_NE(block, nullptr);
        EXPECT_STREQ(block->Model(), c.model);
        m.OutDword(0xCF8, ConfigAddress(c.device, c.function, c.reg));
        EXPECT_EQ(m.InWord(uint16_t(0xCFC + (c.reg & 3))), c.stored);
        uint16_t base = uint16_t(c.stored & ~1u);
        EXPECT_EQ(block->Base(), base);
        EXPECT_EQ(m.InByte(uint16_t(base + c.coreByte)) & c.coreMask, c.coreMask);
        EXPECT_EQ(block->CoreSelect(), 3);
        EXPECT_EQ(MonitorCore(m), c.powerOnCoreMv);
        std::string shown = Shown(m);
        EXPECT_NE(shown.find(std::string("\ngpio=") + c.model + "\n"), std::string::npos);
        EXPECT_NE(shown.find("\ngpio.core_mv=" + std::to_string(c.powerOnCoreMv) + "\n"),
                  std::string::npos)
            << shown;

        m.OutByte(uint16_t(base + c.coreByte), c.raising);
        EXPECT_GT(MonitorCore(m), c.powerOnCoreMv);
        m.PowerOn();
        EXPECT_EQ(block->CoreSelect(), 3);
        EXPECT_EQ(MonitorCore(m), c.powerOnCoreMv);
    }
}

TEST(GpioBlocks, BoardsWithoutWiredPinsHaveNoBlock) {
    board::Machine m;
    for (const char* preset : {"cjw-865pe", "hzk-845", "pvx-p4x400", "qsf-sis648"}) {
        ASSERT_TRUE(m.LoadPreset(preset));
        EXPECT_EQ(board::GpioBlockOf(m), nullptr) << preset;
    }
}

// The block follows its base register: the old ports fall silent, the new ones reach the same
// bytes, and a base of 0 decodes nothing at all.
TEST(GpioBlocks, MovingTheBaseMovesTheBlock) {
    board::Machine m;
    ASSERT_TRUE(m.LoadPreset("gia-845"));
    m.OutByte(0x0480 + 0x0E, 0x04);
    WriteConfigWord(m, 31, 0, 0x58, 0x0C01);
    EXPECT_EQ(m.InByte(0x0480 + 0x0E), 0xFF);
    EXPECT_EQ(m.InByte(0x0C00 + 0x0E), 0x04);
    m.OutByte(0x0C00 + 0x0E, 0x08);
    EXPECT_EQ(board::GpioBlockOf(m)->CoreSelect(), 2);
    EXPECT_EQ(m.InByte(0x0C3F), 0x00);  // the last byte of 64
    EXPECT_EQ(m.InByte(0x0C40), 0xFF);

    WriteConfigWord(m, 31, 0, 0x58, 0x0001);
    EXPECT_EQ(board::GpioBlockOf(m)->Base(), 0);
    for (uint16_t port : {0x0000, 0x000E, 0x0038}) EXPECT_EQ(m.InByte(port), 0xFF) << port;
    m.OutByte(0x000E, 0x00);
    EXPECT_EQ(board::GpioBlockOf(m)->CoreSelect(), 2);

    // The SiS block moves with the host bridge's word, not the LPC bridge's.
    ASSERT_TRUE(m.LoadPreset("gsa-sis648"));
    WriteConfigWord(m, 0, 0, 0x68, 0x0E01);
    EXPECT_EQ(m.InByte(0x0E00 + 0x65) & 0x06, 0x06);
    EXPECT_EQ(m.InByte(0x0800 + 0x65), 0xFF);
}

// The regulators follow the pins the board wires, wherever they lie: the ICH5's core select
// spans two bytes, the SiS DIMM select too; the monitor's core input moves only when the core
// select changes, so a sensor set by hand stays through other writes.
TEST(GpioBlocks, PinsSelectTheVoltages) {
    board::Machine m;
    ASSERT_TRUE(m.LoadPreset("gic-865pe"));
    board::SouthBridgeGpio& ich5 = *board::GpioBlockOf(m);
    const struct {
        uint8_t byte0E, byte38;
        uint8_t core, dimm;
        int32_t coreMv;
        uint32_t dimmMv;
    } ich5Cases[] = {
        {0x00, 0x00, 0, 0, 1760, 2500}, {0x20, 0x00, 1, 0, 1680, 2500},
        {0x00, 0x01, 2, 0, 1648, 2500}, {0x38, 0xFF, 3, 3, 1600, 2800},
        {0xD7, 0xFE, 0, 2, 1760, 2700},
    };
    for (const auto& c : ich5Cases) {
        m.OutByte(0x0480 + 0x0E, c.byte0E);
        m.OutByte(0x0480 + 0x38, c.byte38);
        EXPECT_EQ(ich5.CoreSelect(), c.core) << int(c.byte0E) << " " << int(c.byte38);
        EXPECT_EQ(ich5.DimmSelect(), c.dimm) << int(c.byte0E);
        EXPECT_EQ(MonitorCore(m), c.coreMv);
        EXPECT_EQ(ich5.DimmMv(), c.dimmMv);
    }
    board::SetMonitorInput(m, "vcorea_mv", 1234);
    m.OutByte(0x0480 + 0x0E, 0x00);  // the DIMM select moves, the core select stays 0
    EXPECT_EQ(MonitorCore(m), 1234);

    ASSERT_TRUE(m.LoadPreset("gsa-sis648"));
    board::SouthBridgeGpio& sis = *board::GpioBlockOf(m);
    const struct {
        uint8_t byte64, byte65;
        uint8_t dimm;
    } sisCases[] = {
        {0x00, 0x00, 0}, {0x80, 0x00, 1}, {0x7F, 0x40, 2}, {0xFF, 0xBF, 1}, {0x80, 0x40, 3}};
    for (const auto& c : sisCases) {
        m.OutByte(0x0800 + 0x64, c.byte64);
        m.OutByte(0x0800 + 0x65, c.byte65);
        EXPECT_EQ(sis.DimmSelect(), c.dimm) << int(c.byte64) << " " << int(c.byte65);
    }
}

// VIA: the input bytes show what the outputs drive and take no writes; a pin held from outside
// shows in the input byte and selects the voltage; a reset lets go and restores the straps.
TEST(GpioBlocks, ViaInputsMirrorTheOutputsUnlessHeld) {
    board::Machine m;
    ASSERT_TRUE(m.LoadPreset("gva-p4x400"));
    auto& via = static_cast<board::Vt823xGpio&>(*board::GpioBlockOf(m));
    EXPECT_EQ(m.InByte(0x0800 + 0x4F), 0x30);
    EXPECT_EQ(m.InByte(0x0800 + 0x4B), 0x30);
    m.OutByte(0x0800 + 0x4F, 0x20);
    m.OutByte(0x0800 + 0x4E, 0x80);
    EXPECT_EQ(m.InByte(0x0800 + 0x4B), 0x20);
    EXPECT_EQ(m.InByte(0x0800 + 0x4A), 0x80);
    EXPECT_EQ(via.CoreSelect(), 2);
    EXPECT_EQ(via.DimmSelect(), 2);
    EXPECT_EQ(MonitorCore(m), 1650);
    EXPECT_EQ(via.DimmMv(), 2700u);

    m.OutByte(0x0800 + 0x4B, 0x00);  // an input: the write changes nothing
    EXPECT_EQ(m.InByte(0x0800 + 0x4B), 0x20);

    via.HoldInput(0x4B, 0x10);
    EXPECT_EQ(m.InByte(0x0800 + 0x4B), 0x10);
    EXPECT_EQ(m.InByte(0x0800 + 0x4F), 0x20);
    EXPECT_EQ(via.CoreSelect(), 1);
    EXPECT_EQ(MonitorCore(m), 1575);
    via.ReleaseInputs();
    EXPECT_EQ(via.CoreSelect(), 2);

    via.HoldInput(0x4B, 0x00);
    m.PowerOn();
    EXPECT_EQ(m.InByte(0x0800 + 0x4B), 0x30);
    EXPECT_EQ(m.InByte(0x0800 + 0x4A), 0x00);
    EXPECT_EQ(MonitorCore(m), 1500);
}
