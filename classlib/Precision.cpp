/*
 * Loads the extended x87 control word into the FPU and reads the current word back.
 */
#include "classlib/Precision.h"

void UseExtendedPrecision() {
    unsigned short word = ExtendedControlWord;
    __asm__ volatile("fldcw %0" : : "m"(word));
}

unsigned short CurrentControlWord() {
    unsigned short word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}
