/*
 * Implements the library's text type over a std::string, with 1-based positions, trimming, case
 * mapping and case-insensitive comparison. Every operation except SetLength returns a new value
 * and leaves this one unchanged.
 */
#include "classlib/AnsiString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "classlib/Format.h"

AnsiString::AnsiString(const char* Text) : Data(Text ? Text : "") {}

// A null Text or a Count of zero or less gives the empty string; otherwise exactly Count bytes are
// copied, so Text must hold at least that many.
AnsiString::AnsiString(const char* Text, int Count)
    : Data(Text && Count > 0 ? std::string(Text, static_cast<size_t>(Count)) : std::string()) {}

AnsiString::AnsiString(int Value) : Data(std::to_string(Value)) {}
AnsiString::AnsiString(unsigned Value) : Data(std::to_string(Value)) {}
AnsiString::AnsiString(long Value) : Data(std::to_string(Value)) {}
AnsiString::AnsiString(unsigned long Value) : Data(std::to_string(Value)) {}
AnsiString::AnsiString(long long Value) : Data(std::to_string(Value)) {}
AnsiString::AnsiString(unsigned long long Value) : Data(std::to_string(Value)) {}

void AnsiString::SetLength(int NewLength) {
    // A negative length is taken as zero.
    Data.resize(static_cast<size_t>(std::max(NewLength, 0)));
}

AnsiString AnsiString::SubString(int Index, int Count) const {
    // A start before 1 shortens the count by what lies in front: SubString(-1, 5) gives Count 5 +
    // (-2) = 3 from Index 1, and SubString(0, 1) gives Count 0 and so "".
    if (Index < 1) {
        Count += Index - 1;
        Index = 1;
    }
    if (Count <= 0 || Index > Length()) return AnsiString();
    return AnsiString(Data.substr(static_cast<size_t>(Index - 1), static_cast<size_t>(Count)));
}

int AnsiString::Pos(const AnsiString& Sub) const {
    // std::string::find would match an empty Sub at 0, which would give 1; here it answers 0.
    if (Sub.IsEmpty()) return 0;
    size_t at = Data.find(Sub.Data);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Every byte up to the space counts, control characters included; the unsigned cast keeps bytes
// above 127 from counting.
static bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

AnsiString AnsiString::TrimLeft() const {
    size_t b = 0;
    while (b < Data.size() && IsTrimmed(Data[b])) ++b;
    return AnsiString(Data.substr(b));
}

AnsiString AnsiString::TrimRight() const {
    size_t e = Data.size();
    while (e > 0 && IsTrimmed(Data[e - 1])) --e;
    return AnsiString(Data.substr(0, e));
}

AnsiString AnsiString::Trim() const { return TrimLeft().TrimRight(); }

AnsiString AnsiString::UpperCase() const {
    std::string r(Data);
    // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values.
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return AnsiString(std::move(r));
}

AnsiString AnsiString::LowerCase() const {
    std::string r(Data);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return AnsiString(std::move(r));
}

int AnsiString::AnsiCompareIC(const AnsiString& Other) const {
    // Compares lower-cased copies, so "ABC" against "abd" is negative.
    return LowerCase().Data.compare(Other.LowerCase().Data);
}

int AnsiString::ToInt() const { return StrToInt(*this); }
