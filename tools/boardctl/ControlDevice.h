#pragma once
// The board's control device (\\.\Qv_BoardCtl) as its clients open it: boardctl, and the test
// programs that read the board's state. The handle is owned here and closed in one place.
#include <windows.h>
#include <string.h>
#include <string>
#include <vector>

class ControlDevice {
public:
    ControlDevice()
        : handle_(CreateFileA("\\\\.\\Qv_BoardCtl", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~ControlDevice() {
        if (Open()) CloseHandle(handle_);
    }
    ControlDevice(const ControlDevice&) = delete;
    ControlDevice& operator=(const ControlDevice&) = delete;

    bool Open() const { return handle_ != INVALID_HANDLE_VALUE; }

    bool Send(DWORD code, const void* in, DWORD inSize) {
        DWORD returned = 0;
        return DeviceIoControl(handle_, code, const_cast<void*>(in), inSize, nullptr, 0, &returned,
                               nullptr) != 0;
    }

    // A text report; the buffer grows until the report fits.
    bool Report(DWORD code, std::string& text) {
        for (DWORD size = 1u << 16; size <= kLargestReport; size *= 4) {
            std::vector<char> buffer(size);
            DWORD returned = 0;
            if (DeviceIoControl(handle_, code, nullptr, 0, buffer.data(), size, &returned,
                                nullptr)) {
                text.assign(buffer.data(), strnlen(buffer.data(), returned));
                return true;
            }
        }
        return false;
    }

private:
    static const DWORD kLargestReport = 64u << 20;
    HANDLE handle_;
};
