// Second process of the named-event test: opens the event named by its argument and sets it.
// Exit code 0 when set, 2 when no event of that name exists.
#include <windows.h>

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
    if (!event) return 2;
    BOOL set = SetEvent(event);
    CloseHandle(event);
    return set ? 0 : 3;
}
