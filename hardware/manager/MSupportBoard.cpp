// The BIOS identification string and the board model cut out of it. The model's layout depends
// on the first character, on the character at position 8 and on whether a four-character field
// is a number; positions count from 1, and a part beyond the end of the string is shortened.
#include <string.h>

#include "classlib/Format.h"
#include "hardware/access/IOInterface.h"
#include "hardware/manager/MSupport.h"

namespace {

constexpr uint32_t BiosIdAddress = 0xFE0C1;
constexpr uint32_t BiosIdBufferSize = 200;

const char* const SuffixCodes[] = {"9XE", "9xe", "4rz", "4RZ", "7QJ", "7qj"};
const char NumericLayoutOnlyCode[] = "5J7";

bool IsCode(const AnsiString& text) {
    for (const char* code : SuffixCodes) {
        if (text == code) {
            return true;
        }
    }
    return false;
}

bool IsNumber(const AnsiString& text) {
    int value;
    return TryStrToInt(text, value);
}

bool IsUpperLetter(const AnsiString& text) {
    return text.Length() == 1 && text[1] >= 'A' && text[1] <= 'Z';
}

// A model prefix followed by the suffix code found at the given position, if there is one.
AnsiString WithCode(const AnsiString& prefix, const AnsiString& candidate) {
    return IsCode(candidate) ? prefix + candidate : prefix;
}

}  // namespace

void MSupport::ReadBiosIdString() {
    char buffer[BiosIdBufferSize] = {};
    IOInterface().ReadPhysicalMemory(BiosIdAddress, buffer, BiosIdBufferSize);
    BiosIdString += AnsiString(buffer, static_cast<int>(strnlen(buffer, BiosIdBufferSize)));
}

void MSupport::DeriveBoardModel() {
    auto S = [this](int position, int count) { return BiosIdString.SubString(position, count); };
    if (S(1, 1) == "U") {
        if (IsCode(S(10, 3))) {
            BoardModel = S(1, 5) + S(10, 3);
        } else if (S(9, 2) == "-D") {
            BoardModel = S(1, 5) + S(10, 1);
        } else {
            BoardModel = S(1, 5);
        }
    } else if (S(1, 1) == "M") {
        BoardModel = WithCode(IsNumber(S(5, 4)) ? S(2, 3) : S(1, 5), S(13, 3));
    } else if (IsUpperLetter(S(8, 1))) {
        BoardModel = WithCode(IsNumber(S(4, 4)) ? S(1, 3) : S(1, 5), S(10, 3));
    } else if (!IsNumber(S(4, 4))) {
        BoardModel = WithCode(S(1, 5), S(12, 3));
    } else if (IsCode(S(12, 3)) || S(12, 3) == NumericLayoutOnlyCode) {
        BoardModel = S(1, 3) + S(12, 3) + (S(15, 2) == "-D" ? S(16, 1) : AnsiString());
    } else if (S(11, 2) == "-D" || S(12, 2) == "D2" || S(12, 1) == "V") {
        BoardModel = S(1, 3) + S(12, 1);
    } else {
        BoardModel = S(1, 3);
    }
}
