/*
 * Holds the fixed table of test programs, each a file name, a window title and a frame drawer,
 * with lookups over it: FindTestProgram picks a row by file name, and NameListed and
 * EnvironmentLists tell whether a name appears in a comma-separated setting. The drawers use
 * Triangle to turn the ever-growing frame counter into bounded positions and colours. Each drawer
 * creates and deletes its own brushes and pens on every call.
 */
#include "tools/testprograms/TestPrograms.h"

#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

// 0, 1, ... period, ..., 1, 0: a back-and-forth motion without floating point.
int Triangle(unsigned t, int period) {
    // For period 3, t = 0..5 gives 0, 1, 2, 3, 2, 1, and then it repeats; period must be positive,
    // since 2 * period is the divisor.
    int phase = int(t % unsigned(2 * period));
    return phase < period ? phase : 2 * period - phase;
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// A lattice of diagonals in both directions that slides across the window.
void DrawTrellis(HDC dc, const RECT& area, unsigned frame) {
    Fill(dc, area, RGB(16, 24, 16));
    const int spacing = 24;
    const int width = area.right - area.left, height = area.bottom - area.top;
    // frame * 2 % 24 runs 0, 2, ..., 22 and wraps, so the lattice slides two pixels per frame and
    // the wrap lands on an identical picture.
    const int shift = int(frame * 2 % spacing);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(80 + Triangle(frame, 100), 200, 90));
    HGDIOBJ old = SelectObject(dc, pen);
    for (int x = -height - spacing + shift; x < width + spacing; x += spacing) {
        Line(dc, area.left + x, area.top, area.left + x + height, area.bottom);
        Line(dc, area.left + x + height, area.top, area.left + x, area.bottom);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Panes of colour that drift and bounce off the window's edges.
void DrawPanes(HDC dc, const RECT& area, unsigned frame) {
    Fill(dc, area, RGB(10, 10, 40));
    const int width = area.right - area.left, height = area.bottom - area.top;
    const int pane = 56;
    // A window no larger than a pane gets room 1, so Triangle still has a positive period and the
    // pane only rocks by one pixel.
    const int roomX = width > pane ? width - pane : 1, roomY = height > pane ? height - pane : 1;
    for (int i = 0; i < 5; ++i) {
        int x = Triangle(frame * unsigned(3 + i) + unsigned(i * 37), roomX);
        int y = Triangle(frame * unsigned(2 + i) + unsigned(i * 53), roomY);
        RECT rect = {area.left + x, area.top + y, area.left + x + pane, area.top + y + pane};
        int blue = 120 + Triangle(frame + unsigned(i * 20), 120);
        Fill(dc, rect, RGB(60 + 40 * i, 200 - 30 * i, blue));
    }
}

// A mesh of cells whose brightness runs across it as a wave.
void DrawMesh(HDC dc, const RECT& area, unsigned frame) {
    const int cell = 20;
    for (int y = area.top; y < area.bottom; y += cell) {
        for (int x = area.left; x < area.right; x += cell) {
            // Adding x + 2y to the time offsets each cell's phase, so the bright crest travels
            // diagonally across the grid; glow stays in 0..200.
            int glow = Triangle(frame * 6 + unsigned(x + 2 * y), 200);
            // FillRect leaves out the right and bottom edges, so the -1 leaves a two-pixel seam
            // between cells that this drawer never fills.
            RECT rect = {x, y, x + cell - 1, y + cell - 1};
            Fill(dc, rect, RGB(glow / 4, glow / 2 + 20, glow + 40 > 255 ? 255 : glow + 40));
        }
    }
}

const TestProgram kPrograms[] = {
    {"Trellisa.exe", "Testing Program", DrawTrellis},
    {"panedrift.exe", "DirectDraw Testing Program", DrawPanes},
    {"Meshglow.exe", "DShow Testing", DrawMesh},
};

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    // Only spaces and tabs are cut, at both ends; an entry of blanks alone becomes empty.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

const TestProgram* TestProgramsBegin() { return kPrograms; }
const TestProgram* TestProgramsEnd() { return kPrograms + sizeof(kPrograms) / sizeof(*kPrograms); }

const TestProgram* FindTestProgram(const char* exe) {
    for (const TestProgram* p = TestProgramsBegin(); p != TestProgramsEnd(); ++p)
        if (_stricmp(p->exe, exe) == 0) return p;
    return nullptr;
}

bool NameListed(const char* list, const char* exe) {
    if (!list) return false;
    const std::string names = list;
    // The <= also checks the entry after a trailing comma. Each entry is trimmed and compared in
    // any case, so "a.exe, B.EXE" lists b.exe.
    for (size_t at = 0; at <= names.size();) {
        size_t end = names.find(',', at);
        if (end == std::string::npos) end = names.size();
        if (_stricmp(Trimmed(names.substr(at, end - at)).c_str(), exe) == 0) return true;
        at = end + 1;
    }
    return false;
}

bool EnvironmentLists(const char* variable, const char* exe) {
    // An unset variable gives a null list, which NameListed treats as naming nothing.
    return NameListed(getenv(variable), exe);
}
