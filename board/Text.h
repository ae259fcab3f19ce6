#pragma once
// A bounded text writer for the board's reports (state lines, the access log). Never writes past
// its buffer; what does not fit is dropped and remembered as an overflow.
#include <stdint.h>

namespace board {

class Text {
public:
    Text(char* buffer, uint32_t capacity);

    Text& Add(const char* text);
    Text& Add(char c);
    Text& Decimal(uint32_t value);
    Text& Hex(uint32_t value, unsigned digits);  // upper case, zero-padded, no prefix

    // Whole key=value lines.
    Text& Line(const char* key, const char* value);
    Text& LineDecimal(const char* key, uint32_t value);
    Text& LineHex(const char* key, uint32_t value, unsigned digits);  // value as 0x...

    uint32_t Length() const { return length_; }
    bool Overflowed() const { return overflowed_; }
    const char* Str() const { return buffer_; }

private:
    char* buffer_;
    uint32_t capacity_;
    uint32_t length_;
    bool overflowed_;
};

// Freestanding string helpers shared by the board's files.
uint32_t TextLength(const char* text);
bool TextEqual(const char* a, const char* b);
void CopyBytes(void* destination, const void* source, uint32_t count);
void FillBytes(void* destination, uint8_t value, uint32_t count);

template <class T, uint32_t N>
constexpr uint32_t Count(const T (&)[N]) {
    return N;
}

}  // namespace board
