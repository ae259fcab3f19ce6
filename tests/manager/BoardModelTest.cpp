// The board model cut out of the BIOS identification. Positions in the comments count from 1.
#include <gtest/gtest.h>

#include "hardware/manager/MSupport.h"

namespace {

struct ModelCase {
    const char* biosId;
    const char* model;
    const char* why;
};

const ModelCase kModels[] = {
    // A numeric field at 4-7 keeps three characters, a code at 12-14 follows.
    {"CJW0803 abc9XE", "CJW9XE", "code at 12-14"},
    {"CJW0803 abc9XE-D", "CJW9XED", "-D at 15-16 appends D"},
    {"HQL0803 abc5J7", "HQL5J7", "5J7 counts in the numeric layout"},
    {"HQL0803 abc5J7-D", "HQL5J7D", "5J7 with -D"},
    {"CJW0803    V ", "CJWV", "V at 12"},
    {"CJW0803 ab-D", "CJWD", "-D at 11-12"},
    {"CJW0803 abcD2", "CJWD", "D2 at 12-13"},
    {"CJW0803 abcdef", "CJW", "nothing at 12"},
    {"CJW0803 abc9X", "CJW", "a code cut short by the end is no code"},
    {"CJW 803 abc9XE", "CJW9XE", "blank-padded number"},
    {"CJW-123 abc9XE", "CJW9XE", "signed number"},
    {"CJWx1F2 abc9XE", "CJW9XE", "hexadecimal number"},
    {"CJW$1F2 abc7qj", "CJW7qj", "dollar hexadecimal number"},
    {"NXY0803 abc", "NXY", "a model beginning with N"},
    // Not a number at 4-7: five characters.
    {"CJWABCD abc9XE", "CJWAB9XE", "letters at 4-7"},
    {"CJWABCD abc5J7", "CJWAB", "5J7 does not count in the five-character layout"},
    {"CJW12AB abc4rz", "CJW124rz", "digits and letters are no number"},
    {"CJW     abc4RZ", "CJW  4RZ", "an all-blank field is no number"},
    {"CJW", "CJW", "shorter than the field"},
    {"", "", "empty identification"},
    // An upper-case letter at 8: the code sits at 10-12.
    {"KQX0803B-xyz", "KQX", "letter at 8, no code"},
    {"KQX0803B 9XE", "KQX9XE", "letter at 8, code at 10-12"},
    {"KQX0803b 9XE", "KQX", "a lower-case letter at 8 does not count"},
    {"KQXABCDB 4RZ", "KQXAB4RZ", "letter at 8, no number at 4-7"},
    // A leading M: number at 5-8, code at 13-15.
    {"MJPX0803 abcdef", "JPX", "M and a number"},
    {"MJPX0803 abc9XE", "JPX9XE", "M, number and code"},
    {"MVK4RZ00 abc4RZ", "MVK4R4RZ", "M and no number"},
    {"MABCDEFGH9XEabc", "MABCD", "M comes before the letter at 8"},
    // A leading U: five characters, code at 10-12, or -D at 9-10.
    {"UABCDxyz-D", "UABCDD", "U and -D"},
    {"UABCDxyz-Dx9XE", "UABCDD", "U and -D, no code at 10-12"},
    {"UABCDEFGHxyz", "UABCD", "U alone"},
    {"UAB1234G 9XE", "UAB129XE", "U comes before the letter at 8"},
    {"UABCDxyzw7QJ", "UABCD7QJ", "U and code"},
};

TEST(BoardModel, DerivedFromTheBiosIdentification) {
    MSupport manager(MSupport::Idle);
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(std::string("\"") + c.biosId + "\": " + c.why);
        manager.BiosIdString = c.biosId;
        manager.DeriveBoardModel();
        EXPECT_STREQ(manager.BoardModel.c_str(), c.model);
    }
}

}  // namespace
