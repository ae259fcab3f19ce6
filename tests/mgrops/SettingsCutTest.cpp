// The settings file under cuts: a writer of its own rewrites keys in a loop and is ended hard at
// many points of a write, as a power cut would end the utility; after each cut the file holds
// every key it held, each with its old value or, for the write that was cut, its new one. A stale
// copy that a cut leaves beside the file makes no later write fail.
#include <gtest/gtest.h>
#include <windows.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ScratchFolder.h"
#include "SettingsCut.h"

namespace {

const int kCuts = 40;
const DWORD kAllCutsMs = 240000;
const DWORD kWaitMs = 20000;  // for a start, a write or an end, on a loaded machine
const int kNoteLines = 150;

LONGLONG Counter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// The writer beside this program, started in this process's working directory, with progress
// memory of its own. Ended hard at a point of one of its writes, or when the object goes.
class CutWriter {
public:
    explicit CutWriter(long first) {
        std::string name = "qv-settings-cut-" + std::to_string(GetCurrentProcessId());
        mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(CutProgress), name.c_str());
        if (!mapping_) return;
        progress_ = static_cast<CutProgress*>(
            MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(CutProgress)));
        if (!progress_) return;
        ZeroMemory(const_cast<CutProgress*>(progress_), sizeof(CutProgress));
        std::string command = "\"" + WriterPath() + "\" " + name + " " + std::to_string(first) +
                              " " + std::to_string(GetCurrentProcessId());
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        started_ = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &process_) != FALSE;
        if (started_) CloseHandle(process_.hThread);
    }
    ~CutWriter() {
        if (started_) {
            Cut();
            CloseHandle(process_.hProcess);
        }
        if (progress_) UnmapViewOfFile(const_cast<CutProgress*>(progress_));
        if (mapping_) CloseHandle(mapping_);
    }
    CutWriter(const CutWriter&) = delete;
    CutWriter& operator=(const CutWriter&) = delete;

    bool Started() const { return started_; }
    const volatile CutProgress& Progress() const { return *progress_; }

    // Whether `count` writes have returned before the writer ended or the wait ran out.
    bool WaitForWrites(LONG count) const {
        for (DWORD begun = GetTickCount(); GetTickCount() - begun < kWaitMs;) {
            if (progress_->done >= count) return true;
            if (WaitForSingleObject(process_.hProcess, 1) == WAIT_OBJECT_0) break;
        }
        return progress_->done >= count;
    }

    // Ends the writer `fraction` of a write's mean time into the next write it begins; the point
    // is reached by the performance counter, since a sleep's steps are far coarser than a write.
    bool CutIntoNextWrite(double fraction) {
        LONG done = progress_->done;
        LONGLONG mean = progress_->ticksWriting / (done > 0 ? done : 1);
        LONG seen = progress_->started;
        for (DWORD begun = GetTickCount(); progress_->started == seen;)
            if (GetTickCount() - begun > kWaitMs) return false;
        LONGLONG at = progress_->startedAt + static_cast<LONGLONG>(fraction * double(mean));
        while (Counter() < at && progress_->done == seen) YieldProcessor();
        return Cut();
    }

    DWORD ExitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    static std::string WriterPath() {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        std::string path(self);
        return path.substr(0, path.find_last_of('\\') + 1) + "mgrops_settings_writer.exe";
    }
    bool Cut() {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 9);
        return WaitForSingleObject(process_.hProcess, kWaitMs) == WAIT_OBJECT_0;
    }

    HANDLE mapping_ = nullptr;
    volatile CutProgress* progress_ = nullptr;
    PROCESS_INFORMATION process_ = {};
    bool started_ = false;
};

// "Section/Key" to value, for every key line of the file as it is on the disk.
std::map<std::string, std::string> FileKeys() {
    std::ifstream in("qvpanel.ini", std::ios::binary);
    std::map<std::string, std::string> keys;
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
        } else if (line.find('=') != std::string::npos) {
            keys[section + "/" + line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
        }
    }
    return keys;
}

long FileSize() {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA("qvpanel.ini", GetFileExInfoStandard, &data)) return -1;
    return long(data.nFileSizeLow);
}

// The first key that differs, as the message of a failed comparison.
std::string FirstDifference(const std::map<std::string, std::string>& want,
                            const std::map<std::string, std::string>& have) {
    for (const auto& key : want) {
        auto found = have.find(key.first);
        if (found == have.end()) return key.first + " is missing";
        if (found->second != key.second)
            return key.first + "=" + found->second + ", not " + key.second;
    }
    for (const auto& key : have)
        if (!want.count(key.first)) return key.first + " was never written";
    return "";
}

// Section "Overclock" with every key the writer rewrites, and a long section it never touches,
// so that the file takes the writes a while.
void WriteFirstFile() {
    std::ofstream out("qvpanel.ini", std::ios::binary);
    out << "[Overclock]\r\n";
    for (const char* key : kCutKeys) out << key << "=first\r\n";
    out << "[CJW9XE]\r\n";
    for (int n = 0; n < kNoteLines; ++n)
        out << "Line" << n << "Label=" << std::string(100, char('a' + n % 26)) << "\r\n";
}

TEST(SettingsCut, ACutLeavesEveryKeyWithItsOldValueOrItsNewOne) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.Entered());
    WriteFirstFile();
    std::map<std::string, std::string> expected = FileKeys();
    ASSERT_EQ(expected.size(), size_t(kCutKeyCount + kNoteLines));
    long next = 0;  // the number of the next write
    int cuts = 0, cutWhileWriting = 0;
    for (DWORD begun = GetTickCount(); cuts < kCuts && GetTickCount() - begun < kAllCutsMs;) {
        CutWriter writer(next);
        ASSERT_TRUE(writer.Started());
        // A few whole writes first, to know how long one takes.
        ASSERT_TRUE(writer.WaitForWrites(2 + cuts % 3)) << "exit code " << writer.ExitCode();
        double fraction = double(cuts % 20) / 20.0;
        ASSERT_TRUE(writer.CutIntoNextWrite(fraction)) << "cut " << cuts;
        const volatile CutProgress& progress = writer.Progress();
        EXPECT_EQ(progress.failed, 0) << "cut " << cuts;
        for (long n = next; n < next + progress.done; ++n)
            expected[std::string("Overclock/") + kCutKeys[n % kCutKeyCount]] = std::to_string(n);
        std::map<std::string, std::string> file = FileKeys();
        if (progress.started > progress.done) {
            ++cutWhileWriting;
            long cut = next + progress.done;
            std::string key = std::string("Overclock/") + kCutKeys[cut % kCutKeyCount];
            auto found = file.find(key);
            if (found != file.end() && found->second == std::to_string(cut))
                expected[key] = found->second;
        }
        ASSERT_EQ(FirstDifference(expected, file), "")
            << "cut " << cuts << " at " << fraction << " of a write; the file has " << FileSize()
            << " bytes";
        next += progress.started;
        ++cuts;
    }
    EXPECT_GE(cuts, kCuts / 2);
    EXPECT_GE(cutWhileWriting, cuts / 4);
}

}  // namespace
