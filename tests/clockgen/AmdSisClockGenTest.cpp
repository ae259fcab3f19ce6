// The ICS clock generators of the Athlon and SiS boards, through the wire: what the utility reads
// from and writes into the virtual chips (the SMBus log, the driver's port writes), and the
// clocks those chips then truly make.
#include <gtest/gtest.h>
#include <math.h>
#include <future>
#include <string>
#include <vector>

#include "IcsBoard.h"
#include "board/Requests.h"
#include "board/clockgen/ClockChips.h"
#include "board/clockgen/PortWatchdog.h"
#include "hardware/clockgen/ICS94228Io.h"
#include "hardware/clockgen/ICS952005Io.h"
#include "hardware/manager/MSupport.h"

MSupport Support(MSupport::Idle);

namespace {

typedef std::vector<std::string> Traffic;

// Where each chip keeps its PLL: M and N in bytes 9 and 10 (N bit 0 in byte 9 bit 7) on the
// ICS94228, in bytes 11 and 12 (N bit 8 in byte 11 bit 7) on the others.
struct Board {
    const char* preset;
    const char* model;  // the board model the BIOS identification gives
    const char* chip;
    bool pllIn9;
};

const Board kK7v = {"k7v-kt400", "K7V", "ICS94228", true};
const Board kKwr = {"kwr-sis740", "KWR", "ICS9428", false};
const Board kJpx = {"jpx-sis650", "JPX", "ICS952005", false};
const Board kKqx = {"kqx-sis651", "KQX", "ICS952001", false};
const Board kBoards[] = {kK7v, kKwr, kJpx, kKqx};

int ChipM(const board::ClockChip& chip, bool pllIn9) {
    return chip.Register(pllIn9 ? 9 : 11) & 0x7F;
}

int ChipN(const board::ClockChip& chip, bool pllIn9) {
    if (pllIn9) return chip.Register(10) << 1 | chip.Register(9) >> 7;
    return (chip.Register(11) & 0x80) << 1 | chip.Register(12);
}

// The feedback value an ICS PLL needs for f with the chip's M and CPU divider 2.
double Feedback(const board::ClockChip& chip, bool pllIn9, double f) {
    return (ChipM(chip, pllIn9) + 2) * 2 * f / 14.31818 - 8;
}

// N as the chip is told: the ICS94228 cuts c rounded to a tenth, the others round c; held to
// nine bits.
int ExpectedN(const board::ClockChip& chip, bool pllIn9, double f) {
    double c = Feedback(chip, pllIn9, f);
    double n = pllIn9 ? floor(floor(c * 10 + 0.5) / 10) : floor(c + 0.5);
    return n < 0 ? 0 : n > 511 ? 511 : int(n);
}

double TrueMhz(uint32_t khz) { return khz / 1000.0; }

class AmdSisClockGen : public ::testing::Test {
protected:
    static void Program(IcsBoard& board, const Board& b, int m, int n) {
        if (b.pllIn9) {
            board.Poke(9, uint8_t(m | (n & 1) << 7));
            board.Poke(10, uint8_t(n >> 1));
        } else {
            board.Poke(10, board.Chip().Register(10) | 0x80);
            board.Poke(11, uint8_t(m | (n & 0x100) >> 1));
            board.Poke(12, uint8_t(n & 0xFF));
        }
    }
    void SetUp() override { UsePrivateSettings(); }
    void TearDown() override { Support.BoardModel = ""; }

    // The board with its hub and its clock generator as the detection finds them.
    void Find(IcsBoard& board, const Board& b) {
        Support.BoardModel = b.model;
        board.FindHub();
        board.FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr) << b.preset;
        ASSERT_STREQ(Support.ClockGen->GetName().c_str(), b.chip);
    }

    // Puts the chip's PLL where the utility reads exactly x MHz: the chip within 45 kHz of it,
    // at or above it where that can be (a band that begins at x then holds for both).
    void PlaceAt(IcsBoard& board, const Board& b, double x) {
        for (bool above : {true, false}) {
            for (int m = 1; m < 128; ++m) {
                for (int n = 0; n < 512; ++n) {
                    double d = 14.31818 * (n + 8) / (2 * (m + 2)) - x;
                    if (fabs(d) >= 0.045 || (above && d < 0)) continue;
                    Program(board, b, m, n);
                    ASSERT_NEAR(TrueMhz(board.Chip().CpuKHz()), x, 0.046);
                    ASSERT_EQ(Support.ClockGen->GetCpuClock(), x);
                    return;
                }
            }
        }
        FAIL() << "no M and N for " << x;
    }
};

// Each chip is found on its own board; the candidates before it read their identity and leave.
// On the SiS host every block read first writes the count into byte 8. The ICS94228 writes
// nothing, the ICS9428 sets the byte count to 0x17 after a read of count 0, the ICS952005 takes
// and gives back the semaphore with no transfer, the ICS952001 sets byte 10 bit 7.
TEST_F(AmdSisClockGen, DetectionOnEachBoard) {
    const Traffic kBeforeSis = {"w08:01", "r07", "w08:02", "r07", "w08:02", "r06", "w08:08", "r00"};
    struct Case {
        Board board;
        Traffic own;  // after the candidates before it
    };
    const Case cases[] = {
        {kK7v, {}},
        {kKwr, {"w08:00", "r00", "w08:17"}},
        {kJpx, {}},
        {kKqx, {"w08:01", "r0A", "w0A:80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board.preset);
        IcsBoard board(c.board.preset);
        Support.BoardModel = c.board.model;
        board.FindHub();
        board.ClearTraffic();
        board.FindClockGen();
        ASSERT_NE(Support.ClockGen, nullptr);
        EXPECT_STREQ(Support.ClockGen->GetName().c_str(), c.board.chip);
        Traffic expected = c.board.pllIn9 ? Traffic{"r07", "r07", "r06", "r00"} : kBeforeSis;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        EXPECT_EQ(board.Traffic(), expected);
        EXPECT_TRUE(WaitForSingleObject(Support.SMBusSemaphore, 0) == WAIT_OBJECT_0);
        ReleaseSemaphore(Support.SMBusSemaphore, 1, nullptr);
    }
}

// The SiS-range chips go by the board model alone, exact and case-sensitive, and by the hub's
// platform; a chip refused writes nothing into the chip (beyond the SiS host's own count byte).
TEST_F(AmdSisClockGen, BoardModelAndPlatformDecide) {
    struct Case {
        Board board;
        const char* model;
        const char* found;
    };
    const Case cases[] = {
        {kKwr, "KWR", "ICS9428"},   {kKwr, "KWRX", ""},         {kKwr, "kwr", ""},
        {kKwr, "KW", ""},           {kKwr, "JPX", ""},          {kKwr, "KQX", ""},
        {kJpx, "JPX", "ICS952005"}, {kJpx, "JPXD", ""},         {kJpx, "jpx", ""},
        {kJpx, "KWR", ""},          {kKqx, "KQX", "ICS952001"}, {kKqx, "KQXD", ""},
        {kKqx, "kqx", ""},          {kK7v, "KWR", "ICS94228"},  {kK7v, "", "ICS94228"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board.preset) + " as \"" + c.model + "\"");
        IcsBoard board(c.board.preset);
        board.FindHub();
        Support.BoardModel = c.model;
        uint8_t before[32];
        for (uint8_t i = 0; i < 32; ++i) before[i] = board.Chip().Register(i);
        board.FindClockGen();
        EXPECT_STREQ(Support.ClockGen ? Support.ClockGen->GetName().c_str() : "", c.found);
        if (*c.found) continue;
        for (uint8_t i = 0; i < 32; ++i) {
            if (i == 8) continue;
            EXPECT_EQ(board.Chip().Register(i), before[i]) << "byte " << int(i);
        }
    }
}

// The clock changes through N alone and the chip then runs at the clock asked for, to within one
// step of N (the ICS94228 cuts its step, so it may lie one step below); the utility reads back
// what the chip truly makes, with the AGP and PCI clocks that go with it. An N past nine bits is
// held at 511.
TEST_F(AmdSisClockGen, SetCpuClockProgramsNAndTheChipRunsThere) {
    const double kTargets[] = {90.0, 100.0, 112.0, 125.0, 133.3, 137.0, 150.0, 176.0, 210.0};
    for (const Board& b : kBoards) {
        IcsBoard board(b.preset);
        Find(board, b);
        int m = ChipM(board.Chip(), b.pllIn9);
        for (double target : kTargets) {
            SCOPED_TRACE(std::string(b.preset) + " at " + std::to_string(target));
            int n = ExpectedN(board.Chip(), b.pllIn9, target);
            Support.ClockGen->SetCpuClock(target);
            EXPECT_EQ(ChipN(board.Chip(), b.pllIn9), n);
            EXPECT_EQ(ChipM(board.Chip(), b.pllIn9), m);
            double truly = TrueMhz(board.Chip().CpuKHz());
            double read = Support.ClockGen->GetCpuClock();
            EXPECT_NEAR(read, truly, 0.051);
            if (n < 511) {
                EXPECT_NEAR(truly, target, b.pllIn9 ? 0.4 : 0.2);
                if (b.pllIn9) {
                    EXPECT_LT(truly, target + 0.1);
                }
            } else {
                EXPECT_GT(truly, 150.0);
                EXPECT_LT(truly, target);
            }
            EXPECT_NEAR(Support.ClockGen->GetAgpClock(read), TrueMhz(board.Chip().AgpKHz()), 0.1);
            EXPECT_NEAR(Support.ClockGen->GetPciClock(read), TrueMhz(board.Chip().PciKHz()), 0.1);
        }
    }
}

// What one clock change puts on the wire: the ICS94228 writes its first twelve bytes back as it
// read them but for M/N; the ICS952005 and ICS952001 write the byte count before the new N, and
// read the N bytes once more after it.
TEST_F(AmdSisClockGen, OneClockChangeOnTheWire) {
    {
        IcsBoard board(kK7v.preset);
        Find(board, kK7v);
        board.ClearTraffic();
        Support.ClockGen->SetCpuClock(140.0);
        int n = ChipN(board.Chip(), true);
        char write[64] = "w00";
        for (int i = 0; i < 12; ++i)
            snprintf(write + 3 + 3 * i, 4, "%c%02X", i ? ',' : ':', board.Chip().Register(i));
        EXPECT_EQ(board.Traffic(), (Traffic{"r00", "r00", write}));  // M, then the write-back
        EXPECT_EQ(n, ExpectedN(board.Chip(), true, 140.0));
        EXPECT_EQ(board.Chip().Register(4), 0x44);
    }
    struct Case {
        Board board;
        Traffic wire;
        uint8_t byte10, byte8;
    };
    const Case cases[] = {
        {kJpx,
         {"w08:01", "r0F", "w08:01", "r0B", "w08:03", "r0A", "w08:03", "w0A:80,93,93", "w08:03",
          "r0A"},
         0x80,
         3},
        {kKqx,
         {"w08:01", "r0F", "w08:01", "r0B", "w08:02", "r0B", "w08:02", "w0B:93,93", "w08:02",
          "r0B"},
         0x80,  // set by the detection, not by the clock change
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board.preset);
        IcsBoard board(c.board.preset);
        Find(board, c.board);
        board.ClearTraffic();
        Support.ClockGen->SetCpuClock(140.0);  // M 19: N = 403, 0x193
        EXPECT_EQ(board.Traffic(), c.wire);
        EXPECT_EQ(board.Chip().Register(10), c.byte10);
        EXPECT_EQ(board.Chip().Register(8), c.byte8);
    }
}

// The ICS94228's N: bit 0 into byte 9 bit 7 with M kept, bits 8:1 into byte 10; c is cut after
// rounding to a tenth (x.94 gives x, x.96 gives x + 1), where the ICS952005 rounds it (x.94 gives
// x + 1).
TEST_F(AmdSisClockGen, Ics94228NBitsAndItsCutFeedback) {
    // With M 25 and divider 2: c = 54 f / 14.31818 - 8, the reciprocal as the chip class holds it.
    auto at = [](double c) { return (c + 8) / (54 * 0.06984127871000365); };
    {
        IcsBoard board(kK7v.preset);
        Find(board, kK7v);
        ICS94228Io& chip = static_cast<ICS94228Io&>(*Support.ClockGen);
        board.Poke(9, 0x99);
        chip.WriteN(368);
        EXPECT_EQ(board.Chip().Register(9), 0x19);
        EXPECT_EQ(board.Chip().Register(10), 184);
        EXPECT_EQ(chip.GetN(), 368);
        chip.WriteN(369);
        EXPECT_EQ(board.Chip().Register(9), 0x99);
        EXPECT_EQ(board.Chip().Register(10), 184);
        EXPECT_EQ(chip.GetN(), 369);
        EXPECT_EQ(chip.GetM(), 25);

        EXPECT_EQ(chip.FreqToN(at(368.94)), 368);
        EXPECT_EQ(chip.FreqToN(at(368.96)), 369);
        EXPECT_EQ(chip.FreqToN(at(368.5)), 368);
        EXPECT_EQ(chip.FreqToN(300.0), 511);
    }
    IcsBoard sis(kJpx.preset);
    Find(sis, kJpx);
    sis.Poke(11, 25);
    ICS952005Io& other = static_cast<ICS952005Io&>(*Support.ClockGen);
    EXPECT_EQ(other.FreqToN(at(368.94)), 369);
    EXPECT_EQ(other.FreqToN(300.0), 511);
}

// A failed read is never written back: with the chip gone, the ICS94228's twelve-byte write-back
// and byte-4 write and the ICS952005's count and N writes are not even tried.
TEST_F(AmdSisClockGen, NothingIsWrittenAfterAFailedRead) {
    for (const Board& b : {kK7v, kJpx}) {
        SCOPED_TRACE(b.preset);
        IcsBoard board(b.preset);
        Find(board, b);
        board.Board().Clock().SetStep(25);  // the host's waits give up sooner
        board.Bus().SetAbsent(board::kClockChipAddress, true);
        board.ClearTraffic();
        if (b.pllIn9) {
            static_cast<ICS94228Io&>(*Support.ClockGen).WriteN(369);
            Support.ClockGen->EnableWatchdog(true);
        } else {
            static_cast<ICS952005Io&>(*Support.ClockGen).WriteN(369);
        }
        for (const std::string& t : board.Traffic())
            EXPECT_TRUE(t[0] == 'r' || t.rfind("w08:", 0) == 0) << t;  // reads and their counts
        EXPECT_FALSE(board.Traffic().empty());
        EXPECT_TRUE(WaitForSingleObject(Support.SMBusSemaphore, 0) == WAIT_OBJECT_0);
        ReleaseSemaphore(Support.SMBusSemaphore, 1, nullptr);
    }
}

// The default clock from the straps (ICS9428, ICS952005) and from the band of the present clock
// (ICS94228, ICS952001). The ICS94228 keeps a board stepped below its band at that band's
// default; the ICS952001 answers the present clock itself between its bands.
TEST_F(AmdSisClockGen, DefaultClock) {
    struct Strapped {
        Board board;
        int strap;
        double mhz;
    };
    const Strapped strapped[] = {
        {kKwr, 0, 66.66},  {kKwr, 2, 166.66}, {kKwr, 20, 137.33}, {kKwr, 26, 142.66},
        {kKwr, 31, 200.0}, {kJpx, 7, 133.6},  {kJpx, 8, 200.05},  {kJpx, 14, 166.04},
        {kJpx, 16, 100.2}, {kJpx, 28, 166.7},
    };
    for (const Strapped& c : strapped) {
        SCOPED_TRACE(std::string(c.board.preset) + " FS " + std::to_string(c.strap));
        IcsBoard board(c.board.preset, c.strap);
        Find(board, c.board);
        EXPECT_EQ(Support.ClockGen->GetDefaultCpuClock(), c.mhz);
        EXPECT_NEAR(Support.ClockGen->GetCpuClock(), c.mhz, 0.25);  // the chip runs there
    }
    struct Present {
        Board board;
        double x, mhz;
    };
    const Present present[] = {
        {kK7v, 66.0, 100.0},  {kK7v, 97.0, 100.0},  {kK7v, 98.0, 100.0},  {kK7v, 129.9, 100.0},
        {kK7v, 130.0, 100.0}, {kK7v, 130.5, 100.0}, {kK7v, 131.0, 133.0}, {kK7v, 163.0, 133.0},
        {kK7v, 163.5, 133.0}, {kK7v, 164.0, 166.0}, {kK7v, 196.9, 166.0}, {kK7v, 197.5, 200.0},
        {kK7v, 200.0, 200.0}, {kK7v, 220.0, 200.0}, {kKqx, 97.0, 97.0},   {kKqx, 98.0, 100.0},
        {kKqx, 128.9, 100.0}, {kKqx, 129.5, 129.5}, {kKqx, 130.0, 133.3}, {kKqx, 133.0, 133.3},
        {kKqx, 160.0, 133.3}, {kKqx, 160.9, 160.9}, {kKqx, 161.1, 200.0}, {kKqx, 200.0, 200.0},
        {kKqx, 220.0, 200.0},
    };
    for (const Board& b : {kK7v, kKqx}) {
        IcsBoard board(b.preset);
        Find(board, b);
        for (const Present& c : present) {
            if (std::string(c.board.preset) != b.preset) continue;
            SCOPED_TRACE(std::string(b.preset) + " at " + std::to_string(c.x));
            ASSERT_NO_FATAL_FAILURE(PlaceAt(board, b, c.x));
            EXPECT_EQ(Support.ClockGen->GetDefaultCpuClock(), c.mhz);
        }
    }
}

// The AGP and PCI dividers follow the band of the present clock, read anew at every call; in the
// gaps its comparisons leave (130 to 131 MHz, and 164 to 165 for the ICS952005's AGP) the
// utility takes the last choice, where the chip stays in a neighbouring band. Elsewhere the
// read-outs are the chip's true clocks.
TEST_F(AmdSisClockGen, AgpAndPciAtTheBandEdges) {
    struct Case {
        Board board;
        double x;
        int agp, pci;
        bool chipAgrees;
    };
    const Case cases[] = {
        {kK7v, 66.6, 1, 4, true},    {kK7v, 66.7, 3, 6, true},    {kK7v, 129.9, 3, 6, true},
        {kK7v, 130.0, 6, 12, false}, {kK7v, 130.9, 6, 12, false}, {kK7v, 131.0, 4, 8, true},
        {kK7v, 159.9, 4, 8, true},   {kK7v, 160.0, 5, 10, true},  {kK7v, 164.7, 5, 10, true},
        {kK7v, 199.9, 5, 10, true},  {kK7v, 200.0, 6, 12, true},  {kJpx, 66.6, 6, 6, true},
        {kJpx, 66.7, 3, 3, true},    {kJpx, 129.9, 3, 3, true},   {kJpx, 130.5, 6, 6, false},
        {kJpx, 131.0, 4, 4, true},   {kJpx, 159.9, 4, 4, true},   {kJpx, 160.0, 4, 5, true},
        {kJpx, 162.0, 4, 5, true},   {kJpx, 163.9, 4, 5, true},   {kJpx, 164.0, 6, 5, false},
        {kJpx, 164.7, 6, 5, false},  {kJpx, 165.0, 5, 5, true},   {kJpx, 189.9, 5, 5, true},
        {kJpx, 190.0, 5, 6, true},   {kJpx, 199.9, 5, 6, true},   {kJpx, 200.0, 6, 6, true},
        {kKqx, 130.0, 6, 6, false},  {kKqx, 162.0, 4, 5, true},
    };
    for (const Board& b : {kK7v, kJpx, kKqx}) {
        IcsBoard board(b.preset);
        Find(board, b);
        for (const Case& c : cases) {
            if (std::string(c.board.preset) != b.preset) continue;
            SCOPED_TRACE(std::string(b.preset) + " at " + std::to_string(c.x));
            ASSERT_NO_FATAL_FAILURE(PlaceAt(board, b, c.x));
            EXPECT_EQ(Support.ClockGen->GetAgpDivider(), c.agp);
            EXPECT_EQ(Support.ClockGen->GetPciDivider(), c.pci);
            // The ICS94228's dividers work on twice the clock; the SiS chips' PCI on the clock.
            double agp = floor(2 * c.x / c.agp * 10 + 0.5) / 10;
            double pci = floor((b.pllIn9 ? 2 : 1) * c.x / c.pci * 10 + 0.5) / 10;
            EXPECT_NEAR(Support.ClockGen->GetAgpClock(c.x), agp, 1e-9);
            EXPECT_NEAR(Support.ClockGen->GetPciClock(c.x), pci, 1e-9);
            if (!c.chipAgrees) continue;
            EXPECT_NEAR(Support.ClockGen->GetAgpClock(c.x), TrueMhz(board.Chip().AgpKHz()), 0.1);
            EXPECT_NEAR(Support.ClockGen->GetPciClock(c.x), TrueMhz(board.Chip().PciKHz()), 0.1);
        }
    }
    // 162 MHz on the ICS952005: AGP 81.0 and PCI 32.4.
    IcsBoard board(kJpx.preset);
    Find(board, kJpx);
    ASSERT_NO_FATAL_FAILURE(PlaceAt(board, kJpx, 162.0));
    EXPECT_EQ(Support.ClockGen->GetAgpClock(162.0), 81.0);
    EXPECT_EQ(Support.ClockGen->GetPciClock(162.0), 32.4);
}

// The ICS952001's default memory clock from its memory divider (byte 15 bits 7:4) and its
// default CPU clock, and the SiS 651 hub's memory clock that keeps their proportion.
TEST_F(AmdSisClockGen, Ics952001DefaultMemoryClockAndTheSis651) {
    IcsBoard board(kKqx.preset);
    Find(board, kKqx);
    ASSERT_STREQ(Support.Mch->GetName().c_str(), "SiS 651");
    struct Case {
        uint8_t byte15;
        double x, memory, hubAtX;
    };
    const Case cases[] = {
        {0x10, 200.0, 133.0, 133.0},  // c = 2 x 200 / 3 lies between 131 and 160
        {0x10, 100.0, 166.0, 166.0},  // c = 2 x 100 / 3 lies below 99
        {0x10, 133.3, 166.0, 166.0},  // the board as it starts: DDR333
        {0x10, 140.0, 166.0, 174.3},  // stepped up from 133.3: the memory follows
        {0x00, 100.0, 100.0, 100.0},  // memory divider 2: c = 100
        {0x40, 133.3, 166.0, 166.0},  // divider 4: c = 66.7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "byte 15 " << std::hex << int(c.byte15) << std::dec << " at " << c.x);
        board.Poke(15, c.byte15);
        ASSERT_NO_FATAL_FAILURE(PlaceAt(board, kKqx, c.x));
        EXPECT_EQ(Support.ClockGen->GetDefaultMemClock(), c.memory);
        EXPECT_EQ(Support.Mch->GetMemClock(c.x), c.hubAtX);
    }
}

// The watchdogs called directly. The ICS94228's is byte 4 of a five-byte read-modify-write, each
// hold ending with the chip's 10 ms: 0x7F loads, 0xFF arms, 0x44 disarms; a clock change while
// armed does not start the count again. The SiS chips' is two I/O ports, written through the
// driver's port-write code without the SMBus semaphore and without SMBus traffic. The ICS9428
// keeps the timing hubs' bytes 9 and 10.
TEST_F(AmdSisClockGen, WatchdogRegistersAndPorts) {
    {
        IcsBoard board(kK7v.preset);
        Find(board, kK7v);
        board.ClearTraffic();
        DWORD start = GetTickCount();
        Support.ClockGen->SetWatchdogTimer(40);
        EXPECT_GE(GetTickCount() - start, 9u);
        EXPECT_EQ(board.Chip().Register(4), 0x7F);
        EXPECT_FALSE(board.Chip().WatchdogArmed());
        Support.ClockGen->EnableWatchdog(true);
        EXPECT_TRUE(board.Chip().WatchdogArmed());
        EXPECT_NEAR(board.Chip().WatchdogLeftMs(), 45000, 100);  // the chip's own 45 s
        std::string armed = "w00";
        for (int i = 0; i < 5; ++i) {
            char byte[4];
            snprintf(byte, sizeof byte, "%c%02X", i ? ',' : ':', board.Chip().Register(i));
            armed += byte;
        }
        Traffic wire = board.Traffic();
        ASSERT_EQ(wire.size(), 4u);
        EXPECT_EQ(wire[0], "r00");
        EXPECT_EQ(wire[3], armed);
        EXPECT_EQ(wire[3].substr(wire[3].size() - 2), "FF");
        uint32_t deadline = board.Machine().Millis() + board.Chip().WatchdogLeftMs();
        Support.ClockGen->SetCpuClock(137.0);
        EXPECT_EQ(board.Machine().Millis() + board.Chip().WatchdogLeftMs(), deadline);
        Support.ClockGen->EnableWatchdog(false);
        EXPECT_EQ(board.Chip().Register(4), 0x44);
        EXPECT_FALSE(board.Chip().WatchdogArmed());
    }
    {
        // The ICS9428 keeps the ICS950905's: 290-ms steps in byte 9, enable bits 6:5 of byte 10.
        IcsBoard board(kKwr.preset);
        Find(board, kKwr);
        board.Poke(10, 0x01);
        Support.ClockGen->SetWatchdogTimer(40);
        EXPECT_EQ(board.Chip().Register(9), 137);
        Support.ClockGen->EnableWatchdog(true);
        EXPECT_EQ(board.Chip().Register(10), 0x61);
        EXPECT_NEAR(board.Chip().WatchdogLeftMs(), 137 * 290, 100);
        Support.ClockGen->EnableWatchdog(false);
        EXPECT_EQ(board.Chip().Register(10), 0x01);
        EXPECT_FALSE(board.Chip().WatchdogArmed());
        EXPECT_EQ(board::PortWatchdogOf(board.Machine()), nullptr);
    }
    for (const Board& b : {kJpx, kKqx}) {
        SCOPED_TRACE(b.preset);
        IcsBoard board(b.preset);
        Find(board, b);
        board::PortWatchdog* ports = board::PortWatchdogOf(board.Machine());
        ASSERT_NE(ports, nullptr);
        board.ClearTraffic();
        board.Board().ClearRequests();
        ASSERT_EQ(WaitForSingleObject(Support.SMBusSemaphore, 0), WAIT_OBJECT_0);
        // Held by the test: a watchdog call that waited for it would never end.
        auto calls = std::async(std::launch::async, [] {
            Support.ClockGen->SetWatchdogTimer(40);
            Support.ClockGen->EnableWatchdog(true);
        });
        ASSERT_EQ(calls.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        ReleaseSemaphore(Support.SMBusSemaphore, 1, nullptr);
        EXPECT_TRUE(ports->Armed());
        EXPECT_NEAR(ports->LeftMs(), 40000, 100);
        Support.ClockGen->EnableWatchdog(false);
        EXPECT_FALSE(ports->Armed());
        EXPECT_TRUE(board.Traffic().empty());
        std::vector<std::pair<uint32_t, uint32_t>> writes;  // port, value
        for (const SeamRequest& r : board.Board().Requests()) {
            ASSERT_EQ(r.code, DWORD(board::kWritePortByte));
            ASSERT_EQ(r.in.size(), 12u);
            writes.push_back({r.in[0] | r.in[1] << 8, r.in[8]});
        }
        EXPECT_EQ(writes, (std::vector<std::pair<uint32_t, uint32_t>>{
                              {0x104A, 40}, {0x104B, 0x9F}, {0x104B, 0x1F}}));
    }
}

// The watchdog thread on these chips: started by a clock change, re-armed by a second one, ended
// when asked. The ICS94228 sees byte 4 go 0x7F, 0xFF (before the first new N), then 0x44, 0xFF,
// and 0x44 at the end; the SiS boards' ports see 40 s and 0x9F, then 0x1F, 0x9F, and 0x1F.
TEST_F(AmdSisClockGen, WatchdogThreadOnTheWire) {
    {
        IcsBoard board(kK7v.preset);
        Find(board, kK7v);
        board.ClearTraffic();
        Support.SetCpuClock(134.0, true);
        EXPECT_TRUE(board.Chip().WatchdogArmed());
        Support.SetCpuClock(135.0, true);
        Support.EndWatchdogThread();
        EXPECT_FALSE(board.Chip().WatchdogArmed());
        EXPECT_EQ(InWatchOnDisk(), 0);
        std::vector<std::string> byte4;  // the watchdog's five-byte writes, and "N" for a new N
        for (const std::string& t : board.Traffic()) {
            if (t.rfind("w00:", 0) != 0) continue;
            size_t bytes = (t.size() - 3) / 3;
            byte4.push_back(bytes == 5 ? t.substr(t.size() - 2) : bytes == 12 ? "N" : t);
        }
        EXPECT_EQ(byte4, (Traffic{"7F", "FF", "N", "44", "FF", "N", "44"}));
        EXPECT_NEAR(TrueMhz(board.Chip().CpuKHz()), 135.0, 0.4);
    }
    IcsBoard board(kJpx.preset);
    Find(board, kJpx);
    board.Machine().Log().Clear();
    Support.SetCpuClock(135.0, true);
    board::PortWatchdog* ports = board::PortWatchdogOf(board.Machine());
    ASSERT_NE(ports, nullptr);
    EXPECT_TRUE(ports->Armed());
    Support.SetCpuClock(136.0, true);
    Support.EndWatchdogThread();
    EXPECT_FALSE(ports->Armed());
    EXPECT_EQ(InWatchOnDisk(), 0);
    std::vector<std::pair<uint32_t, uint32_t>> writes;  // port, value
    board::AccessLog& log = board.Machine().Log();
    for (uint32_t i = 0; i < log.Count(); ++i) {
        const board::Access& a = log.At(i);
        if (a.kind == board::AccessPortOut && (a.address == 0x104A || a.address == 0x104B))
            writes.push_back({a.address, a.value});
    }
    EXPECT_EQ(writes,
              (std::vector<std::pair<uint32_t, uint32_t>>{
                  {0x104A, 40}, {0x104B, 0x9F}, {0x104B, 0x1F}, {0x104B, 0x9F}, {0x104B, 0x1F}}));
    EXPECT_NEAR(TrueMhz(board.Chip().CpuKHz()), 136.0, 0.2);
}

}  // namespace
