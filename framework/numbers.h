// Numbers between text and double, exactly as the C library converts them.
//
// The number scanner reads the fields of a point-data line as C's "%lf"
// conversion (strtod) reads them; the writers give the bytes of printf's "%g"
// and "%lf". Both take fast paths where these are exact and leave the rest
// (ties, overflow, unusual fields) to the standard library; their tests
// compare them with the C library on millions of values.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ptk {

// ---------------------------------------------------------------- reading

// Characters that must stay readable after a line's data, so that a short
// line can be classified in whole machine words without reading outside the
// buffer.
inline constexpr size_t kPadding = 80;

// A field is a run of the characters of a decimal number ("0-9+-.eE") other
// than a lone sign, point or e; its value is the longest prefix that reads as
// a number (0.0 when none does). Anything else separates fields, and a line
// that does not begin with such a character has none.

// Counts the number fields of a line; raises *dim to the count when larger.
int getDimension(std::string_view line, int* dim);
// Stores the values of the first dim fields into point; returns how many.
int readValues(std::string_view line, double* point, int dim);
// Stores the values of the first dim fields of the line [text, text +
// length), which kPadding readable characters follow; returns how many.
// readValues without a copy, for lines in the input's buffer.
inline int readPaddedValues(const char* text, size_t length, double* point, int dim);

// ---------------------------------------------------------------- writing

// Appends the "%g" form of v to buf (at least 32 bytes); returns the length.
inline int formatG(char* buf, double v);
// The longest "%f"/"%lf" text of a double: 309 integer digits, sign, point, 6 decimals.
inline constexpr int kMaxFormatF = 320;
// Appends the "%lf" form of v (fixed, six decimals) to buf (at least
// kMaxFormatF bytes); returns the length. Byte-identical to printf.
int formatF(char* buf, double v);

// ---------------------------------------------------------------- fast paths
//
// readPaddedValues and formatG run for every line and every number of a run,
// so they are defined here, where the reader's and the writer's loops take
// them in whole. The exact paths they leave the rest to are in numbers.cpp.

namespace number_detail {

struct NumberChars {
    bool table[256] = {};
    constexpr NumberChars() {
        for (char c : {'-', '+', '.', 'e', 'E'}) table[static_cast<unsigned char>(c)] = true;
        for (char c = '0'; c <= '9'; ++c) table[static_cast<unsigned char>(c)] = true;
    }
};
inline constexpr NumberChars kNumberChars;

inline bool isNumberChar(char c) { return kNumberChars.table[static_cast<unsigned char>(c)]; }

// A run of one of these characters alone is no number field.
inline bool isLoneSign(char c) { return c == 'e' || c == 'E' || c == '-' || c == '.' || c == '+'; }

// The exact powers of ten, with the sign of a field: row 1 negative.
// Multiplying or dividing by them gives the field its sign (zeros included)
// without a step after the division, which ends the longest chain of the
// reader.
inline constexpr double kSignedPow10[2][23] = {
    {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22},
    {-1e0, -1e1, -1e2, -1e3, -1e4, -1e5, -1e6, -1e7, -1e8, -1e9, -1e10, -1e11,
     -1e12, -1e13, -1e14, -1e15, -1e16, -1e17, -1e18, -1e19, -1e20, -1e21, -1e22}};

[[maybe_unused]] inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a field: the longest prefix that reads as a decimal floating
// point number, as C's "%lf" conversion takes it; 0.0 when none does.
double fieldValue(const char* s, const char* end);

// ---- Values by bit masks
//
// The line is classified 63 characters at a time into two masks, bit i for
// character i of the window: number characters and digits. Fields and their
// digit runs are found by bit operations on the masks instead of by walking
// the characters, so that no field waits for the scan of the one before,
// and digits are converted eight at a time. All reads stay within the line
// and the kPadding characters after it.

inline constexpr int kWindow = 63;  // bit 63 stays clear, so every run ends inside a mask

struct LineMasks {
    uint64_t number = 0;
    uint64_t digit = 0;
};

#if defined(__SSE2__)
// Adds the masks of the 16 characters at text + 16 * k.
inline void classifyChunk(const char* text, int k, LineMasks& m) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * k));
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(c, _mm_set1_epi8('9' + 1)));
    __m128i other = _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('-')), _mm_cmpeq_epi8(c, _mm_set1_epi8('+')));
    other = _mm_or_si128(other, _mm_cmpeq_epi8(c, _mm_set1_epi8('.')));
    other = _mm_or_si128(other, _mm_cmpeq_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('e')));  // e or E
    const uint64_t d = static_cast<unsigned>(_mm_movemask_epi8(digit));
    const uint64_t o = static_cast<unsigned>(_mm_movemask_epi8(other));
    m.digit |= d << (16 * k);
    m.number |= (d | o) << (16 * k);
}
#endif

// The masks of the first length (at most 64) characters from text on; bits
// up to the next multiple of 16 may be set too (the caller clears them).
// Typical lines take three chunks, so the fourth is tested for.
inline LineMasks classify(const char* text, int length) {
    LineMasks m;
#if defined(__SSE2__)
    classifyChunk(text, 0, m);
    classifyChunk(text, 1, m);
    classifyChunk(text, 2, m);
    if (length > 48) classifyChunk(text, 3, m);
#else
    for (int i = 0; i < length; ++i) {
        m.digit |= static_cast<uint64_t>(isDigit(text[i])) << i;
        m.number |= static_cast<uint64_t>(isNumberChar(text[i])) << i;
    }
#endif
    return m;
}

// Length of the run of set bits from bit `from` (at most 63) on. The count
// is kept within the word: a sign just past a window's last field can put
// an exponent's start at 64, whose run is then wrong but the field is
// rejected anyway, as it does not end there.
inline int runFrom(uint64_t mask, int from) { return __builtin_ctzll(~(mask >> (from & 63))); }

// The eight characters from p on as a word, the first in the lowest byte.
inline uint64_t load8(const char* p) {
    uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
    return x;
}

// The value of the n (0..8) digits at p. The borrows of the subtraction start
// in non-digits only and move to later bytes, which the shifts drop; the
// shifts put the digits last, behind zero digits (two shifts, as one of 64
// bits is undefined).
inline uint64_t wordRun(uint64_t word, int n) {
    uint64_t x = word - 0x3030303030303030ULL;
    x = (x << (32 - 4 * n)) << (32 - 4 * n);
    x = x * 10 + (x >> 8);
    return (((x & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
            (((x >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
           32;
}

// The value of the n (0..8) digits at p.
inline uint64_t shortRun(const char* p, int n) { return wordRun(load8(p), n); }

inline constexpr uint64_t kPow10Int[] = {1,
                                  10,
                                  100,
                                  1000,
                                  10000,
                                  100000,
                                  1000000,
                                  10000000,
                                  100000000,
                                  1000000000,
                                  10000000000,
                                  100000000000,
                                  1000000000000,
                                  10000000000000,
                                  100000000000000,
                                  1000000000000000,
                                  10000000000000000};

// The value of the n (0..16) digits at p. Always two pieces, without a
// branch: whether a run is longer than eight digits is as random as the data.
inline uint64_t digitRun(const char* p, int n) {
    const int first = n < 8 ? n : 8;
    return shortRun(p, first) * kPow10Int[n - first] + shortRun(p + first, n - first);
}

// Where a field's exponent ("e-05") ends, if one begins at `at` (before
// e), with its value added to scale; `at` itself when there is none, and -1
// when it has no digits or more than five, which the exact path decides.
inline int exponentEnd(const char* w, int at, int e, uint64_t digit, int& scale) {
    if (at < e && (w[at] | 0x20) == 'e') {
        int r = at + 1;
        const bool exp_negative = w[r] == '-';
        r += exp_negative | (w[r] == '+');
        const int length = runFrom(digit, r);
        if (length == 0 || length > 5) return -1;
        int exponent = 0;
        for (int i = 0; i < length; ++i) exponent = exponent * 10 + (w[r + i] - '0');
        scale += exp_negative ? -exponent : exponent;
        return r + length;
    }
    return at;
}

// The value mantissa * 10^scale with the sign, for a mantissa of at most
// 2^53 and a scale of at most 22 either way: both are exact doubles, so the
// one multiplication or division rounds correctly.
inline double exactProduct(uint64_t mantissa, int scale, bool negative) {
    const double v = static_cast<double>(static_cast<int64_t>(mantissa));  // exact either way
    const double* powers = kSignedPow10[negative];
    return scale >= 0 ? v * powers[scale] : v / powers[-scale];
}

// The value of the field [s, e) of the window w, whose digit mask is digit.
// The field [sign] digits [. digits] [e [sign] digits] with at most 19
// digits, filling the field, whose mantissa is at most 2^53 and whose power
// of ten is at most 22, is read here (exactProduct); fieldValue decides the
// rest.
inline double maskedValueLong(const char* w, int s, int e, uint64_t digit) {
    int q = s;
    const bool negative = w[q] == '-';
    q += negative | (w[q] == '+');
    const int whole = runFrom(digit, q);
    int at = q + whole;
    int fraction = 0;
    const bool point = w[at] == '.';
    if (point) fraction = runFrom(digit, at + 1);
    const int digits = whole + fraction;
    if (digits == 0 || whole > 16 || fraction > 16 || digits > 19) return fieldValue(w + s, w + e);
    uint64_t mantissa = digitRun(w + q, whole);
    if (point) {
        mantissa = mantissa * kPow10Int[fraction] + digitRun(w + at + 1, fraction);
        at += 1 + fraction;
    }
    int scale = -fraction;
    at = exponentEnd(w, at, e, digit, scale);
    if (at != e || mantissa > (1ULL << 53) || scale < -22 || scale > 22) return fieldValue(w + s, w + e);
    return exactProduct(mantissa, scale, negative);
}

// The value of the field [s, e) of the window w, as maskedValueLong gives
// it. The usual field, whose digits number at most 16 and whose point
// follows at most 7 of them, takes a shorter way: the point is cut out of
// the loaded words, so that its digits are converted in two pieces in all.
inline double maskedValue(const char* w, int s, int e, uint64_t digit) {
    int q = s;
    const bool negative = w[q] == '-';
    q += negative | (w[q] == '+');
    const int whole = runFrom(digit, q);
    int at = q + whole;
    const bool point = w[at] == '.';
    // A point is a number character, so it lies before bit 63.
    const int fraction = point ? runFrom(digit, at + 1) : 0;
    const int digits = whole + fraction;
    if (static_cast<unsigned>(digits - 1) > 15 || (point && whole > 7)) return maskedValueLong(w, s, e, digit);
    const uint64_t t1 = load8(w + q + 8);
    uint64_t d0 = load8(w + q);
    uint64_t d1 = t1;
    if (point) {
        const uint64_t stay = (1ULL << (8 * whole)) - 1;
        d0 = (d0 & stay) | ((d0 >> 8) & ~stay) | t1 << 56;
        d1 = t1 >> 8 | load8(w + q + 16) << 56;
        at += 1 + fraction;
    }
    const int first = digits < 8 ? digits : 8;
    const uint64_t mantissa = wordRun(d0, first) * kPow10Int[digits - first] + wordRun(d1, digits - first);
    int scale = -fraction;
    at = exponentEnd(w, at, e, digit, scale);
    if (at != e || mantissa > (1ULL << 53) || scale < -22 || scale > 22) return fieldValue(w + s, w + e);
    return exactProduct(mantissa, scale, negative);
}

// readPaddedValues: each window of the line is classified once and its
// fields are read from the masks; a field longer than a window goes to
// fieldValue.
inline int readPadded(const char* text, size_t length, double* point, int dim) {
    int stored = 0;
    if (dim <= 0 || length == 0 || !isNumberChar(text[0])) return 0;
    size_t base = 0;
    while (base < length) {
        const size_t left = length - base;
        const int window = left < kWindow ? static_cast<int>(left) : kWindow;
        const char* w = text + base;
        LineMasks m = classify(w, window);
        const uint64_t inside = (1ULL << window) - 1;
        m.number &= inside;
        m.digit &= inside;
        size_t next = base + static_cast<size_t>(window);
        for (uint64_t rest = m.number; rest;) {
            const int s = __builtin_ctzll(rest);
            const int e = s + runFrom(rest, s);
            if (e == window && left > static_cast<size_t>(kWindow)) {
                // The field may go on past the window: the next window
                // starts at it, or, for a field longer than a window, it
                // is found and read character by character.
                if (s > 0) {
                    next = base + static_cast<size_t>(s);
                    break;
                }
                size_t end = base + static_cast<size_t>(window);
                while (end < length && isNumberChar(text[end])) ++end;
                point[stored++] = fieldValue(w, text + end);
                if (stored >= dim) return stored;
                next = end;
                break;
            }
            rest &= ~0ULL << e;
            if (e - s == 1 && isLoneSign(w[s])) continue;
            point[stored++] = maskedValue(w, s, e, m.digit);
            if (stored >= dim) return stored;
        }
        base = next;
    }
    return stored;
}

// ---- "%g" by tables

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Powers of ten 1e-304 .. 1e308, as the compiler rounds the literals.
inline constexpr int kPow10Low = -304;
inline constexpr double kPow10Table[] = {
    1e-304, 1e-303, 1e-302, 1e-301, 1e-300, 1e-299, 1e-298, 1e-297, 1e-296, 1e-295,
    1e-294, 1e-293, 1e-292, 1e-291, 1e-290, 1e-289, 1e-288, 1e-287, 1e-286, 1e-285,
    1e-284, 1e-283, 1e-282, 1e-281, 1e-280, 1e-279, 1e-278, 1e-277, 1e-276, 1e-275,
    1e-274, 1e-273, 1e-272, 1e-271, 1e-270, 1e-269, 1e-268, 1e-267, 1e-266, 1e-265,
    1e-264, 1e-263, 1e-262, 1e-261, 1e-260, 1e-259, 1e-258, 1e-257, 1e-256, 1e-255,
    1e-254, 1e-253, 1e-252, 1e-251, 1e-250, 1e-249, 1e-248, 1e-247, 1e-246, 1e-245,
    1e-244, 1e-243, 1e-242, 1e-241, 1e-240, 1e-239, 1e-238, 1e-237, 1e-236, 1e-235,
    1e-234, 1e-233, 1e-232, 1e-231, 1e-230, 1e-229, 1e-228, 1e-227, 1e-226, 1e-225,
    1e-224, 1e-223, 1e-222, 1e-221, 1e-220, 1e-219, 1e-218, 1e-217, 1e-216, 1e-215,
    1e-214, 1e-213, 1e-212, 1e-211, 1e-210, 1e-209, 1e-208, 1e-207, 1e-206, 1e-205,
    1e-204, 1e-203, 1e-202, 1e-201, 1e-200, 1e-199, 1e-198, 1e-197, 1e-196, 1e-195,
    1e-194, 1e-193, 1e-192, 1e-191, 1e-190, 1e-189, 1e-188, 1e-187, 1e-186, 1e-185,
    1e-184, 1e-183, 1e-182, 1e-181, 1e-180, 1e-179, 1e-178, 1e-177, 1e-176, 1e-175,
    1e-174, 1e-173, 1e-172, 1e-171, 1e-170, 1e-169, 1e-168, 1e-167, 1e-166, 1e-165,
    1e-164, 1e-163, 1e-162, 1e-161, 1e-160, 1e-159, 1e-158, 1e-157, 1e-156, 1e-155,
    1e-154, 1e-153, 1e-152, 1e-151, 1e-150, 1e-149, 1e-148, 1e-147, 1e-146, 1e-145,
    1e-144, 1e-143, 1e-142, 1e-141, 1e-140, 1e-139, 1e-138, 1e-137, 1e-136, 1e-135,
    1e-134, 1e-133, 1e-132, 1e-131, 1e-130, 1e-129, 1e-128, 1e-127, 1e-126, 1e-125,
    1e-124, 1e-123, 1e-122, 1e-121, 1e-120, 1e-119, 1e-118, 1e-117, 1e-116, 1e-115,
    1e-114, 1e-113, 1e-112, 1e-111, 1e-110, 1e-109, 1e-108, 1e-107, 1e-106, 1e-105,
    1e-104, 1e-103, 1e-102, 1e-101, 1e-100, 1e-99, 1e-98, 1e-97, 1e-96, 1e-95,
    1e-94, 1e-93, 1e-92, 1e-91, 1e-90, 1e-89, 1e-88, 1e-87, 1e-86, 1e-85,
    1e-84, 1e-83, 1e-82, 1e-81, 1e-80, 1e-79, 1e-78, 1e-77, 1e-76, 1e-75,
    1e-74, 1e-73, 1e-72, 1e-71, 1e-70, 1e-69, 1e-68, 1e-67, 1e-66, 1e-65,
    1e-64, 1e-63, 1e-62, 1e-61, 1e-60, 1e-59, 1e-58, 1e-57, 1e-56, 1e-55,
    1e-54, 1e-53, 1e-52, 1e-51, 1e-50, 1e-49, 1e-48, 1e-47, 1e-46, 1e-45,
    1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39, 1e-38, 1e-37, 1e-36, 1e-35,
    1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25,
    1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15,
    1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5,
    1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5,
    1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25,
    1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35,
    1e36, 1e37, 1e38, 1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45,
    1e46, 1e47, 1e48, 1e49, 1e50, 1e51, 1e52, 1e53, 1e54, 1e55,
    1e56, 1e57, 1e58, 1e59, 1e60, 1e61, 1e62, 1e63, 1e64, 1e65,
    1e66, 1e67, 1e68, 1e69, 1e70, 1e71, 1e72, 1e73, 1e74, 1e75,
    1e76, 1e77, 1e78, 1e79, 1e80, 1e81, 1e82, 1e83, 1e84, 1e85,
    1e86, 1e87, 1e88, 1e89, 1e90, 1e91, 1e92, 1e93, 1e94, 1e95,
    1e96, 1e97, 1e98, 1e99, 1e100, 1e101, 1e102, 1e103, 1e104, 1e105,
    1e106, 1e107, 1e108, 1e109, 1e110, 1e111, 1e112, 1e113, 1e114, 1e115,
    1e116, 1e117, 1e118, 1e119, 1e120, 1e121, 1e122, 1e123, 1e124, 1e125,
    1e126, 1e127, 1e128, 1e129, 1e130, 1e131, 1e132, 1e133, 1e134, 1e135,
    1e136, 1e137, 1e138, 1e139, 1e140, 1e141, 1e142, 1e143, 1e144, 1e145,
    1e146, 1e147, 1e148, 1e149, 1e150, 1e151, 1e152, 1e153, 1e154, 1e155,
    1e156, 1e157, 1e158, 1e159, 1e160, 1e161, 1e162, 1e163, 1e164, 1e165,
    1e166, 1e167, 1e168, 1e169, 1e170, 1e171, 1e172, 1e173, 1e174, 1e175,
    1e176, 1e177, 1e178, 1e179, 1e180, 1e181, 1e182, 1e183, 1e184, 1e185,
    1e186, 1e187, 1e188, 1e189, 1e190, 1e191, 1e192, 1e193, 1e194, 1e195,
    1e196, 1e197, 1e198, 1e199, 1e200, 1e201, 1e202, 1e203, 1e204, 1e205,
    1e206, 1e207, 1e208, 1e209, 1e210, 1e211, 1e212, 1e213, 1e214, 1e215,
    1e216, 1e217, 1e218, 1e219, 1e220, 1e221, 1e222, 1e223, 1e224, 1e225,
    1e226, 1e227, 1e228, 1e229, 1e230, 1e231, 1e232, 1e233, 1e234, 1e235,
    1e236, 1e237, 1e238, 1e239, 1e240, 1e241, 1e242, 1e243, 1e244, 1e245,
    1e246, 1e247, 1e248, 1e249, 1e250, 1e251, 1e252, 1e253, 1e254, 1e255,
    1e256, 1e257, 1e258, 1e259, 1e260, 1e261, 1e262, 1e263, 1e264, 1e265,
    1e266, 1e267, 1e268, 1e269, 1e270, 1e271, 1e272, 1e273, 1e274, 1e275,
    1e276, 1e277, 1e278, 1e279, 1e280, 1e281, 1e282, 1e283, 1e284, 1e285,
    1e286, 1e287, 1e288, 1e289, 1e290, 1e291, 1e292, 1e293, 1e294, 1e295,
    1e296, 1e297, 1e298, 1e299, 1e300, 1e301, 1e302, 1e303, 1e304, 1e305,
    1e306, 1e307, 1e308};

inline double pow10(int e) { return kPow10Table[e - kPow10Low]; }

// The two characters of k (0..99) as the low bytes of a word, first lowest.
inline uint64_t pairWord(unsigned k) {
    uint16_t pair;
    std::memcpy(&pair, kDigitPairs + 2 * k, 2);
    if constexpr (std::endian::native == std::endian::big) pair = static_cast<uint16_t>(pair << 8 | pair >> 8);
    return pair;
}

// Writes the eight bytes of w, its lowest byte first.
inline void store8(char* p, uint64_t w) {
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    std::memcpy(p, &w, 8);
}

// How the six digits of a value with decimal exponent x (-4..5) are laid
// out: for x >= 0 the first x + 1 digits stay, a point follows and the rest
// move up by one character; for x < 0 "0." and -x - 1 zeros come first and
// all digits move up behind them. whole is the length when no digit after
// the point is significant (for x < 0 a digit always is).
struct FixedLayout {
    uint64_t prefix;    // the point, or "0.000" cut to 1 - x characters
    uint64_t low_mask;  // the digits that stay in place
    int shift;          // bits the other digits move up (8 to 40)
    int zeros;          // characters in front of the digits beyond the point: -x for x < 0
    int whole;          // x + 1
};

constexpr FixedLayout fixedLayout(int x) {
    if (x >= 0) return {uint64_t{'.'} << (8 * (x + 1)), (1ULL << (8 * (x + 1))) - 1, 8, 0, x + 1};
    uint64_t prefix = 0;
    for (int i = 0; i < 1 - x; ++i) prefix |= static_cast<uint64_t>(i == 1 ? '.' : '0') << (8 * i);
    return {prefix, 0, 8 * (1 - x), -x, x + 1};
}

inline constexpr FixedLayout kFixedLayouts[] = {fixedLayout(-4), fixedLayout(-3), fixedLayout(-2), fixedLayout(-1), fixedLayout(0),
                                         fixedLayout(1),  fixedLayout(2),  fixedLayout(3),  fixedLayout(4),  fixedLayout(5)};

// "%g" of a finite |v| in [2^-959, max] whose six-digit rounding is not close
// to a tie. The value scaled to six integer digits carries a relative error of
// a few 2^-53 (the table's rounding and the product's), far below the 1e-6
// kept from the tie, so rounding it gives the digits that printf's exact
// rounding gives. Returns 0 (nothing written) when the exact path must decide.
inline int fastFormatG(char* buf, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const unsigned biased = static_cast<unsigned>(bits >> 52) & 0x7FF;
    if (biased - 64 > 2046 - 64) return 0;  // outside [2^-959, max]: zero, tiny, infinite, NaN
    const double a = std::fabs(v);
    const int e2 = static_cast<int>(biased) - 1023;  // 2^e2 <= a < 2^(e2+1)
    int x = (e2 * 78913) >> 18;                          // floor(e2 * log10(2))
    x += a >= pow10(x + 1);                              // now 10^x <= a < 10^(x+1), up to the table's rounding
    const double scaled = a * pow10(5 - x);
    // Adding 2^52 rounds to an integer, which then sits in the low bits.
    const double shifted = scaled + 0x1p52;
    const double fraction = scaled - (shifted - 0x1p52);  // in [-0.5, 0.5]
    if (std::fabs(std::fabs(fraction) - 0.5) < 1e-6) return 0;
    uint64_t rounded;
    std::memcpy(&rounded, &shifted, sizeof rounded);
    unsigned digits = static_cast<unsigned>(rounded & 0xFFFFFFF);
    if (digits >= 1000000) {  // rounding carried into a new decade
        digits /= 10;
        ++x;
    }
    if (digits < 100000) return 0;  // the table's rounding put x one too high: let the exact path decide
    // The six digit characters in one word, the first in the lowest byte, so
    // that every piece goes out as one eight-byte store; what lands beyond
    // the text is overwritten or left past the returned length.
    const unsigned high = digits / 10000;
    const unsigned rest = digits - high * 10000;
    const unsigned middle = rest / 100;
    const uint64_t d = pairWord(high) | pairWord(middle) << 16 | pairWord(rest - middle * 100) << 32;
    // Digits up to the last that is not '0' (the first never is).
    const int significant = (63 - __builtin_clzll(d ^ 0x303030303030ULL)) / 8 + 1;

    char* p = buf;
    *p = '-';
    p += std::signbit(v);
    // The digits with their point, or behind "0.000", formed by the table
    // entry of x as two words; the exponent form writes its mantissa as x = 0.
    const bool fixed = x >= -4 && x < 6;
    const FixedLayout& layout = kFixedLayouts[(fixed ? x : 0) + 4];
    const uint64_t moved = d & ~layout.low_mask;
    store8(p, layout.prefix | (d & layout.low_mask) | moved << layout.shift);
    store8(p + 8, moved >> (64 - layout.shift));
    p += significant > layout.whole ? significant + 1 + layout.zeros : layout.whole;
    if (!fixed) {
        *p++ = 'e';
        *p++ = x < 0 ? '-' : '+';
        unsigned e = static_cast<unsigned>(x < 0 ? -x : x);
        if (e >= 100) {
            *p++ = static_cast<char>('0' + e / 100);
            e %= 100;
        }
        std::memcpy(p, kDigitPairs + 2 * e, 2);
        p += 2;
    }
    return static_cast<int>(p - buf);
}

// "%g" of any v, as printf writes it.
int exactFormatG(char* buf, double v);

}  // namespace number_detail

inline int readPaddedValues(const char* text, size_t length, double* point, int dim) {
    return number_detail::readPadded(text, length, point, dim);
}

inline int formatG(char* buf, double v) {
    if (int n = number_detail::fastFormatG(buf, v)) return n;
    return number_detail::exactFormatG(buf, v);
}

}  // namespace ptk
