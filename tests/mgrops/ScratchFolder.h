#pragma once
// A working directory of the test's own for as long as the object lives, so that ".\qvpanel.ini"
// starts absent and is removed afterwards, with the copy that a write changes beside it.
#include <windows.h>
#include <stdio.h>
#include <string>

class ScratchFolder {
public:
    ScratchFolder() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        GetCurrentDirectoryA(MAX_PATH, previous_);
        folder_ = std::string(temp) + "qv-mgrops-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        entered_ = SetCurrentDirectoryA(folder_.c_str()) != FALSE;
        DeleteFiles();
    }
    ~ScratchFolder() {
        DeleteFiles();
        SetCurrentDirectoryA(previous_);
        RemoveDirectoryA(folder_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool Entered() const { return entered_; }
    const std::string& Path() const { return folder_; }
    static constexpr const char* kFile = "qvpanel.ini";
    static constexpr const char* kCopy = "qvpanel.ini.tmp";

    // The settings file made to hold the text, its lines ending in CR LF as on a user's disk.
    static bool Write(const char* text) {
        FILE* file = fopen(kFile, "w");  // text mode
        if (!file) return false;
        bool written = fputs(text, file) >= 0;
        return fclose(file) == 0 && written;
    }

private:
    static void DeleteFiles() {
        for (const char* file : {kFile, kCopy}) {
            SetFileAttributesA(file, FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(file);
        }
    }

    std::string folder_;
    char previous_[MAX_PATH] = {};
    bool entered_ = false;
};
