// Whole numbers of Format.h, apart from the numbers with fractions (Format.cpp), which bring the
// standard library's floating-point conversions into every program that links them.
#include "classlib/Format.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Accepts leading spaces, an optional sign, then decimal digits, or hex digits after $, x, X or
// 0x; any other character, trailing spaces included, or no digits at all gives false and leaves
// Value unchanged.
bool TryStrToInt(const AnsiString& S, int& Value) {
    const std::string& s = S.str();
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    unsigned base = 10;
    if (i < n && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i < n && (s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return false;
    uint64_t v = 0;
    for (; i < n; ++i) {
        char c = s[i];
        unsigned digit;
        if (IsDigit(c)) digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return false;
        v = v * base + digit;
        // Checked after every digit, so v stays far inside 64 bits.
        if (v > 0xFFFFFFFFull) return false;
    }
    uint32_t bits;
    if (base == 10) {
        // Decimal keeps to the int range, -2147483648 included; hex takes any 32-bit pattern, so
        // $FFFFFFFF gives -1, and so does -$1.
        if (v > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return false;
        bits = static_cast<uint32_t>(v);
    } else {
        bits = static_cast<uint32_t>(v);
    }
    // Negating the unsigned bits wraps instead of overflowing: 0x80000000 stays 0x80000000, the
    // lowest int.
    if (negative) bits = 0u - bits;
    Value = static_cast<int32_t>(bits);
    return true;
}

int StrToInt(const AnsiString& S) {
    int v = 0;
    if (!TryStrToInt(S, v)) throw EConvertError("'" + S + "' is not a valid integer value");
    return v;
}

int StrToIntDef(const AnsiString& S, int Default) {
    int v = Default;
    return TryStrToInt(S, v) ? v : Default;
}

AnsiString IntToStr(int Value) { return AnsiString(Value); }

// Digits is a minimum width padded with zeros: IntToHex(255, 4) gives 00FF.
AnsiString IntToHex(unsigned Value, int Digits) {
    char buf[16];
    std::snprintf(buf, sizeof(buf), "%0*X", Digits, Value);
    return AnsiString(buf);
}
