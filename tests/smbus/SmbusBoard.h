#pragma once
// What the SMBus tests stand on: the in-process board carrying one south bridge's SMBus host
// controller and a RAM chip at the clock generator's address, the host search run on the driver
// path, and the host object the factory builds for the kind found.
#include <gtest/gtest.h>
#include <stdint.h>
#include <memory>
#include <string>

#include "board/Machine.h"
#include "board/smbus/RamSlave.h"
#include "hardware/smbus/I2CIo.h"
#include "support/InProcessBoard.h"

struct HostCase {
    int16_t kind;
    const char* name;
    const char* family;  // the kind whose register traffic this one repeats
    uint8_t device, function;
    uint16_t vendorId, deviceId;
    uint8_t baseRegister;  // 0: the fixed SiS base
    uint16_t base;
};

extern const HostCase kHostCases[8];
std::string CaseName(const ::testing::TestParamInfo<HostCase>& info);

class SmbusBoard {
public:
    static constexpr uint8_t kSlave = 0xD2;

    explicit SmbusBoard(const HostCase& host);
    ~SmbusBoard();

    InProcessBoard& Board() { return board_; }
    board::Machine& Machine() { return board_.Machine(); }
    board::SmbusBus& Bus() { return board_.Machine().Smbus(); }
    board::RamSlave& Slave() { return *slave_; }
    I2CIo& Host() { return *host_; }
    uint32_t Now() { return board_.Clock().Now(); }

    // The controller's register traffic since the last clear: "r00=02 w04=D3 ...", offsets from
    // the base, values in hex.
    std::string Trace();
    void ClearTrace() { Machine().Log().Clear(); }

private:
    InProcessBoard board_;
    board::PciRegister base_;
    board::PciFunctionDescription function_;
    board::Preset preset_;
    board::RamSlave* slave_;
    std::unique_ptr<I2CIo> host_;
    uint16_t baseAddress_;
};
