// The real Qv_I2cIo.sys as Wine's service control manager loads it, driven through
// DeviceIoControl. driver_test.sh runs the groups in order in a throw-away prefix:
//   Install.*   copies the driver into the drivers folder, creates and starts its service
//   Requests.*  good and malformed requests, concurrent requests on one handle
//   Board.*     the running board is QV_EXPECT_BOARD (BIOS identification, PCI identities)
//   Fault.*     a rejection injected with boardctl strikes once
#include <gtest/gtest.h>
#include <windows.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <thread>
#include <vector>
#include "board/Preset.h"
#include "board/Requests.h"

namespace {

// Devices in Win32 form: kDevice serves the I/O requests, and kControl reports the board's state.
const char kDevice[] = "\\\\.\\Qv_I2cIo";
const char kControl[] = "\\\\.\\Qv_BoardCtl";
const char kService[] = "Qv_I2cIo";

// An unset variable reads as empty, so callers compare without null checks.
std::string Env(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

// An open device, as the utility opens it (exclusive) or as boardctl does.
class Device {
public:
    // The default share of 0 opens the device exclusively, so another open of it fails while this
    // one lives.
    explicit Device(const char* path, DWORD share = 0)
        : handle_(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    // Only a valid handle is closed. Copying is deleted below, so the handle is closed once.
    ~Device() {
        if (Open()) CloseHandle(handle_);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    bool Open() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return handle_; }

    // In place, as the utility sends them: the same buffer and size both ways.
    bool Request(uint32_t code, std::vector<uint8_t>& buffer) {
        DWORD returned = 0;
        return DeviceIoControl(handle_, code, buffer.data(), DWORD(buffer.size()), buffer.data(),
                               DWORD(buffer.size()), &returned, nullptr) != 0;
    }

private:
    HANDLE handle_;
};

// Little-endian: 0x12345678 goes into bytes 78 56 34 12.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(value >> (8 * i));
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened before shifting by 24, so a set high bit does not land in a signed
    // int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

bool ReadPci(Device& device, uint32_t bus, uint32_t dev, uint32_t function, uint32_t reg,
             uint16_t& word) {
    // Layout: bus, device, function and register as 32-bit fields at 0, 4, 8 and 12. The answered
    // word is read from bytes 16 and 17.
    std::vector<uint8_t> b(20, 0);
    Put32(b, 0, bus);
    Put32(b, 4, dev);
    Put32(b, 8, function);
    Put32(b, 12, reg);
    if (!device.Request(board::kReadPciConfigWord, b)) return false;
    word = uint16_t(b[16] | b[17] << 8);
    return true;
}

bool ReadPort(Device& device, uint32_t port, uint8_t& value) {
    // Filled with 0xEE so that answer bytes the driver leaves untouched show up.
    std::vector<uint8_t> b(12, 0xEE);
    Put32(b, 0, port);
    if (!device.Request(board::kReadPortByte, b)) return false;
    value = b[4];
    // The answer at bytes 4 to 7 must be the byte zero-extended. A driver writing only byte 4
    // leaves 0xEE above it, so the check fails.
    return Get32(b, 4) == value;  // zero-extended
}

bool WriteIndexed(Device& device, uint32_t index, uint8_t value) {
    // Layout: index port, data port, index, then the value at 16. Bytes 12 to 15 stay zero.
    std::vector<uint8_t> b(20, 0);
    Put32(b, 0, 0x70);
    Put32(b, 4, 0x71);
    Put32(b, 8, index);
    Put32(b, 16, value);
    return device.Request(board::kWriteIndexedByte, b);
}

bool ReadIndexed(Device& device, uint32_t index, uint8_t& value) {
    std::vector<uint8_t> b(20, 0);
    Put32(b, 0, 0x70);
    Put32(b, 4, 0x71);
    Put32(b, 8, index);
    if (!device.Request(board::kReadIndexedByte, b)) return false;
    // The read request answers at byte 12, the field that a write leaves unused.
    value = b[12];
    return true;
}

std::string BiosId(Device& device) {
    // Header of 6 bytes: a 32-bit physical address, the length at byte 4, and the answer from byte
    // 6. 200 requested bytes need 206.
    std::vector<uint8_t> b(200 + 6, 0);
    Put32(b, 0, 0xFE0C1);
    b[4] = 200;
    if (!device.Request(board::kReadPhysicalMemory, b)) return "<rejected>";
    const char* id = reinterpret_cast<const char*>(b.data() + 6);
    // strnlen stops at 200, so an answer without a terminator is still bounded.
    return std::string(id, strnlen(id, 200));
}

// One line of the board's state report, through the control device.
std::string Shown(const char* key) {
    // A shared open, so it works next to the exclusive Device a test holds.
    Device control(kControl, FILE_SHARE_READ | FILE_SHARE_WRITE);
    // Zero-filled, so the report ends at its first zero byte when read as a C string.
    std::vector<char> text(1 << 20);
    DWORD returned = 0;
    if (!control.Open() || !DeviceIoControl(control.Handle(), board::kControlShow, nullptr, 0,
                                            text.data(), DWORD(text.size()), &returned, nullptr))
        return "<no report>";
    // The leading newline lets the first line match "\nkey=" like the rest. It also stops a key
    // from matching the tail of a longer key.
    std::string report = "\n" + std::string(text.data());
    std::string prefix = "\n" + std::string(key) + "=";
    size_t at = report.find(prefix);
    if (at == std::string::npos) return "<missing>";
    at += prefix.size();
    // On the last line find returns npos, and substr then takes the rest of the report.
    return report.substr(at, report.find('\n', at) - at);
}

// ---- install --------------------------------------------------------------------------------

TEST(Install, ServiceStartsAndTheDeviceOpens) {
    // Skipped unless the prefix is throw-away, because the test writes into the system drivers
    // folder and creates a service.
    if (Env("QV_THROWAWAY_PREFIX") != "1") GTEST_SKIP() << "only in a throw-away prefix";
    char system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
    std::string target = std::string(system) + "\\drivers\\Qv_I2cIo.sys";
    // FALSE lets the copy overwrite a driver left by an earlier run.
    ASSERT_TRUE(CopyFileA(QV_BIN_DIR "\\Qv_I2cIo.sys", target.c_str(), FALSE)) << GetLastError();

    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    ASSERT_NE(manager, nullptr) << GetLastError();
    SC_HANDLE service =
        CreateServiceA(manager, kService, kService, SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                       SERVICE_SYSTEM_START, SERVICE_ERROR_NORMAL, target.c_str(), nullptr, nullptr,
                       nullptr, nullptr, nullptr);
    // Saved before CloseServiceHandle, which may change the last error.
    DWORD createError = GetLastError();
    CloseServiceHandle(manager);
    ASSERT_NE(service, nullptr) << createError;
    BOOL started = StartServiceA(service, 0, nullptr);
    // Saved before the handle is closed, for the same reason.
    DWORD startError = GetLastError();
    CloseServiceHandle(service);
    ASSERT_TRUE(started) << startError;

    Device device(kDevice);
    EXPECT_TRUE(device.Open()) << GetLastError();
}

// ---- requests -------------------------------------------------------------------------------

class Requests : public ::testing::Test {
protected:
    // A device that fails to open stops each request test at its start.
    void SetUp() override { ASSERT_TRUE(device.Open()) << GetLastError(); }
    Device device{kDevice};
};

TEST_F(Requests, EachCodeAnswersFromTheBoard) {
    uint16_t word = 0;
    ASSERT_TRUE(ReadPci(device, 0, 31, 3, 0x00, word));
    EXPECT_EQ(word, 0x8086);
    ASSERT_TRUE(ReadPci(device, 0, 31, 3, 0x02, word));
    EXPECT_EQ(word, 0x24D3);
    ASSERT_TRUE(ReadPci(device, 0, 31, 3, 0x20, word));
    EXPECT_EQ(word, 0x0401);
    ASSERT_TRUE(ReadPci(device, 0, 7, 0, 0x00, word));
    // A function that answers nothing reads all ones.
    EXPECT_EQ(word, 0xFFFF);

    EXPECT_EQ(BiosId(device), board::DefaultPreset().biosId);

    ASSERT_TRUE(WriteIndexed(device, 0x40, 0x3C));
    uint8_t value = 0;
    ASSERT_TRUE(ReadIndexed(device, 0x40, value));
    EXPECT_EQ(value, 0x3C);

    // A raw port write takes the port at 0 and the value at 8. Writing index 0x41 to the index
    // port and then the value to the data port must act like WriteIndexed, as the following read
    // confirms.
    std::vector<uint8_t> write(12, 0);
    Put32(write, 0, 0x70);
    Put32(write, 8, 0x41);
    ASSERT_TRUE(device.Request(board::kWritePortByte, write));
    Put32(write, 0, 0x71);
    Put32(write, 8, 0x99);
    ASSERT_TRUE(device.Request(board::kWritePortByte, write));
    ASSERT_TRUE(ReadIndexed(device, 0x41, value));
    EXPECT_EQ(value, 0x99);
    ASSERT_TRUE(ReadPort(device, 0x80, value));
    EXPECT_EQ(value, 0xFF);
}

TEST_F(Requests, MalformedRequestsAreRejectedAndTheDriverKeepsServing) {
    struct Case {
        uint32_t code;
        DWORD inSize, outSize;
    };
    const Case cases[] = {
        {board::kReadPortByte, 11, 11},
        {board::kReadPortByte, 4, 4},
        {board::kReadPortByte, 12, 0},
        {board::kReadPortByte, 0, 12},
        {board::kWritePortByte, 13, 13},
        {board::kReadIndexedByte, 19, 19},
        {board::kReadIndexedByte, 20, 12},
        {board::kWriteIndexedByte, 8, 8},
        {board::kReadPciConfigWord, 16, 16},
        {board::kReadPciConfigWord, 20, 40},
        {board::kReadPhysicalMemory, 5, 5},
        {board::kReadPhysicalMemory, 205, 205},
        {board::kReadPhysicalMemory, 207, 207},
        {board::kReadPhysicalMemory, 0, 0},
        {0x226000, 12, 12},
        {0x226054, 20, 20},
        {0x22604D, 12, 12},
        {board::kControlShow, 0, 4096},
        {board::kControlSelectPreset, 8, 0},
    };
    // Guard bytes after each buffer catch a driver that writes past outSize.
    const size_t kGuard = 32;
    for (const Case& c : cases) {
        std::vector<uint8_t> in(c.inSize + kGuard, 0);
        // A well-formed physical-read header, so those cases fail on size alone. With a length of
        // 200, 206 bytes are needed, so 205 and 207 are each one off.
        Put32(in, 0, 0xFE0C1);
        in[4] = 200;  // the physical read's length field
        // The answer area is filled with 0xCC and must come back unchanged on rejection.
        std::vector<uint8_t> out(c.outSize + kGuard, 0xCC);
        DWORD returned = 12345;
        BOOL ok = DeviceIoControl(device.Handle(), c.code, c.inSize ? in.data() : nullptr, c.inSize,
                                  c.outSize ? out.data() : nullptr, c.outSize, &returned, nullptr);
        EXPECT_FALSE(ok) << std::hex << c.code << std::dec << " in " << c.inSize << " out "
                         << c.outSize;
        EXPECT_EQ(std::vector<uint8_t>(out.size(), 0xCC), out)
            << "answer written on a rejection, code " << std::hex << c.code;
        uint16_t word = 0;
        // A good request after each case shows that the driver still serves.
        ASSERT_TRUE(ReadPci(device, 0, 31, 3, 0, word)) << "driver stopped serving";
        EXPECT_EQ(word, 0x8086);
    }
}

TEST_F(Requests, ConcurrentRequestsOnOneHandleStayWhole) {
    const int kThreads = 4, kRounds = 150;
    // atoi reads the "<no report>" and "<missing>" markers as 0.
    uint32_t before = uint32_t(atoi(Shown("requests_accepted").c_str()));
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread owns one CMOS byte: an index/data pair that a torn request would mix up.
            for (int i = 0; i < kRounds; ++i) {
                // Values differ across threads and rounds: thread 2 in round 5 writes 2*61+5 =
                // 127.
                uint8_t expected = uint8_t(t * 61 + i), value = 0;
                uint16_t word = 0;
                if (!WriteIndexed(device, 0x50 + t, expected) ||
                    !ReadIndexed(device, 0x50 + t, value) || value != expected)
                    ++failures[t];
                if (!ReadPci(device, 0, 31, 3, 2, word) || word != 0x24D3) ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
    uint32_t after = uint32_t(atoi(Shown("requests_accepted").c_str()));
    // Three accepted requests per round (write, read, PCI): 4 * 150 * 3 = 1800. Unsigned
    // subtraction keeps the difference right across a wrap.
    EXPECT_EQ(after - before, uint32_t(kThreads * kRounds * 3));
}

// ---- the running board ----------------------------------------------------------------------

TEST(Board, IsTheExpectedPreset) {
    std::string name = Env("QV_EXPECT_BOARD");
    // Without a named board there is nothing to compare against.
    if (name.empty()) GTEST_SKIP() << "QV_EXPECT_BOARD not set";
    const board::Preset* preset = board::FindPreset(name.c_str());
    ASSERT_NE(preset, nullptr) << name;
    Device device(kDevice);
    ASSERT_TRUE(device.Open()) << GetLastError();
    EXPECT_EQ(BiosId(device), preset->biosId);
    // Checks the vendor word at 0 and the device word at 2 of each function in the preset.
    for (uint32_t i = 0; i < preset->pciCount; ++i) {
        const board::PciFunctionDescription& f = preset->pci[i];
        uint16_t vendor = 0, id = 0;
        ASSERT_TRUE(ReadPci(device, f.bus, f.device, f.function, 0, vendor));
        ASSERT_TRUE(ReadPci(device, f.bus, f.device, f.function, 2, id));
        EXPECT_EQ(vendor, f.vendorId) << name << " function " << i;
        EXPECT_EQ(id, f.deviceId) << name << " function " << i;
    }
}

// ---- injected faults ------------------------------------------------------------------------

TEST(Fault, InjectedRejectionStrikesOnce) {
    Device device(kDevice);
    ASSERT_TRUE(device.Open()) << GetLastError();
    uint8_t value = 0;
    // The first read takes the rejection injected beforehand, and the second must pass, so the
    // rejection struck exactly once.
    EXPECT_FALSE(ReadPort(device, 0x80, value));
    EXPECT_TRUE(ReadPort(device, 0x80, value));
    uint16_t word = 0;
    // Another code still answers after the rejection.
    EXPECT_TRUE(ReadPci(device, 0, 0, 0, 0, word));
}

}  // namespace
