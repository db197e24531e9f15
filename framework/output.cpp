#include "framework/output.h"

#include "framework/exit.h"
#include "framework/globals.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ptk {

namespace {

// Powers of ten 1e-5 .. 1e15: the magnitudes the fast path handles.
constexpr double kDecades[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,  1e2,  1e3,  1e4, 1e5,
                               1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};

// "%g" of a finite, non-zero |v| in [1e-5, 1e15) whose six-digit rounding is
// not close to a tie: the value scaled to six integer digits carries an error
// far below 1e-6, so rounding it gives the digits that printf's exact
// rounding gives. Returns 0 (nothing written) when the slow path must decide.
int fastFormatG(char* buf, double v) {
    const double a = v < 0 ? -v : v;
    if (!(a >= 1e-5 && a < 1e15)) return 0;
    int decade = 0;  // kDecades[decade] <= a < kDecades[decade + 1]
    while (a >= kDecades[decade + 1]) ++decade;
    int x = decade - 5;  // decimal exponent: 10^x <= a < 10^(x+1)
    const int k = 5 - x;  // a * 10^k has six integer digits
    const double scaled = k >= 0 ? a * kPow10[k] : a / kPow10[-k];
    const double whole = static_cast<double>(static_cast<long long>(scaled));
    const double fraction = scaled - whole;
    if (fraction > 0.5 - 1e-6 && fraction < 0.5 + 1e-6) return 0;
    long long digits = static_cast<long long>(whole) + (fraction > 0.5 ? 1 : 0);
    if (digits >= 1000000) {  // rounding carried into a new decade
        digits /= 10;
        ++x;
    }
    if (digits < 100000) return 0;  // scaling landed below the decade: let the slow path decide
    char d[6];
    for (int i = 5; i >= 0; --i, digits /= 10) d[i] = static_cast<char>('0' + digits % 10);
    int significant = 6;
    while (significant > 1 && d[significant - 1] == '0') --significant;

    char* p = buf;
    if (v < 0) *p++ = '-';
    if (x >= -4 && x < 6) {
        if (x >= 0) {
            for (int i = 0; i <= x; ++i) *p++ = d[i];
            if (significant > x + 1) {
                *p++ = '.';
                for (int i = x + 1; i < significant; ++i) *p++ = d[i];
            }
        } else {
            *p++ = '0';
            *p++ = '.';
            for (int i = 0; i < -x - 1; ++i) *p++ = '0';
            for (int i = 0; i < significant; ++i) *p++ = d[i];
        }
    } else {
        *p++ = d[0];
        if (significant > 1) {
            *p++ = '.';
            for (int i = 1; i < significant; ++i) *p++ = d[i];
        }
        *p++ = 'e';
        *p++ = x < 0 ? '-' : '+';
        const int e = x < 0 ? -x : x;
        *p++ = static_cast<char>('0' + e / 10);
        *p++ = static_cast<char>('0' + e % 10);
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
}  // namespace

Output::Output(int fd, bool autoflush, bool owns_fd) : fd_(fd), autoflush_(autoflush), owns_fd_(owns_fd) {
    if (fd == STDERR_FILENO && !autoflush) buffered_stderr = this;
}

Output::Output(std::string* sink) : sink_(sink) {}

Output::~Output() {
    close();
    if (buffered_stderr == this) buffered_stderr = nullptr;
}

void Output::emit(const char* data, size_t n) {
    if (closed_ || failed_) return;
    if (sink_) {
        sink_->append(data, n);
        return;
    }
    while (n > 0) {
        ssize_t w = ::write(fd_, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            msg("%s: Error while writing the output: %s\n", tool_name.c_str(), std::strerror(errno));
            return;
        }
        data += w;
        n -= static_cast<size_t>(w);
    }
}

void Output::flushBuffer() {
    if (pos_ != buf_) {
        emit(buf_, static_cast<size_t>(pos_ - buf_));
        pos_ = buf_;
    }
}

void Output::sendBuffered() { flushBuffer(); }

void Output::flush() {
    flushBuffer();
    if (failed_) fatal(-1);
}

void Output::writeSlow(std::string_view s) {
    flush();
    if (s.size() >= kBufSize) {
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

void Output::point(const double* p, int dim) {
    for (int i = 0; i < dim; ++i) {
        reserve(40);
        pos_ += formatG(pos_, p[i]);
        *pos_++ = ' ';
    }
    put('\n');
    if (autoflush_) flush();
}

void Output::close() {
    if (closed_) return;
    flushBuffer();
    closed_ = true;
    if (owns_fd_ && fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR && !failed_) {
        failed_ = true;
        msg("%s: Error while writing the output: %s\n", tool_name.c_str(), std::strerror(errno));
    }
}

void msg(const char* format, ...) {
    if (buffered_stderr) buffered_stderr->sendBuffered();
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

}  // namespace ptk
