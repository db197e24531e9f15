#include "framework/output.h"

#include "framework/exit.h"
#include "framework/globals.h"
#include "framework/hand_off.h"

#include <unistd.h>

#include <cerrno>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ptk {

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Powers of ten 1e-304 .. 1e308, as the compiler rounds the literals.
constexpr int kPow10Low = -304;
constexpr double kPow10Table[] = {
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

constexpr FixedLayout kFixedLayouts[] = {fixedLayout(-4), fixedLayout(-3), fixedLayout(-2), fixedLayout(-1), fixedLayout(0),
                                         fixedLayout(1),  fixedLayout(2),  fixedLayout(3),  fixedLayout(4),  fixedLayout(5)};

// "%g" of a finite |v| in [2^-959, max] whose six-digit rounding is not close
// to a tie. The value scaled to six integer digits carries a relative error of
// a few 2^-53 (the table's rounding and the product's), far below the 1e-6
// kept from the tie, so rounding it gives the digits that printf's exact
// rounding gives. Returns 0 (nothing written) when the exact path must decide.
int fastFormatG(char* buf, double v) {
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

}  // namespace

int formatG(char* buf, double v) {
    if (int n = fastFormatG(buf, v)) return n;
    // to_chars in general format with precision 6 is exactly printf's "%g",
    // signs of zeros, infinities and NaNs included.
    return static_cast<int>(std::to_chars(buf, buf + 32, v, std::chars_format::general, 6).ptr - buf);
}

namespace {

// "%f" of a v with |v| < 1e9 whose six-decimal rounding is not close to a
// tie: v * 1e6 carries an error of at most half an ulp, so when its fraction
// lies further than that from one half, rounding it gives the digits that
// printf's exact rounding gives. Returns 0 (nothing written) when the exact
// path must decide.
int fastFormatF(char* buf, double v) {
    const double a = std::fabs(v);
    if (!(a < 1e9)) return 0;
    const double scaled = a * 1e6;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;  // exact: scaled < 2^50
    const double margin = scaled * 0x1p-50 + 0x1p-60;
    if (std::fabs(fraction - 0.5) <= margin) return 0;
    const unsigned long long n = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
    char* p = buf;
    if (std::signbit(v)) *p++ = '-';
    p = std::to_chars(p, p + 20, n / 1000000).ptr;
    *p++ = '.';
    unsigned long long decimals = n % 1000000;
    for (int i = 6; i-- > 0; decimals /= 10) p[i] = static_cast<char>('0' + decimals % 10);
    return static_cast<int>(p + 6 - buf);
}

}  // namespace

int formatF(char* buf, double v) {
    if (int n = fastFormatF(buf, v)) return n;
    // to_chars in fixed format with precision 6 rounds the exact binary value
    // as printf's "%f" does (ties to even), with the same signs and words.
    return static_cast<int>(std::to_chars(buf, buf + kMaxFormatF, v, std::chars_format::fixed, 6).ptr - buf);
}

namespace {
// The buffered stream on standard error, if any: msg() sends its text on first.
Output* buffered_stderr = nullptr;
// The stream written in the background, if any: msg() waits for it first.
Output* background_output = nullptr;

// Writes all of data to fd; 0 or the errno of the failure.
int writeAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += w;
        n -= static_cast<size_t>(w);
    }
    return 0;
}
}  // namespace

// The second thread and the buffer it writes. The thread touches `spare`,
// `size` and `error` only while a write is under way; the main thread swaps
// buffers only when none is.
struct Output::Background {
    CharBuffer spare = CharBuffer(kBackgroundBufSize);
    size_t size = 0;
    int error = 0;   // errno of a failed write, until reported
    HandOff writer;  // last: its thread uses the members above

    explicit Background(int fd)
        : writer([this, fd] {
              if (const int result = writeAll(fd, spare.data(), size); result != 0 && error == 0) error = result;
          }) {}
};

Output::Output(int fd, bool autoflush, bool owns_fd) : fd_(fd), autoflush_(autoflush), owns_fd_(owns_fd) {
    if (fd == STDERR_FILENO && !autoflush) buffered_stderr = this;
}

Output::Output(std::string* sink) : sink_(sink) {}

Output::~Output() {
    close();
    if (buffered_stderr == this) buffered_stderr = nullptr;
}

void Output::writeInBackground() {
    background_wanted_ = !sink_ && !autoflush_ && fd_ != STDERR_FILENO;
}

void Output::startBackground() {
    storage_.resize(kBackgroundBufSize);
    buf_ = storage_.data();
    pos_ = buf_;
    end_ = buf_ + storage_.size();
    background_ = std::make_unique<Background>(fd_);
    background_output = this;
}

void Output::waitBackground() {
    if (!background_) return;
    Background& b = *background_;
    b.writer.wait();
    int error = 0;
    std::swap(error, b.error);
    if (error != 0 && !failed_) {
        failed_ = true;
        msg("%s: Error while writing the output: %s\n", tool_name.c_str(), std::strerror(error));
    }
}

void Output::emit(const char* data, size_t n) {
    if (closed_ || failed_) return;
    if (sink_) {
        sink_->append(data, n);
        return;
    }
    if (const int error = writeAll(fd_, data, n)) {
        failed_ = true;
        msg("%s: Error while writing the output: %s\n", tool_name.c_str(), std::strerror(error));
    }
}

void Output::flushBuffer() {
    if (pos_ == buf_) return;
    if (background_) {
        // Hand the full buffer over and go on with the one written before.
        waitBackground();
        if (!closed_ && !failed_) {
            Background& b = *background_;
            b.size = static_cast<size_t>(pos_ - buf_);
            std::swap(storage_, b.spare);
            b.writer.start();
        }
        buf_ = storage_.data();
        pos_ = buf_;
        end_ = buf_ + storage_.size();
        return;
    }
    const size_t size = static_cast<size_t>(pos_ - buf_);
    emit(buf_, size);
    pos_ = buf_;
    // A run that fills half a buffer writes much: from here on it is written
    // in the background. Small outputs never start the thread.
    if (background_wanted_ && size >= kBufSize / 2 && !closed_ && !failed_) startBackground();
}

void Output::sendBuffered() { flushBuffer(); }

void Output::flush() {
    flushBuffer();
    if (failed_) fatal(-1);
}

void Output::writeSlow(std::string_view s) {
    flush();
    if (s.size() >= storage_.size()) {
        waitBackground();  // what was handed over goes out first
        emit(s.data(), s.size());
        if (failed_) fatal(-1);
        return;
    }
    for (char c : s) *pos_++ = c;
    if (autoflush_) flush();
}

void Output::vprintf(const char* format, va_list args) {
    char small[256];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof small) {
        write(std::string_view(small, static_cast<size_t>(n)));
        return;
    }
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    write(std::string_view(big.data(), static_cast<size_t>(n)));
}

void Output::printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
}

[[gnu::flatten]] void Output::point(const double* p, int dim) {
    // Room for a whole usual point is made once, and the position stays in
    // a register while its numbers are written.
    constexpr int kFewCoordinates = 16;
    constexpr size_t kNumberRoom = 33;  // formatG's room and the blank
    if (dim <= kFewCoordinates) {
        reserve(kNumberRoom * kFewCoordinates + 1);
        char* at = pos_;
        for (int i = 0; i < dim; ++i) {
            at += formatG(at, p[i]);
            *at++ = ' ';
        }
        *at++ = '\n';
        pos_ = at;
    } else {
        for (int i = 0; i < dim; ++i) {
            reserve(kNumberRoom);
            pos_ += formatG(pos_, p[i]);
            *pos_++ = ' ';
        }
        put('\n');
    }
    if (autoflush_) flush();
}

void Output::close() {
    if (closed_) return;
    flushBuffer();
    if (background_) {
        waitBackground();  // the last buffer is written
        background_.reset();
        if (background_output == this) background_output = nullptr;
    }
    closed_ = true;
    if (owns_fd_ && fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR && !failed_) {
        failed_ = true;
        msg("%s: Error while writing the output: %s\n", tool_name.c_str(), std::strerror(errno));
    }
}

void msg(const char* format, ...) {
    if (background_output) background_output->waitBackground();
    if (buffered_stderr) buffered_stderr->sendBuffered();
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

}  // namespace ptk
