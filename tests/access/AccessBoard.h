#pragma once
// What the access tests put on the in-process board: a board described here (PCI functions,
// BIOS identification), a port latch and an index/data register pair, and the two paths.
#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Machine.h"
#include "hardware/access/IOInterface.h"
#include "hardware/manager/MSupport.h"
#include "support/InProcessBoard.h"

// A byte port that reads back what was last written.
class Latch : public board::PortDevice {
public:
    static constexpr uint8_t kPowerOn = 0xC7;
    uint8_t value = kPowerOn;
    uint8_t ReadPort(uint16_t) override { return value; }
    void WritePort(uint16_t, uint8_t v) override { value = v; }
    void PowerOn() override { value = kPowerOn; }
};

// An index port and a data port in front of 256 registers.
class RegisterPair : public board::PortDevice {
public:
    uint8_t index = 0;
    uint8_t registers[256] = {};
    uint8_t ReadPort(uint16_t port) override { return port & 1 ? index : registers[index]; }
    void WritePort(uint16_t port, uint8_t v) override {
        if (port & 1) {
            index = v;
        } else {
            registers[index] = v;
        }
    }
    void PowerOn() override {}
};

struct PciFunctionAt {
    uint8_t bus, device, function;
    uint16_t vendor, deviceId;
    std::vector<board::PciRegister> registers;
};

// A board of the test's own; it lives as long as the machine uses it, and stays where it is.
class TestBoard {
public:
    TestBoard(const char* biosId, std::vector<PciFunctionAt> functions)
        : biosId_(biosId), functions_(std::move(functions)) {
        for (const PciFunctionAt& f : functions_) {
            board::PciFunctionDescription d = {};
            d.bus = f.bus;
            d.device = f.device;
            d.function = f.function;
            d.vendorId = f.vendor;
            d.deviceId = f.deviceId;
            d.registers = f.registers.data();
            d.registerCount = static_cast<uint32_t>(f.registers.size());
            descriptions_.push_back(d);
        }
        preset_ = {};
        preset_.name = "test";
        preset_.description = "test board";
        preset_.biosId = biosId_.c_str();
        preset_.pci = descriptions_.data();
        preset_.pciCount = static_cast<uint32_t>(descriptions_.size());
    }
    TestBoard(const TestBoard&) = delete;
    TestBoard& operator=(const TestBoard&) = delete;
    const board::Preset& Preset() const { return preset_; }

private:
    std::string biosId_;
    std::vector<PciFunctionAt> functions_;
    std::vector<board::PciFunctionDescription> descriptions_;
    board::Preset preset_;
};

// The board with the ports 0x80 (latch) and 0x295/0x296 (index, data) on it; the driver path
// (NT family, device open) unless a test chooses the direct path.
class OnBoard : public ::testing::Test {
protected:
    static constexpr uint16_t kLatchPort = 0x80;
    static constexpr uint16_t kIndexPort = 0x295;
    static constexpr uint16_t kDataPort = 0x296;

    void SetUp() override {
        Load("", {});
        UseDriverPath();
        SMBusHostKind = 0;
        SMBusBasePort = 0;
    }
    void TearDown() override {
        Support.IsWinNT = false;
        Support.DriverHandle = 0;
        SMBusHostKind = 0;
        SMBusBasePort = 0;
    }

    void Load(const char* biosId, std::vector<PciFunctionAt> functions) {
        std::unique_ptr<TestBoard> next(new TestBoard(biosId, std::move(functions)));
        board::Machine& machine = board_.Machine();
        machine.Load(next->Preset());
        description_ = std::move(next);
        latch_ = machine.Adopt(new Latch);
        pair_ = machine.Adopt(new RegisterPair);
        ASSERT_TRUE(latch_ && pair_);
        ASSERT_TRUE(machine.MapPorts(kLatchPort, 1, latch_));
        // Odd: the index port; even: the data port.
        ASSERT_TRUE(machine.MapPorts(kIndexPort, 2, pair_));
        board_.ClearRequests();
        machine.Log().Clear();
    }
    void UseDriverPath() {
        Support.IsWinNT = true;
        Support.DriverHandle = InProcessBoard::Handle();
    }
    void UseDirectPath() {
        Support.IsWinNT = false;
        Support.DriverHandle = 0;
    }
    void Reject(uint32_t code) {
        board_.Machine().Faults().Inject(board::FaultRejectCode, code, 0);
    }

    // The port and configuration accesses the machine saw, in order.
    std::vector<board::Access> Accesses() {
        std::vector<board::Access> seen;
        board::AccessLog& log = board_.Machine().Log();
        for (uint32_t i = 0; i < log.Count(); ++i) {
            const board::Access& a = log.At(i);
            if (a.kind == board::AccessPortIn || a.kind == board::AccessPortOut ||
                a.kind == board::AccessConfigRead) {
                seen.push_back(a);
            }
        }
        return seen;
    }

public:
    InProcessBoard board_;
    std::unique_ptr<TestBoard> description_;
    Latch* latch_ = nullptr;
    RegisterPair* pair_ = nullptr;
};

inline uint32_t Field(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width && offset + i < bytes.size(); ++i) {
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return value;
}
