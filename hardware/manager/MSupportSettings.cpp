// The settings file ".\qvpanel.ini": read and written at every use, never cached, so a change
// made by hand takes effect at the next read. The ".\" keeps the file in the working directory
// (a bare name would put it in the Windows folder).
#include "hardware/manager/MSupport.h"

#include <stdint.h>

#include <cmath>

#include "classlib/Format.h"
#include "hardware/clockgen/I2cClockGenIo.h"
#include "hardware/access/Rounding.h"

namespace {

const char kIniFile[] = ".\\qvpanel.ini";
// A write changes this copy beside the file, then puts it in the file's place in one step.
const char kIniCopy[] = ".\\qvpanel.ini.tmp";
const int kValueSize = 256;

const char kOverclock[] = "Overclock";
const char kInWatch[] = "InWatch";
const char kSafeFreq[] = "SafeFreq";
const char kVoltShift[] = "VoltShift";
const char kRecoverToDef[] = "RecoverToDef";
const char kNoShowOverClkMsg[] = "NoShowOverClkMsg";
const char kHWDefCPUClk[] = "HWDefCPUClk";

// The profile API's reading of a number: blanks, a sign, then the leading decimal digits. The
// digits gather modulo 2^32 as the API's own 32-bit conversion does, so a value too large for an
// int reads as the API reads it. Text with no digit there reads as 0.
int LeadingNumber(const AnsiString& text) {
    const char* c = text.c_str();
    while (*c == ' ' || *c == '\t') ++c;
    bool negative = *c == '-';
    if (*c == '+' || *c == '-') ++c;
    uint32_t digits = 0;
    for (; *c >= '0' && *c <= '9'; ++c) digits = digits * 10u + static_cast<uint32_t>(*c - '0');
    if (negative) digits = 0u - digits;
    return static_cast<int>(digits);
}

// The reads and writes of one process take turns. A write is a copy, a change and a replace: a
// second write in between would be lost with the first one's copy, and a read that holds the
// file open would make the replace fail.
class SettingsTurn {
public:
    SettingsTurn() { EnterCriticalSection(&Lock()); }
    ~SettingsTurn() { LeaveCriticalSection(&Lock()); }
    SettingsTurn(const SettingsTurn&) = delete;
    SettingsTurn& operator=(const SettingsTurn&) = delete;

private:
    // Kept for the whole life of the process: the watchdog thread may still write while the
    // process ends and its static objects go.
    static CRITICAL_SECTION& Lock() {
        static CRITICAL_SECTION* lock = [] {
            CRITICAL_SECTION* made = new CRITICAL_SECTION;
            InitializeCriticalSection(made);
            return made;
        }();
        return *lock;
    }
};

// A copy left by a cut, or by a write that failed, is never read; it may be read-only, as the
// file it was copied from.
void DropCopy() {
    SetFileAttributesA(kIniCopy, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(kIniCopy);
}

// The copy starts as the file is; with no file there is no copy, and the write makes one.
bool StartCopy() {
    DropCopy();
    if (CopyFileA(kIniFile, kIniCopy, FALSE)) return true;
    return GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool FlushToDisk(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool flushed = FlushFileBuffers(file) != FALSE;
    CloseHandle(file);
    return flushed;
}

// The copy takes the file's place only once it is on the disk, so that a cut at any point leaves
// the old file or the new one whole. Deleting a key of a file that does not exist writes nothing.
bool ReplaceByCopy() {
    if (GetFileAttributesA(kIniCopy) == INVALID_FILE_ATTRIBUTES)
        return GetFileAttributesA(kIniFile) == INVALID_FILE_ATTRIBUTES;
    return FlushToDisk(kIniCopy) &&
           MoveFileExA(kIniCopy, kIniFile, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

const char* OnOff(bool on) { return on ? "1" : "0"; }

}  // namespace

// An empty section name is no section: the board's keys read as their defaults when the board
// model is unknown.
AnsiString MSupport::ReadIniString(const AnsiString& section, const AnsiString& key) {
    if (section.IsEmpty()) return AnsiString();
    char value[kValueSize] = {};
    SettingsTurn turn;
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, kValueSize, kIniFile);
    return AnsiString(value);
}

// Only an absent or empty value gives the default; other text reads as the profile API reads it,
// so a word such as "off" reads as 0. The text read once is converted here: a second read through
// the API would cost the file again for the same answer.
int MSupport::ReadIniInt(const AnsiString& section, const AnsiString& key, int defaultValue) {
    AnsiString text = ReadIniString(section, key);
    if (text.IsEmpty()) return defaultValue;
    return LeadingNumber(text);
}

// Windows 9x has no replace in one step (MoveFileExA is not implemented there): it writes the file
// itself, as the profile API always did.
bool MSupport::WriteIniString(const AnsiString& section, const AnsiString& key, const char* value) {
    SettingsTurn turn;
    if (!StartCopy()) return false;
    if (WritePrivateProfileStringA(section.c_str(), key.c_str(), value, kIniCopy) &&
        ReplaceByCopy())
        return true;
    bool noReplace = GetLastError() == ERROR_CALL_NOT_IMPLEMENTED;
    DropCopy();
    return noReplace &&
           WritePrivateProfileStringA(section.c_str(), key.c_str(), value, kIniFile) != FALSE;
}

AnsiString MSupport::ReadBoardString(const AnsiString& key) {
    return ReadIniString(BoardModel, key);
}

int MSupport::ReadBoardInt(const AnsiString& key, int defaultValue) {
    return ReadIniInt(BoardModel, key, defaultValue);
}

// A number in the user's decimal format; absent, empty or not a number gives the default.
double MSupport::ReadIniNumber(const AnsiString& section, const AnsiString& key,
                               double defaultValue) {
    double value;
    if (!TryStrToFloat(ReadIniString(section, key), value)) return defaultValue;
    return value;
}

bool MSupport::GetInWatch() { return ReadIniInt(kOverclock, kInWatch, 0) != 0; }
void MSupport::SetInWatch(bool on) { WriteIniString(kOverclock, kInWatch, OnOff(on)); }

bool MSupport::GetVoltShift() { return ReadIniInt(kOverclock, kVoltShift, 0) != 0; }
void MSupport::SetVoltShift(bool on) { WriteIniString(kOverclock, kVoltShift, OnOff(on)); }

bool MSupport::GetRecoverToDef() { return ReadIniInt(kOverclock, kRecoverToDef, 0) != 0; }
void MSupport::SetRecoverToDef(bool on) { WriteIniString(kOverclock, kRecoverToDef, OnOff(on)); }

bool MSupport::GetNoShowOverClkMsg() { return ReadIniInt(kOverclock, kNoShowOverClkMsg, 0) != 0; }
void MSupport::SetNoShowOverClkMsg(bool on) {
    WriteIniString(kOverclock, kNoShowOverClkMsg, OnOff(on));
}

// The utility stores only clocks that are not below the default in whole MHz and that the chip
// made, so anything else on disk (0, a negative or a vanishing number, a clock past the chip's
// highest, not a number at all) was never a safe clock: programming it would run the chip at its
// lowest or highest PLL value at every start.
double MSupport::GetSafeFreq() {
    double mhz = ReadIniNumber(kOverclock, kSafeFreq, DefaultCpuClock);
    if (!std::isfinite(mhz) || BelowDefaultInWholeMhz(mhz) || AboveHighestClock(mhz))
        return DefaultCpuClock;
    return mhz;
}

bool MSupport::BelowDefaultInWholeMhz(double mhz) {
    return RoundByPattern(mhz, "0") < RoundByPattern(DefaultCpuClock, "0");
}

// A highest clock that could not be read sets no limit.
bool MSupport::AboveHighestClock(double mhz) {
    if (!ClockGen || mhz <= DefaultCpuClock) return false;
    double highest = ClockGen->GetHighestCpuClock();
    return highest > 0 && mhz > highest;
}

// Only a clock that is not below the hardware default in whole MHz is worth keeping; the value
// stored is the full clock.
void MSupport::StoreSafeFreq() {
    if (BelowDefaultInWholeMhz(CpuClock)) return;
    WriteIniString(kOverclock, kSafeFreq, FloatToStr(CpuClock).c_str());
}

void MSupport::ClearSafeFreq() { WriteIniString(kOverclock, kSafeFreq, nullptr); }

double MSupport::GetHWDefCPUClk() { return ReadIniNumber(kOverclock, kHWDefCPUClk, 0); }

void MSupport::SetHWDefCPUClk(double mhz) {
    WriteIniString(kOverclock, kHWDefCPUClk, FloatToStr(mhz).c_str());
}

bool MSupport::IsHWDefCPUClkChanged() {
    return std::trunc(GetHWDefCPUClk()) != std::trunc(DefaultCpuClock);
}
