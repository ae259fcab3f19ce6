/*
 * Appends characters into a caller's buffer and keeps it zero-terminated after every step.
 * Strings, numbers and lines all go through Add(char), so the capacity check lives in one place.
 * Also holds freestanding byte and string helpers.
 */
#include "board/Text.h"

namespace board {

Text::Text(char* buffer, uint32_t capacity)
    : buffer_(buffer), capacity_(capacity), length_(0), overflowed_(false) {
    if (capacity_ > 0) buffer_[0] = 0;
}

Text& Text::Add(char c) {
    // One byte is kept for the terminator: with capacity 8 at most 7 characters fit, and each
    // further one is dropped and sets overflowed_.
    if (length_ + 1 < capacity_) {
        buffer_[length_++] = c;
        buffer_[length_] = 0;
    } else {
        overflowed_ = true;
    }
    return *this;
}

Text& Text::Add(const char* text) {
    while (*text) Add(*text++);
    return *this;
}

Text& Text::Decimal(uint32_t value) {
    char digits[10];
    unsigned n = 0;
    // Digits come out least significant first and are added in reverse; ten digits hold any
    // uint32_t, and the do-while writes "0" for zero.
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) Add(digits[--n]);
    return *this;
}

Text& Text::Hex(uint32_t value, unsigned digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    if (digits > 8) digits = 8;
    // Nibbles go out most significant first: Hex(0x2A, 4) gives "002A"; more than 8 digits are
    // clamped to 8.
    for (unsigned i = digits; i > 0; --i) Add(kDigits[(value >> (4 * (i - 1))) & 0xF]);
    return *this;
}

Text& Text::Line(const char* key, const char* value) {
    return Add(key).Add('=').Add(value).Add('\n');
}

Text& Text::LineDecimal(const char* key, uint32_t value) {
    return Add(key).Add('=').Decimal(value).Add('\n');
}

Text& Text::LineHex(const char* key, uint32_t value, unsigned digits) {
    return Add(key).Add("=0x").Hex(value, digits).Add('\n');
}

uint32_t TextLength(const char* text) {
    uint32_t n = 0;
    while (text[n]) ++n;
    return n;
}

bool TextEqual(const char* a, const char* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

void CopyBytes(void* destination, const void* source, uint32_t count) {
    uint8_t* to = static_cast<uint8_t*>(destination);
    const uint8_t* from = static_cast<const uint8_t*>(source);
    for (uint32_t i = 0; i < count; ++i) to[i] = from[i];
}

void FillBytes(void* destination, uint8_t value, uint32_t count) {
    uint8_t* to = static_cast<uint8_t*>(destination);
    for (uint32_t i = 0; i < count; ++i) to[i] = value;
}

}  // namespace board
