#pragma once
// The unpacker of the pictures the program carries packed: a zlib stream (a two-byte header,
// DEFLATE blocks, the Adler-32 of the output) made at build time. Every read stays inside the
// input and every write inside the output, so a damaged stream is refused with its reason.
#include <cstddef>

enum class TInflateResult {
    Ok,
    BadHeader,        // not a zlib stream of DEFLATE data, or it asks for a preset dictionary
    Truncated,        // the input ends before the stream does
    BadBlockType,     // block type 3
    BadStoredLength,  // a stored block's length and its complement disagree
    BadCodeLengths,   // a dynamic block's code lengths do not make a usable code
    BadCode,          // a bit pattern no code has, or a length or distance symbol out of range
    BadDistance,      // a copy reaches back before the start of the output
    TooLong,          // more output than the space for it
    TooShort,         // the stream ends before the output is full
    BadChecksum,      // the output is not what was packed
};

const char* InflateResultText(TInflateResult Result);

// Unpacks the stream In[0, InSize) into exactly OutSize bytes at Out.
TInflateResult Inflate(const unsigned char* In, size_t InSize, unsigned char* Out, size_t OutSize);
