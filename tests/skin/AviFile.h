// A reader of the clips' AVI files, just enough to check what the animation control relies on.
#pragma once

#include <windows.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace skin {

// What ReadAvi returns. riff stays false, and every other field stays zero or empty, when the file
// can't be read or doesn't start as a RIFF AVI. frames points into this object's own bytes, so a
// copy of an Avi still points into the original's buffer.
struct Avi {
    bool riff = false;
    uint32_t totalFrames = 0, streams = 0, width = 0, height = 0;
    int videoStreams = 0, otherStreams = 0;
    BITMAPINFOHEADER format = {};
    std::vector<const uint8_t*> frames;  // each frame's pixels (bottom-up DIB), into `bytes`
    std::vector<uint8_t> bytes;
};

namespace detail {

// Copies the bytes rather than casting the pointer, because chunk bodies can start at any offset.
// The value is read in host byte order.
inline uint32_t U32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Scans the chunks in [at, end). Each chunk is a 4-byte id and a 4-byte size, then its body. LIST
// bodies are walked recursively, past their 4-byte list type. The scan stops at the first chunk
// that would run past end.
inline void Walk(Avi& avi, size_t at, size_t end) {
    const uint8_t* b = avi.bytes.data();
    while (at + 8 <= end) {
        std::string id(reinterpret_cast<const char*>(b + at), 4);
        size_t size = U32(b + at + 4), body = at + 8;
        if (body + size > end) return;
        if (id == "LIST" && size >= 4) {
            Walk(avi, body + 4, body + size);
        } else if (id == "avih" && size >= 40) {
            // These are the main AVI header fields at byte offsets 16, 24, 32 and 36 of its body.
            avi.totalFrames = U32(b + body + 16);
            avi.streams = U32(b + body + 24);
            avi.width = U32(b + body + 32);
            avi.height = U32(b + body + 36);
        } else if (id == "strh" && size >= 4) {
            (std::memcmp(b + body, "vids", 4) == 0 ? avi.videoStreams : avi.otherStreams)++;
        } else if (id == "strf" && size >= sizeof(BITMAPINFOHEADER)) {
            // When several strf chunks appear, the last one read is the one kept.
            std::memcpy(&avi.format, b + body, sizeof(BITMAPINFOHEADER));
        } else if (id == "00db" || id == "00dc") {
            // Each frame chunk is kept in file order as a pointer to its body. The chunk's size is
            // not stored.
            avi.frames.push_back(b + body);
        }
        // Odd-sized chunks carry one pad byte. For example, a chunk at 12 with size 5 puts the
        // next chunk at 12 + 8 + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
}

}  // namespace detail

inline Avi ReadAvi(const std::string& path) {
    Avi avi;
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty buffer, which fails the size check below.
    avi.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const uint8_t* b = avi.bytes.data();
    if (avi.bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 ||
        std::memcmp(b + 8, "AVI ", 4) != 0)
        return avi;
    avi.riff = true;
    // The top-level chunks begin after the 12-byte RIFF, size and AVI form header.
    detail::Walk(avi, 12, avi.bytes.size());
    return avi;
}

inline std::string BinPath(const char* file) { return std::string(QV_BIN_DIR) + "\\" + file; }

}  // namespace skin
