/*
 * Decodes a zlib stream into an output buffer whose size is fixed beforehand. Inflater keeps the
 * read and write positions and a bit buffer fed a byte at a time, low bit first. Run checks the
 * two-byte header, then takes blocks until one marked last, sending each to Stored, Fixed or
 * Dynamic; the last two build the Literals and Distances codes that Data decodes with. Trailer
 * then needs the output full and its Adler-32 equal to the stream's. Each failure records its
 * reason through Fail and returns false up the chain, so Run returns the first reason met.
 */
#include "classlib/Inflate.h"

#include <cstring>

namespace {

const int kMaxBits = 15;          // longest code of any alphabet
// Each bit more doubles Fast, two bytes an entry; codes longer than this are found by the
// bit-by-bit walk in Decode.
const int kFastBits = 9;          // codes up to this length are found in one look-up
const int kLiteralSymbols = 288;  // literals, end of block, lengths (286 and 287 never valid)
const int kDistanceSymbols = 32;  // 30 and 31 never valid
const int kCodeLengthSymbols = 19;
const int kEndOfBlock = 256;
const int kMaxLiteralCodes = 286, kMaxDistanceCodes = 30;
const unsigned kAdlerModulus = 65521;
// Bytes of up to 255 each, with a and b starting below the modulus, keep b under 2^32 for this
// many bytes; after each run both are reduced.
const size_t kAdlerRun = 5552;  // bytes that can be summed before the sums could overflow

// Length symbol 257 + k stands for kLengthBase[k] plus kLengthExtra[k] further bits: symbol 269 (k
// = 12) reads two bits and gives 19 to 22.
const unsigned short kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                        15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                        67, 83, 99, 115, 131, 163, 195, 227, 258};
const unsigned char kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance symbol k works the same way: symbol 4 reads one bit and gives 5 or 6.
const unsigned short kDistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const unsigned char kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the lengths of the code-length code.
const unsigned char kCodeLengthOrder[kCodeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                            11, 4,  12, 3, 13, 2, 14, 1, 15};

// A canonical prefix code: how many codes each length has, the symbols in code order, and for
// the short codes a table indexed by the next kFastBits input bits (symbol << 4 | length, 0 for
// a pattern that needs the long walk).
struct Code {
    unsigned short Count[kMaxBits + 1];
    // Sized for the largest alphabet; the distance and code-length codes use only its start.
    unsigned short Symbol[kLiteralSymbols];
    unsigned short Fast[1 << kFastBits];
};

enum class CodeShape { Complete, Incomplete, OverSubscribed };

// Reverses the low Bits bits: Reversed(6, 3), 110, gives 011 = 3.
unsigned Reversed(unsigned Value, int Bits) {
    unsigned r = 0;
    for (int i = 0; i < Bits; ++i, Value >>= 1) r = (r << 1) | (Value & 1);
    return r;
}

// Fills C from one length per symbol (0 for unused), and tells whether the lengths leave codes
// free, use exactly all of them, or ask for more than exist.
CodeShape Build(Code& C, const unsigned char* Lengths, int Symbols) {
    std::memset(&C, 0, sizeof(C));
    for (int s = 0; s < Symbols; ++s) ++C.Count[Lengths[s]];
    // Symbols of length 0 have no code and must not take any of the code space.
    C.Count[0] = 0;
    // left counts the codes of the current length still free: lengths {1, 2, 2} leave 2 - 1 = 1 at
    // length 1 and 2 - 2 = 0 at length 2, a complete code; one more code of length 2 would make it
    // -1.
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
        left = (left << 1) - C.Count[len];
        if (left < 0) return CodeShape::OverSubscribed;
    }
    unsigned short offset[kMaxBits + 2] = {};
    unsigned next[kMaxBits + 1] = {};
    // Canonical codes: each length starts where the previous one ended, doubled. Lengths 2, 1, 3,
    // 3 for symbols 0 to 3 give next[1] = 0, next[2] = 2, next[3] = 6, so the codes 10, 0, 110,
    // 111; offset[len] is where that length's symbols start in Symbol.
    for (int len = 1, code = 0; len <= kMaxBits; ++len) {
        offset[len + 1] = static_cast<unsigned short>(offset[len] + C.Count[len]);
        next[len] = static_cast<unsigned>(code);
        code = (code + C.Count[len]) << 1;
    }
    // Symbols of equal length are placed in increasing order, as the canonical code numbers them.
    for (int s = 0; s < Symbols; ++s) {
        int len = Lengths[s];
        if (!len) continue;
        C.Symbol[offset[len]++] = static_cast<unsigned short>(s);
        unsigned code = next[len]++;
        // A longer code is found only through Count and Symbol, by Decode's long walk.
        if (len > kFastBits) continue;
        // The stream gives a code's first bit first, so the table is indexed by it reversed.
        for (unsigned i = Reversed(code, len); i < (1u << kFastBits); i += 1u << len)
            C.Fast[i] = static_cast<unsigned short>(s << 4 | len);
    }
    return left ? CodeShape::Incomplete : CodeShape::Complete;
}

// a is 1 plus the sum of the bytes and b the sum of a after each byte, both modulo 65521: the
// single byte 97 gives a = 98 and b = 98, so 0x00620062.
unsigned Adler32(const unsigned char* Data, size_t Size) {
    unsigned a = 1, b = 0;
    while (Size) {
        size_t run = Size < kAdlerRun ? Size : kAdlerRun;
        Size -= run;
        while (run--) {
            a += *Data++;
            b += a;
        }
        a %= kAdlerModulus;
        b %= kAdlerModulus;
    }
    return b << 16 | a;
}

// Inflate makes one and runs it once; its positions only move forward.
class Inflater {
public:
    Inflater(const unsigned char* In, size_t InSize, unsigned char* Out, size_t OutSize)
        : In(In), InSize(InSize), Out(Out), OutSize(OutSize) {}
    TInflateResult Run();

private:
    const unsigned char* In;
    size_t InSize, InPos = 0;
    unsigned char* Out;
    size_t OutSize, OutPos = 0;
    unsigned BitBuffer = 0;  // input bits not yet used, the next one lowest
    // How many of BitBuffer's low bits are valid; Bits stops at most 23 and Decode refills to at
    // most 24, so a 32-bit unsigned holds them.
    int BitCount = 0;
    TInflateResult Result = TInflateResult::Ok;
    // Rebuilt by each fixed or dynamic block and read by Data.
    Code Literals, Distances;

    bool Fail(TInflateResult R) {
        Result = R;
        return false;
    }
    bool Bits(int N, unsigned& Value);
    // Drops the rest of a partly read byte; the whole bytes still buffered are given by the next
    // Bits before anything more from In.
    void ByteAlign() {
        BitBuffer >>= BitCount & 7;
        BitCount &= ~7;
    }
    bool Decode(const Code& C, unsigned& Symbol);
    bool Header();
    bool Stored();
    bool Fixed();
    bool Dynamic();
    bool CodeLengths(const Code& LengthCode, unsigned char* Lengths, int Total);
    bool Data();
    bool Trailer();
};

// Takes the next N bits, the first one lowest; N of 0 gives 0 without reading, which Data relies
// on for symbols with no extra bits. Running out of input fails with Truncated.
bool Inflater::Bits(int N, unsigned& Value) {
    while (BitCount < N) {
        if (InPos == InSize) return Fail(TInflateResult::Truncated);
        BitBuffer |= static_cast<unsigned>(In[InPos++]) << BitCount;
        BitCount += 8;
    }
    Value = BitBuffer & ((1u << N) - 1);
    BitBuffer >>= N;
    BitCount -= N;
    return true;
}

// Refills without failing at the end of the input, then tries the Fast table; an entry of length
// 0, or one longer than the bits held, goes to the long walk, which reads a bit at a time and so
// fails with Truncated only when the code itself runs past the input.
bool Inflater::Decode(const Code& C, unsigned& Symbol) {
    // Near the end of the input fewer bits than the table's width may be left; a short code that
    // fits in them is still sound.
    while (BitCount <= 24 - 8 && InPos < InSize) {
        BitBuffer |= static_cast<unsigned>(In[InPos++]) << BitCount;
        BitCount += 8;
    }
    unsigned fast = C.Fast[BitBuffer & ((1u << kFastBits) - 1)];
    int len = static_cast<int>(fast & 15);
    if (len && len <= BitCount) {
        BitBuffer >>= len;
        BitCount -= len;
        Symbol = fast >> 4;
        return true;
    }
    // The long walk: codes of each length are consecutive numbers, read first bit first.
    unsigned code = 0, first = 0, index = 0, bit = 0;
    for (len = 1; len <= kMaxBits; ++len) {
        if (!Bits(1, bit)) return false;
        code |= bit;
        unsigned count = C.Count[len];
        // Codes of length len run from first to first + count - 1, so code - first picks among
        // that length's symbols, which start at index.
        if (code - first < count) {
            Symbol = C.Symbol[index + code - first];
            return true;
        }
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    // No code of 15 bits or fewer matches: only an incomplete code leaves such a pattern.
    return Fail(TInflateResult::BadCode);
}

// The low nibble of the first byte 8 means DEFLATE, a high nibble of at most 7 a window of at most
// 32 KiB; the two bytes read as a big-endian number must divide by 31, as 0x78 0x9C (30876 = 31 x
// 996) does. Flag bit 0x20 asks for a preset dictionary, which is refused.
bool Inflater::Header() {
    unsigned method = 0, flags = 0;
    if (!Bits(8, method) || !Bits(8, flags)) return false;
    bool deflate = (method & 15) == 8 && (method >> 4) <= 7;
    bool checked = (method << 8 | flags) % 31 == 0;
    bool dictionary = (flags & 0x20) != 0;
    if (!deflate || !checked || dictionary) return Fail(TInflateResult::BadHeader);
    return true;
}

bool Inflater::Stored() {
    // A stored block's length fields start on a byte boundary.
    ByteAlign();
    unsigned length = 0, complement = 0;
    if (!Bits(16, length) || !Bits(16, complement)) return false;
    if (length != (~complement & 0xFFFF)) return Fail(TInflateResult::BadStoredLength);
    if (length > OutSize - OutPos) return Fail(TInflateResult::TooLong);
    // After ByteAlign BitCount is a multiple of 8, so each Bits(8) here is served from the buffer;
    // those bytes come first, and the rest are copied straight from In.
    for (unsigned byte = 0; length && BitCount; --length) {
        Bits(8, byte);
        Out[OutPos++] = static_cast<unsigned char>(byte);
    }
    if (length > InSize - InPos) return Fail(TInflateResult::Truncated);
    std::memcpy(Out + OutPos, In + InPos, length);
    OutPos += length;
    InPos += length;
    return true;
}

// The fixed code's lengths: literals 0 to 143 take eight bits, 144 to 255 nine, 256 to 279 seven
// and 280 to 287 eight; every distance takes five. Symbols 286, 287, 30 and 31 get codes here, but
// Data refuses them.
bool Inflater::Fixed() {
    unsigned char lengths[kLiteralSymbols];
    std::memset(lengths, 8, 144);
    std::memset(lengths + 144, 9, 256 - 144);
    std::memset(lengths + 256, 7, 280 - 256);
    std::memset(lengths + 280, 8, kLiteralSymbols - 280);
    Build(Literals, lengths, kLiteralSymbols);
    std::memset(lengths, 5, kDistanceSymbols);
    Build(Distances, lengths, kDistanceSymbols);
    return Data();
}

// Reads Total lengths with the code-length code: 0 to 15 are lengths, 16 repeats the previous
// length 3 to 6 times, 17 gives 3 to 10 zeros and 18 gives 11 to 138 (extra 127 gives 138). A
// repeat may cross from literal to distance lengths, as they are one sequence, but not past Total.
bool Inflater::CodeLengths(const Code& LengthCode, unsigned char* Lengths, int Total) {
    for (int i = 0; i < Total;) {
        unsigned symbol = 0, extra = 0;
        if (!Decode(LengthCode, symbol)) return false;
        if (symbol < 16) {
            Lengths[i++] = static_cast<unsigned char>(symbol);
            continue;
        }
        // Stays 0 for symbols 17 and 18.
        unsigned char value = 0;
        unsigned repeat = 0;
        if (symbol == 16) {
            if (i == 0) return Fail(TInflateResult::BadCodeLengths);
            value = Lengths[i - 1];
            if (!Bits(2, extra)) return false;
            repeat = 3 + extra;
        } else if (symbol == 17) {
            if (!Bits(3, extra)) return false;
            repeat = 3 + extra;
        } else {
            if (!Bits(7, extra)) return false;
            repeat = 11 + extra;
        }
        if (repeat > static_cast<unsigned>(Total - i)) return Fail(TInflateResult::BadCodeLengths);
        std::memset(Lengths + i, value, repeat);
        i += static_cast<int>(repeat);
    }
    return true;
}

bool Inflater::Dynamic() {
    unsigned literals = 0, distances = 0, given = 0;
    if (!Bits(5, literals) || !Bits(5, distances) || !Bits(4, given)) return false;
    // These can reach 288 and 32, past the valid alphabets, hence the check below.
    literals += 257;
    distances += 1;
    given += 4;
    if (literals > kMaxLiteralCodes || distances > kMaxDistanceCodes)
        return Fail(TInflateResult::BadCodeLengths);

    // Zeroed so that code-length symbols not given have length 0; the same array then takes the
    // literal and distance lengths, whose 258 or more entries overwrite the 19 used first.
    unsigned char lengths[kMaxLiteralCodes + kMaxDistanceCodes] = {};
    for (unsigned i = 0; i < given; ++i) {
        unsigned len = 0;
        if (!Bits(3, len)) return false;
        lengths[kCodeLengthOrder[i]] = static_cast<unsigned char>(len);
    }
    Code lengthCode;
    if (Build(lengthCode, lengths, kCodeLengthSymbols) != CodeShape::Complete)
        return Fail(TInflateResult::BadCodeLengths);
    int total = static_cast<int>(literals + distances);
    if (!CodeLengths(lengthCode, lengths, total)) return false;
    // Without an end-of-block code the block could never end.
    if (!lengths[kEndOfBlock]) return Fail(TInflateResult::BadCodeLengths);
    // An incomplete code is accepted: a pattern it lacks is refused when it comes.
    if (Build(Literals, lengths, static_cast<int>(literals)) == CodeShape::OverSubscribed ||
        Build(Distances, lengths + literals, static_cast<int>(distances)) ==
            CodeShape::OverSubscribed)
        return Fail(TInflateResult::BadCodeLengths);
    return Data();
}

bool Inflater::Data() {
    for (;;) {
        unsigned symbol = 0, extra = 0;
        if (!Decode(Literals, symbol)) return false;
        if (symbol < kEndOfBlock) {
            // Each literal and each copy is checked against the space left, so OutPos never passes
            // OutSize.
            if (OutPos == OutSize) return Fail(TInflateResult::TooLong);
            Out[OutPos++] = static_cast<unsigned char>(symbol);
            continue;
        }
        if (symbol == kEndOfBlock) return true;
        symbol -= kEndOfBlock + 1;
        // Literal symbols 286 and 287 give 29 and 30, past the table.
        if (symbol >= sizeof(kLengthBase) / sizeof(kLengthBase[0]))
            return Fail(TInflateResult::BadCode);
        if (!Bits(kLengthExtra[symbol], extra)) return false;
        size_t length = kLengthBase[symbol] + extra;
        if (!Decode(Distances, symbol)) return false;
        if (symbol >= sizeof(kDistanceBase) / sizeof(kDistanceBase[0]))
            return Fail(TInflateResult::BadCode);
        if (!Bits(kDistanceExtra[symbol], extra)) return false;
        size_t distance = kDistanceBase[symbol] + extra;
        // A distance equal to OutPos reaches back to the first output byte; a larger one would
        // reach before it.
        if (distance > OutPos) return Fail(TInflateResult::BadDistance);
        if (length > OutSize - OutPos) return Fail(TInflateResult::TooLong);
        // A copy that overlaps the bytes it makes (a run) goes byte by byte.
        unsigned char* to = Out + OutPos;
        const unsigned char* from = to - distance;
        OutPos += length;
        // With distance 1 and length 5 each byte copied is the one just written, so the last byte
        // repeats five times; memcpy does not allow overlapping ranges, hence the loop.
        if (distance >= length) {
            std::memcpy(to, from, length);
        } else {
            while (length--) *to++ = *from++;
        }
    }
}

// The Adler-32 follows the last block from a byte boundary, most significant byte first.
bool Inflater::Trailer() {
    if (OutPos != OutSize) return Fail(TInflateResult::TooShort);
    ByteAlign();
    unsigned stored = 0;
    for (int i = 0; i < 4; ++i) {
        unsigned byte = 0;
        if (!Bits(8, byte)) return false;
        stored = stored << 8 | byte;
    }
    if (stored != Adler32(Out, OutSize)) return Fail(TInflateResult::BadChecksum);
    return true;
}

TInflateResult Inflater::Run() {
    if (!Header()) return Result;
    unsigned last = 0, type = 0;
    do {
        if (!Bits(1, last) || !Bits(2, type)) return Result;
        bool done = false;
        switch (type) {
        case 0: done = Stored(); break;
        case 1: done = Fixed(); break;
        case 2: done = Dynamic(); break;
        default: done = Fail(TInflateResult::BadBlockType);
        }
        if (!done) return Result;
    } while (!last);
    // Trailer's outcome is left in Result, returned next.
    Trailer();
    return Result;
}

}  // namespace

const char* InflateResultText(TInflateResult Result) {
    switch (Result) {
    case TInflateResult::Ok: return "unpacked";
    case TInflateResult::BadHeader: return "not a zlib stream";
    case TInflateResult::Truncated: return "input ends early";
    case TInflateResult::BadBlockType: return "invalid block type";
    case TInflateResult::BadStoredLength: return "stored block length damaged";
    case TInflateResult::BadCodeLengths: return "invalid code lengths";
    case TInflateResult::BadCode: return "invalid code";
    case TInflateResult::BadDistance: return "distance too far back";
    case TInflateResult::TooLong: return "more output than expected";
    case TInflateResult::TooShort: return "less output than expected";
    case TInflateResult::BadChecksum: return "checksum mismatch";
    }
    // Reached only for a value outside the enumerators.
    return "unknown";
}

TInflateResult Inflate(const unsigned char* In, size_t InSize, unsigned char* Out, size_t OutSize) {
    return Inflater(In, InSize, Out, OutSize).Run();
}
