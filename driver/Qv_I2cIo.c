/* Qv_I2cIo.sys: the kernel driver that serves the utility's hardware requests from the virtual
   mainboard.

   Two devices: \Device\Qv_I2cIo (DOS name Qv_I2cIo), which the utility opens and which answers
   the six buffered control codes, and \Device\Qv_BoardCtl, the board's control interface for
   boardctl. One lock is held for the whole of every request, so concurrent requests on one
   handle never interleave their port accesses. It is a fast mutex: taken without contention it
   costs no wait on a dispatcher object, which under Wine is a round trip to the wineserver on
   every request; and it keeps the request at passive level, where the settings key is written.

   What survives a reboot lives in HKLM\Software\QvBoard, like jumpers and CMOS: the value
   "Board" names the preset to build at load; every DWORD value there is a counter the board
   keeps across reboots ("Boots" counts the loads). */
#include <ddk/ntddk.h>
#include "driver/BoardGlue.h"

#define QV_POOL_TAG 0x62427651 /* 'QvBb' */
#define QV_PRESET_NAME_SIZE 64
#define QV_VALUE_NAME_SIZE 32

static const WCHAR kUtilityDevice[] = L"\\Device\\Qv_I2cIo";
static const WCHAR kUtilityLink[] = L"\\DosDevices\\Qv_I2cIo";
static const WCHAR kControlDevice[] = L"\\Device\\Qv_BoardCtl";
static const WCHAR kControlLink[] = L"\\DosDevices\\Qv_BoardCtl";
static const WCHAR kSettingsKey[] = L"\\Registry\\Machine\\Software\\QvBoard";
static const WCHAR kBoardValue[] = L"Board";

static PDEVICE_OBJECT utilityDevice;
static PDEVICE_OBJECT controlDevice;
static FAST_MUTEX requestLock;
static QvBoard* board;
static LARGE_INTEGER clockFrequency;
static LARGE_INTEGER clockStart;

/* ---- memory and clock for the board --------------------------------------------------------- */

void* QvAllocate(size_t bytes) {
    void* block = ExAllocatePoolWithTag(NonPagedPool, bytes, QV_POOL_TAG);
    if (block) RtlZeroMemory(block, bytes);
    return block;
}

void QvRelease(void* block) {
    if (block) ExFreePoolWithTag(block, QV_POOL_TAG);
}

/* Milliseconds since the driver was loaded. */
static uint32_t MachineClock(void* context) {
    LARGE_INTEGER now = KeQueryPerformanceCounter(NULL);
    (void)context;
    if (clockFrequency.QuadPart <= 0) return 0;
    return (uint32_t)((uint64_t)(now.QuadPart - clockStart.QuadPart) * 1000u /
                      (uint64_t)clockFrequency.QuadPart);
}

/* ---- the settings key ----------------------------------------------------------------------- */

static NTSTATUS OpenSettings(HANDLE* key, BOOLEAN create) {
    UNICODE_STRING name;
    OBJECT_ATTRIBUTES attributes;
    RtlInitUnicodeString(&name, kSettingsKey);
    InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, NULL,
                               NULL);
    if (create)
        return ZwCreateKey(key, KEY_READ | KEY_WRITE, &attributes, 0, NULL, REG_OPTION_NON_VOLATILE,
                           NULL);
    return ZwOpenKey(key, KEY_READ, &attributes);
}

/* A registry name in plain ASCII, or FALSE when it is not one or does not fit. */
static BOOLEAN ToAscii(const WCHAR* text, ULONG bytes, char* out, ULONG size) {
    ULONG count = bytes / sizeof(WCHAR), i;
    while (count > 0 && text[count - 1] == 0) --count;
    if (count == 0 || count >= size) return FALSE;
    for (i = 0; i < count; ++i) {
        if (text[i] < 0x20 || text[i] > 0x7E) return FALSE;
        out[i] = (char)text[i];
    }
    out[count] = 0;
    return TRUE;
}

static void ReadPresetName(HANDLE key, char* preset) {
    UNICODE_STRING name;
    ULONG length = 0;
    UCHAR buffer[sizeof(KEY_VALUE_PARTIAL_INFORMATION) + QV_PRESET_NAME_SIZE * sizeof(WCHAR)];
    PKEY_VALUE_PARTIAL_INFORMATION info = (PKEY_VALUE_PARTIAL_INFORMATION)buffer;
    preset[0] = 0;
    RtlInitUnicodeString(&name, kBoardValue);
    if (!NT_SUCCESS(
            ZwQueryValueKey(key, &name, KeyValuePartialInformation, info, sizeof(buffer), &length)))
        return;
    if (info->Type != REG_SZ ||
        !ToAscii((const WCHAR*)info->Data, info->DataLength, preset, QV_PRESET_NAME_SIZE))
        preset[0] = 0;
}

static void RestoreCounters(HANDLE key) {
    ULONG index, length;
    UCHAR buffer[sizeof(KEY_VALUE_FULL_INFORMATION) + QV_VALUE_NAME_SIZE * sizeof(WCHAR) + 16];
    PKEY_VALUE_FULL_INFORMATION info = (PKEY_VALUE_FULL_INFORMATION)buffer;
    char name[QV_VALUE_NAME_SIZE];
    for (index = 0;; ++index) {
        NTSTATUS status =
            ZwEnumerateValueKey(key, index, KeyValueFullInformation, info, sizeof(buffer), &length);
        if (status == STATUS_NO_MORE_ENTRIES) break;
        if (!NT_SUCCESS(status)) continue; /* a value too large for a counter */
        if (info->Type != REG_DWORD || info->DataLength != sizeof(ULONG)) continue;
        if (!ToAscii(info->Name, info->NameLength, name, sizeof(name))) continue;
        QvBoardRestore(board, name, *(const ULONG*)((const UCHAR*)info + info->DataOffset));
    }
}

/* Called under the request lock (or at load) whenever a kept counter changes. */
static void PersistCounter(void* context, const char* name, uint32_t value) {
    HANDLE key;
    UNICODE_STRING valueName;
    WCHAR wide[QV_VALUE_NAME_SIZE];
    ULONG data = value, i;
    (void)context;
    for (i = 0; name[i] && i + 1 < QV_VALUE_NAME_SIZE; ++i) wide[i] = (WCHAR)(UCHAR)name[i];
    wide[i] = 0;
    if (!NT_SUCCESS(OpenSettings(&key, TRUE))) return;
    RtlInitUnicodeString(&valueName, wide);
    ZwSetValueKey(key, &valueName, 0, REG_DWORD, &data, sizeof(data));
    ZwClose(key);
}

/* The board chosen by the jumpers, its counters, and one more load counted. */
static void PowerOnFromSettings(void) {
    HANDLE key;
    char preset[QV_PRESET_NAME_SIZE];
    preset[0] = 0;
    if (NT_SUCCESS(OpenSettings(&key, FALSE))) {
        ReadPresetName(key, preset);
        RestoreCounters(key);
        ZwClose(key);
    }
    if (preset[0]) QvBoardLoad(board, preset); /* an unknown name keeps the default board */
    QvBoardSetPersistHook(board, PersistCounter, NULL);
    QvBoardRemember(board, "Boots", QvBoardRecall(board, "Boots") + 1);
}

/* ---- dispatch ------------------------------------------------------------------------------- */

static NTSTATUS Complete(PIRP irp, NTSTATUS status, ULONG_PTR information) {
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

static NTSTATUS NTAPI DispatchCreateClose(PDEVICE_OBJECT device, PIRP irp) {
    (void)device;
    return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS NTAPI DispatchDeviceControl(PDEVICE_OBJECT device, PIRP irp) {
    PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    ULONG code = stack->Parameters.DeviceIoControl.IoControlCode;
    ULONG inSize = stack->Parameters.DeviceIoControl.InputBufferLength;
    ULONG outSize = stack->Parameters.DeviceIoControl.OutputBufferLength;
    uint8_t* buffer = (uint8_t*)irp->AssociatedIrp.SystemBuffer;
    uint32_t answered = 0;
    int accepted = 0;

    /* Only buffered requests carry their data in the system buffer. */
    if ((code & 3) != METHOD_BUFFERED || (!buffer && (inSize || outSize)))
        return Complete(irp, STATUS_INVALID_PARAMETER, 0);

    KeEnterCriticalRegion();
    ExAcquireFastMutexUnsafe(&requestLock);
    if (device == utilityDevice)
        accepted = QvBoardRequest(board, code, buffer, inSize, outSize, &answered);
    else if (device == controlDevice)
        accepted = QvBoardControl(board, code, buffer, inSize, outSize, &answered);
    ExReleaseFastMutexUnsafe(&requestLock);
    KeLeaveCriticalRegion();

    if (!accepted) return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    return Complete(irp, STATUS_SUCCESS, answered);
}

/* ---- load and unload ------------------------------------------------------------------------ */

static NTSTATUS CreateDevice(PDRIVER_OBJECT driver, const WCHAR* deviceName, const WCHAR* linkName,
                             PDEVICE_OBJECT* device) {
    UNICODE_STRING name, link;
    NTSTATUS status;
    RtlInitUnicodeString(&name, deviceName);
    RtlInitUnicodeString(&link, linkName);
    status = IoCreateDevice(driver, 0, &name, FILE_DEVICE_UNKNOWN, 0, FALSE, device);
    if (!NT_SUCCESS(status)) return status;
    status = IoCreateSymbolicLink(&link, &name);
    if (!NT_SUCCESS(status)) {
        IoDeleteDevice(*device);
        *device = NULL;
    }
    return status;
}

static void DeleteDevice(PDEVICE_OBJECT* device, const WCHAR* linkName) {
    UNICODE_STRING link;
    if (!*device) return;
    RtlInitUnicodeString(&link, linkName);
    IoDeleteSymbolicLink(&link);
    IoDeleteDevice(*device);
    *device = NULL;
}

static void ReleaseAll(void) {
    DeleteDevice(&controlDevice, kControlLink);
    DeleteDevice(&utilityDevice, kUtilityLink);
    if (board) QvBoardDestroy(board);
    board = NULL;
}

static VOID NTAPI DriverUnload(PDRIVER_OBJECT driver) {
    (void)driver;
    ReleaseAll();
}

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath) {
    NTSTATUS status;
    (void)registryPath;

    ExInitializeFastMutex(&requestLock);
    clockStart = KeQueryPerformanceCounter(&clockFrequency);
    board = QvBoardCreate(MachineClock, NULL);
    if (!board) return STATUS_INSUFFICIENT_RESOURCES;
    PowerOnFromSettings();

    status = CreateDevice(driver, kUtilityDevice, kUtilityLink, &utilityDevice);
    if (NT_SUCCESS(status))
        status = CreateDevice(driver, kControlDevice, kControlLink, &controlDevice);
    if (!NT_SUCCESS(status)) {
        ReleaseAll();
        return status;
    }
    driver->MajorFunction[IRP_MJ_CREATE] = DispatchCreateClose;
    driver->MajorFunction[IRP_MJ_CLOSE] = DispatchCreateClose;
    driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchDeviceControl;
    driver->DriverUnload = DriverUnload;
    return STATUS_SUCCESS;
}
