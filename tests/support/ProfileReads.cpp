/*
 * Records the section and key of each profile read this program makes by rewriting its own import
 * address entries. The constructor takes the real readers from kernel32, finds the entries holding
 * them and stores the forwarders there; each forwarder calls Note and then the real function. Note
 * fills the instance Watcher points at, under that instance's lock. The destructor finds the
 * entries by the forwarders' addresses and stores the real ones back.
 */
#include "ProfileReads.h"

#include <windows.h>

namespace {

using StringReader = DWORD(WINAPI*)(LPCSTR, LPCSTR, LPCSTR, LPSTR, DWORD, LPCSTR);
using IntReader = UINT(WINAPI*)(LPCSTR, LPCSTR, INT, LPCSTR);

ProfileReads* Watcher = nullptr;
StringReader RealString = nullptr;
IntReader RealInt = nullptr;

DWORD WINAPI CountedString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR out, DWORD size,
                           LPCSTR file) {
    ProfileReads::Note(section, key);
    return RealString(section, key, fallback, out, size, file);
}

UINT WINAPI CountedInt(LPCSTR section, LPCSTR key, INT fallback, LPCSTR file) {
    ProfileReads::Note(section, key);
    return RealInt(section, key, fallback, file);
}

// The import address entry of this program that holds Target, or null.
ULONG_PTR* ImportEntryOf(const void* target) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress) return nullptr;
    // Descriptors end at a zero Name and each thunk list at a zero entry; an entry matches by the
    // address it holds, so the first one holding Target is returned, whichever library lists it.
    auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    for (; library->Name; ++library) {
        auto* entry = reinterpret_cast<ULONG_PTR*>(base + library->FirstThunk);
        for (; *entry; ++entry)
            if (*entry == reinterpret_cast<ULONG_PTR>(target)) return entry;
    }
    return nullptr;
}

void Store(ULONG_PTR* entry, const void* value) {
    DWORD was = 0;
    // The page may be read-only, so it is made writable for the store and then given its former
    // protection back.
    VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &was);
    *entry = reinterpret_cast<ULONG_PTR>(value);
    VirtualProtect(entry, sizeof *entry, was, &was);
}

template <class Function>
Function Export(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

}  // namespace

ProfileReads::ProfileReads() {
    RealString = Export<StringReader>("GetPrivateProfileStringA");
    RealInt = Export<IntReader>("GetPrivateProfileIntA");
    ULONG_PTR* stringEntry = ImportEntryOf(reinterpret_cast<void*>(RealString));
    ULONG_PTR* intEntry = ImportEntryOf(reinterpret_cast<void*>(RealInt));
    // A program that does not import the number reader cannot call it but through the text one.
    if (Watcher || !stringEntry) return;
    Watcher = this;
    Store(stringEntry, reinterpret_cast<void*>(CountedString));
    if (intEntry) Store(intEntry, reinterpret_cast<void*>(CountedInt));
    watching_ = true;
}

ProfileReads::~ProfileReads() {
    if (!watching_) return;
    Store(ImportEntryOf(reinterpret_cast<void*>(CountedString)),
          reinterpret_cast<void*>(RealString));
    if (ULONG_PTR* intEntry = ImportEntryOf(reinterpret_cast<void*>(CountedInt)))
        Store(intEntry, reinterpret_cast<void*>(RealInt));
    Watcher = nullptr;
}

void ProfileReads::Note(const char* section, const char* key) {
    if (!Watcher) return;
    std::lock_guard<std::mutex> hold(Watcher->lock_);
    // A null section or key is noted as empty text, so a read with a null key records "Section/".
    Watcher->keys_.push_back(std::string(section ? section : "") + "/" + (key ? key : ""));
}

std::vector<std::string> ProfileReads::Keys() {
    std::lock_guard<std::mutex> hold(lock_);
    return keys_;
}

void ProfileReads::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    keys_.clear();
}
