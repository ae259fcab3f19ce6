/*
 * Builds, for one host case, an in-process board whose preset holds a single PCI function for the
 * south bridge's SMBus controller, with a RAM slave attached at kSlave. It then runs the host
 * search through the driver path, checks that it finds the case's kind and base, and creates the
 * host object for that kind. The destructor clears the globals that the search and the board set.
 * Trace reduces the machine's access log to the controller's port traffic.
 */
#include "SmbusBoard.h"

#include <stdio.h>

#include "hardware/manager/MSupport.h"
#include "hardware/smbus/SMBusHosts.h"

// The manager object the host search reads; each board sets its driver fields and clears them
// again.
MSupport Support(MSupport::Idle);

// A base register of 0 (the SiS row) gives the function no registers, so the search must find that
// base without one.
const HostCase kHostCases[8] = {
    {101, "ICH2", "ICH2", 31, 3, 0x8086, 0x2443, 0x20, 0x0400},
    {102, "ICH4", "ICH2", 31, 3, 0x8086, 0x24C3, 0x20, 0x0400},
    {103, "ICH5", "ICH2", 31, 3, 0x8086, 0x24D3, 0x20, 0x0400},
    {301, "VT8233A", "VT8233A", 17, 0, 0x1106, 0x3147, 0xD0, 0x0500},
    {302, "VT8235", "VT8233A", 17, 0, 0x1106, 0x3177, 0xD0, 0x0500},
    {303, "VT8237", "VT8233A", 17, 0, 0x1106, 0x3227, 0xD0, 0x0500},
    {901, "nForce2", "nForce2", 1, 1, 0x10DE, 0x0064, 0x54, 0x5000},
    {501, "SiS962", "SiS962", 2, 0, 0x1039, 0x0008, 0, 0x10C0},
};

std::string CaseName(const ::testing::TestParamInfo<HostCase>& info) { return info.param.name; }

SmbusBoard::SmbusBoard(const HostCase& host) : baseAddress_(host.base) {
    // The configuration word holds the base with bit 0 set, as an I/O space indicator.
    base_ = {host.baseRegister, 2, uint32_t(host.base | 1)};
    // The register list points at the member base_; a case without a base register gets an empty
    // list.
    function_ = {0,
                 host.device,
                 host.function,
                 host.vendorId,
                 host.deviceId,
                 0,
                 0x0C0500,
                 host.baseRegister ? &base_ : nullptr,
                 host.baseRegister ? 1u : 0u};
    preset_ = {};
    preset_.name = host.name;
    preset_.description = "SMBus test board";
    preset_.biosId = "";
    preset_.pci = &function_;
    preset_.pciCount = 1;
    Machine().Load(preset_);
    slave_ = Machine().Adopt(new board::RamSlave);
    EXPECT_TRUE(slave_ && Bus().Attach(kSlave, slave_));

    Support.IsWinNT = true;
    Support.DriverHandle = InProcessBoard::Handle();
    // The search writes these globals; zeroing them first keeps a value left by an earlier board
    // from passing the checks below.
    SMBusHostKind = 0;
    SMBusBasePort = 0;
    IOInterface search;
    EXPECT_TRUE(search.DetectSMBusHost());
    EXPECT_EQ(host.kind, SMBusHostKind);
    EXPECT_EQ(host.base, SMBusBasePort);
    host_.reset(NewSMBusHost(SMBusHostKind, kSlave));
    EXPECT_TRUE(host_);
    // Clears the search's own traffic, so each test sees only its transactions.
    Bus().ClearLog();
    ClearTrace();
}

SmbusBoard::~SmbusBoard() {
    Support.IsWinNT = false;
    Support.DriverHandle = 0;
    SMBusHostKind = 0;
    SMBusBasePort = 0;
}

std::string SmbusBoard::Trace() {
    std::string trace;
    board::AccessLog& log = Machine().Log();
    for (uint32_t i = 0; i < log.Count(); ++i) {
        const board::Access& a = log.At(i);
        if (a.kind != board::AccessPortIn && a.kind != board::AccessPortOut) continue;
        // Only ports within 0x40 of the base count: with base 0x0400, port 0x0405 is shown as "05"
        // and port 0x0440 is skipped.
        if (a.address < baseAddress_ || a.address >= baseAddress_ + 0x40u) continue;
        char entry[16];
        snprintf(entry, sizeof entry, "%s%c%02X=%02X", trace.empty() ? "" : " ",
                 a.kind == board::AccessPortIn ? 'r' : 'w', unsigned(a.address - baseAddress_),
                 unsigned(a.value & 0xFF));
        trace += entry;
    }
    return trace;
}
