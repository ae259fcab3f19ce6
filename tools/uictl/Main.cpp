// uictl: lists and drives the forms and controls of a running program.
//   uictl list TARGET                      every form and control, one per line
//   uictl get TARGET PATH                  the line of one form or control
//   uictl where TARGET PATH                its centre on the screen: X Y
//   uictl click TARGET PATH [right]        a real mouse click at its centre
//   uictl pclick TARGET PATH               a posted left click on the control itself
//   uictl point TARGET PATH                the pointer to its centre
//   uictl click-through TARGET PATH FROM CLASS [SECONDS]
//                                          the pointer rests on FROM until a window of CLASS
//                                          (its hint) covers PATH's centre, then a real click
//                                          there at once (default 10 s for the window)
//   uictl drag TARGET PATH DX DY [right]   press at its centre, move by (DX, DY), release
//   uictl press TARGET TEXT                the button of that text (message boxes, dialogs)
//   uictl wait TARGET CLASS|TITLE [SECONDS]  until such a window is visible (default 10 s)
//   uictl region TARGET PATH               the window region: kind, box, then each rectangle
//   uictl end-session TARGET               the logoff's messages to its windows, as the system
//                                          sends them
//   uictl set-event NAME                   sets a named event
//   uictl show-cursor wait|hand|arrow MS   that system cursor under the pointer for MS ms
// TARGET is a process id or a program's file name (QvPanel.exe); PATH is Form.Control, Control or
// Form, where a control without a name (another program's) goes by its window class. Exit code 0
// on success, 1 when something was not found or failed, 2 for bad usage.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/uictl/UiControl.h"

namespace {

// With the names a user needs to open the utility's panels and press their buttons without a
// mouse.
int Usage() {
    std::fprintf(
        stderr,
        "usage: uictl list|get|where|click|pclick|point|click-through|drag|press|wait|region"
        " TARGET [ARGS]\n"
        "       uictl end-session TARGET\n"
        "       uictl set-event NAME | show-cursor wait|hand|arrow MS\n"
        "TARGET is a process id or a program's file name; PATH is Form.Control, as uictl\n"
        "list TARGET shows them. For example: uictl click QvPanel.exe TMainForm.HwMonitor\n"
        "QvPanel.exe's buttons (the skin's caption in brackets):\n"
        "  main window  TMainForm.OverClock (CLOCK), TMainForm.Voltage (VOLTAGE),\n"
        "               TMainForm.HwMonitor (MONITOR), TMainForm.About (ABOUT)\n"
        "               open and close their panels; TMainForm.Exit (EXIT) ends the utility\n"
        "  Over Clock   TOverclockForm.Incr, TOverclockForm.Decr (the clock by 1 MHz),\n"
        "               TOverclockForm.IncrMore, TOverclockForm.DecrMore (by 3 MHz),\n"
        "               TOverclockForm.Auto, TOverclockForm.Verify,\n"
        "               TOverclockForm.Recovery, TOverclockForm.Reset\n"
        "  Voltage      TVoltForm.btnYes, TVoltForm.btnNo (the shift's YES and NO)\n"
        "  a dialog     uictl press QvPanel.exe OK (its button by the button's text)\n");
    return 2;
}

int Fail(const char* What, const std::string& Which) {
    std::fprintf(stderr, "uictl: %s: %s\n", What, Which.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string command = argv[1];
    if (command == "set-event") {
        HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
        if (!event) return Fail("no such event", argv[2]);
        BOOL ok = SetEvent(event);
        CloseHandle(event);
        return ok ? 0 : 1;
    }
    if (command == "show-cursor") {
        if (argc < 4) return Usage();
        std::string name = argv[2];
        LPCSTR id = name == "wait" ? IDC_WAIT : name == "hand" ? IDC_HAND : IDC_ARROW;
        if (name != "wait" && name != "hand" && name != "arrow") return Usage();
        return uictl::ShowSystemCursor(id, static_cast<DWORD>(std::atoi(argv[3]))) ? 0 : 1;
    }
    DWORD pid = uictl::FindProcess(argv[2]);
    if (!pid) return Fail("no such process", argv[2]);

    if (command == "list") {
        for (const uictl::Window& w : uictl::List(pid)) std::printf("%s\n", uictl::Line(w).c_str());
        return 0;
    }
    if (command == "end-session") {
        switch (uictl::EndSession(pid)) {
        case uictl::Logoff::Agreed: return 0;
        case uictl::Logoff::Refused: return Fail("refused the logoff", argv[2]);
        case uictl::Logoff::NoAnswer: break;
        }
        return Fail("no answer to the logoff's query", argv[2]);
    }
    if (command == "press") {
        if (argc < 4) return Usage();
        return uictl::PressButton(pid, argv[3]) ? 0 : Fail("no such button", argv[3]);
    }
    if (command == "wait") {
        if (argc < 4) return Usage();
        DWORD seconds = argc > 4 ? static_cast<DWORD>(std::atoi(argv[4])) : 10;
        return uictl::WaitWindow(pid, argv[3], seconds * 1000) ? 0
                                                               : Fail("no such window", argv[3]);
    }
    if (argc < 4) return Usage();
    uictl::Window w;
    if (!uictl::Find(pid, argv[3], w)) return Fail("no such form or control", argv[3]);
    bool right = argc > 4 && std::string(argv[argc - 1]) == "right";
    if (command == "get") {
        std::printf("%s\n", uictl::Line(w).c_str());
        return 0;
    }
    if (command == "where") {
        std::printf("%ld %ld\n", static_cast<long>((w.Screen.left + w.Screen.right) / 2),
                    static_cast<long>((w.Screen.top + w.Screen.bottom) / 2));
        return 0;
    }
    if (command == "click") return uictl::Click(w, right) ? 0 : 1;
    if (command == "pclick") return uictl::PostClick(w) ? 0 : 1;
    if (command == "point") return uictl::Point(w) ? 0 : 1;
    if (command == "click-through") {
        if (argc < 6) return Usage();
        uictl::Window from;
        if (!uictl::Find(pid, argv[4], from)) return Fail("no such form or control", argv[4]);
        DWORD seconds = argc > 6 ? static_cast<DWORD>(std::atoi(argv[6])) : 10;
        switch (uictl::ClickThrough(pid, from, w, argv[5], seconds * 1000)) {
        case uictl::Through::Clicked: return 0;
        case uictl::Through::NotCovered: return Fail("nothing of that class covers", argv[3]);
        case uictl::Through::Elsewhere: break;
        }
        return Fail("the press landed beside", argv[3]);
    }
    if (command == "drag") {
        if (argc < 6) return Usage();
        return uictl::Drag(w, std::atoi(argv[4]), std::atoi(argv[5]),
                           argc > 6 && std::string(argv[6]) == "right")
                   ? 0
                   : 1;
    }
    if (command == "region") {
        uictl::RegionInfo region;
        if (!uictl::WindowRegion(w, region)) return Fail("no window region", argv[3]);
        std::printf("region %d %ld %ld %ld %ld %u\n", region.Kind,
                    static_cast<long>(region.Box.left), static_cast<long>(region.Box.top),
                    static_cast<long>(region.Box.right), static_cast<long>(region.Box.bottom),
                    static_cast<unsigned>(region.Rects.size()));
        for (const RECT& r : region.Rects)
            std::printf("%ld %ld %ld %ld\n", static_cast<long>(r.left), static_cast<long>(r.top),
                        static_cast<long>(r.right), static_cast<long>(r.bottom));
        return 0;
    }
    return Usage();
}
