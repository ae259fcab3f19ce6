/*
 * Counts the kernel handles and GDI objects this process holds. Each count asks the system's own
 * counter first; when that fails or answers zero, kernel handles come from the system-wide handle
 * table filtered by process id, and GDI objects from probing every handle index.
 */
#include "ProcessCounts.h"

#include <windows.h>

#include <vector>

namespace {

struct HandleTableHead {
    ULONG_PTR Count;
    ULONG_PTR Reserved;
};
struct HandleTableEntry {
    void* Object;
    ULONG_PTR Pid;
    ULONG_PTR Handle;
    ULONG Access;
    USHORT BackTrace;
    USHORT Type;
    ULONG Attributes;
    ULONG Reserved;
};
const ULONG kExtendedHandleInformation = 64;
const UINT_PTR kGdiIndices = 0x10000;

}  // namespace

long OwnKernelHandles() {
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count) return long(count);
    return KernelHandlesOf(GetCurrentProcessId());
}

long OwnGdiObjects() {
    if (DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return long(count);
    long count = 0;
    for (UINT_PTR index = 1; index < kGdiIndices; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++count;
    return count;
}

long KernelHandlesOf(unsigned long Pid) {
    using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
    auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return -1;
    std::vector<char> table(1 << 20);
    ULONG length = 0;
    LONG status;
    // Any nonzero status retries with a buffer four times larger: 1, 4, 16, 64 and then 256 MiB,
    // after which a failure gives -1.
    while ((status = query(kExtendedHandleInformation, table.data(), ULONG(table.size()),
                           &length)) != 0 &&
           table.size() < (1u << 28))
        table.resize(table.size() * 4);
    if (status != 0) return -1;
    // The buffer is read as a count followed by that many entries.
    auto* head = reinterpret_cast<const HandleTableHead*>(table.data());
    auto* entry = reinterpret_cast<const HandleTableEntry*>(head + 1);
    long count = 0;
    for (ULONG_PTR i = 0; i < head->Count; ++i)
        if (entry[i].Pid == Pid) ++count;
    return count;
}
