// The kernel driver's device and its service: open the device; failing that, start the service;
// failing that, install the driver file and the service and start it. The service is never
// stopped, changed or removed.
#include <string.h>

#include "hardware/manager/MSupport.h"

namespace {

const char DriversFolder[] = "\\drivers\\";
const char ErrorCaption[] = "Error";
const char ServiceExistsText[] = "failure: CreateService, ERROR_SERVICE_EXISTS !";
const char CreateServiceFailedText[] = "CreateService failure!";

// Joins the parts into a MAX_PATH buffer; a join that does not fit answers false rather than
// being cut into some other path.
bool JoinPath(char (&path)[MAX_PATH], const char* head, const char* middle, const char* tail) {
    const size_t headLength = strlen(head);
    const size_t middleLength = strlen(middle);
    const size_t tailLength = strlen(tail);
    if (headLength + middleLength + tailLength >= MAX_PATH) {
        return false;
    }
    memcpy(path, head, headLength);
    memcpy(path + headLength, middle, middleLength);
    memcpy(path + headLength + middleLength, tail, tailLength + 1);
    return true;
}

// GetSystemDirectoryA and GetCurrentDirectoryA answer 0 on failure and the needed size when the
// buffer is too small.
bool FitsFolderAnswer(DWORD length) { return length != 0 && length < MAX_PATH; }

bool DriverTargetPath(char (&target)[MAX_PATH], const char* fileName) {
    char systemFolder[MAX_PATH];
    return FitsFolderAnswer(GetSystemDirectoryA(systemFolder, MAX_PATH)) &&
           JoinPath(target, systemFolder, DriversFolder, fileName);
}

// A working directory that is a drive root already ends in a backslash.
bool DriverSourcePath(char (&source)[MAX_PATH], const char* fileName) {
    char workingFolder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, workingFolder);
    if (!FitsFolderAnswer(length)) {
        return false;
    }
    const char* separator = workingFolder[length - 1] == '\\' ? "" : "\\";
    return JoinPath(source, workingFolder, separator, fileName);
}

bool IsOpen(HANDLE device) { return device != INVALID_HANDLE_VALUE; }

HANDLE OpenDevice(const char* devicePath) {
    return CreateFileA(devicePath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool MSupport::OpenDriver(const char* devicePath, const char* fileName, const char* serviceName) {
    DriverHandle = OpenDevice(devicePath);
    if (IsOpen(DriverHandle)) {
        return true;
    }
    if (!StartDriverService(serviceName)) {
        char target[MAX_PATH];
        if (!DriverTargetPath(target, fileName)) {
            return false;
        }
        // A driver file already in the drivers folder is used as it is, never replaced.
        if (!FileExists(target)) {
            char source[MAX_PATH];
            if (!DriverSourcePath(source, fileName) || !FileExists(source)) {
                return false;
            }
            if (!CopyFileA(source, target, FALSE)) {
                return false;
            }
        }
        if (!CreateDriverService(serviceName, target, SERVICE_KERNEL_DRIVER, SERVICE_SYSTEM_START,
                                 true)) {
            return false;
        }
    }
    DriverHandle = OpenDevice(devicePath);
    return IsOpen(DriverHandle);
}

bool MSupport::StartDriverService(const char* serviceName) {
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager) {
        return false;
    }
    SC_HANDLE service = OpenServiceA(manager, serviceName, SERVICE_START | SERVICE_STOP);
    CloseServiceHandle(manager);
    if (!service) {
        return false;
    }
    const bool started = StartServiceA(service, 0, nullptr) != 0;
    CloseServiceHandle(service);
    return started;
}

bool MSupport::CreateDriverService(const char* serviceName, const char* driverPath,
                                   DWORD serviceType, DWORD startType, bool startNow) {
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager) {
        return false;
    }
    SC_HANDLE service = CreateServiceA(manager, serviceName, serviceName, SERVICE_ALL_ACCESS,
                                       serviceType, startType, SERVICE_ERROR_NORMAL, driverPath,
                                       nullptr, nullptr, nullptr, nullptr, nullptr);
    const DWORD error = service ? ERROR_SUCCESS : GetLastError();
    CloseServiceHandle(manager);
    if (!service) {
        MessageBoxA(nullptr,
                    error == ERROR_SERVICE_EXISTS ? ServiceExistsText : CreateServiceFailedText,
                    ErrorCaption, MB_TOPMOST);
        return false;
    }
    if (startNow && !StartServiceA(service, 0, nullptr)) {
        CloseServiceHandle(service);
        return false;
    }
    CloseServiceHandle(service);
    return true;
}

// GetFileAttributesA takes any path up to MAX_PATH; OpenFile's structure holds only 128.
bool MSupport::FileExists(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
