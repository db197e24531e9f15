#include "framework/reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/globals.h"
#include "framework/hand_off.h"
#include "framework/output.h"

namespace ptk {

// ---------------------------------------------------------------- Input

namespace {
constexpr size_t kReadChunk = 1 << 16;
// Reading ahead moves 1 MB at a time (smaller chunks wake the other thread
// more often, which costs more than the cache saves); the start of a line
// that is cut at the end of a chunk goes in front of the next one, within
// kLead.
constexpr size_t kAheadChunk = 1 << 20;
constexpr size_t kLead = 1 << 16;
constexpr size_t kAheadBuffer = kLead + kAheadChunk + kPadding;

// One read() that restarts when interrupted: its count, or -errno.
ssize_t readOnce(int fd, char* data, size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd, data, n);
        if (got >= 0) return got;
        if (errno != EINTR) return -errno;
    }
}

[[noreturn]] void readFailed(int error) {
    msg("%s: Error while reading input: %s\n", tool_name.c_str(), std::strerror(error));
    fatal(-1);
}
}  // namespace

// The second thread and its buffer. The thread touches `data` and `result`
// only while a read is under way; the parsing thread takes the buffer over
// only when none is.
struct Input::ReadAhead {
    CharBuffer data = CharBuffer(kAheadBuffer);
    ssize_t result = 0;  // what the read gave (-errno on failure)
    HandOff reader;      // last: its thread uses the members above

    explicit ReadAhead(int fd)
        : reader([this, fd] {
              result = readOnce(fd, data.data() + kLead, kAheadChunk);
              if (result >= 0) std::memset(data.data() + kLead + result, 0, kPadding);
          }) {}
};

Input::Input(int fd, bool owns_fd) : fd_(fd), owns_fd_(owns_fd), buf_(2 * kReadChunk + kPadding) {
    struct stat st {};
    regular_ = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

Input::Input(std::string text) : buf_(text.begin(), text.end()), end_(text.size()) { buf_.resize(end_ + kPadding, '\0'); }

Input::~Input() {
    ahead_.reset();  // after a read under way (a regular file's read ends), before the close
    if (owns_fd_ && fd_ >= 0) ::close(fd_);
}

void Input::startReadAhead() {
    if (buf_.size() < kAheadBuffer) buf_.resize(kAheadBuffer);
    ahead_ = std::make_unique<ReadAhead>(fd_);
    ahead_->reader.start();
}

bool Input::refillAhead() {
    ReadAhead& a = *ahead_;
    a.reader.wait();
    const ssize_t got = a.result;
    if (got < 0) readFailed(static_cast<int>(-got));
    if (got == 0) {
        eof_ = true;
        return false;
    }
    const size_t n = static_cast<size_t>(got);
    const size_t pending = end_ - pos_;
    if (pending <= kLead) {
        // The new chunk becomes the buffer, the cut line in front of it.
        std::memcpy(a.data.data() + kLead - pending, buf_.data() + pos_, pending);
        std::swap(buf_, a.data);
        pos_ = kLead - pending;
        end_ = kLead + n;
    } else {
        // A line longer than the lead stays where it is and grows.
        std::memmove(buf_.data(), buf_.data() + pos_, pending);
        if (buf_.size() < pending + n + kPadding) buf_.resize(2 * (pending + n) + kPadding);
        std::memcpy(buf_.data() + pending, a.data.data() + kLead, n);
        pos_ = 0;
        end_ = pending + n;
        std::memset(buf_.data() + end_, 0, kPadding);
    }
    a.reader.start();
    return true;
}

bool Input::refill() {
    if (fd_ < 0) {
        eof_ = true;
        return false;
    }
    if (ahead_) return refillAhead();
    if (pos_ > 0) {
        std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (buf_.size() - end_ < kReadChunk + kPadding) buf_.resize(buf_.size() * 2);
    const size_t room = buf_.size() - end_ - kPadding;
    const ssize_t got = readOnce(fd_, buf_.data() + end_, room);
    if (got < 0) readFailed(static_cast<int>(-got));
    end_ += static_cast<size_t>(got);
    std::memset(buf_.data() + end_, 0, kPadding);
    if (got == 0) {
        eof_ = true;
        return false;
    }
    // A regular file that fills a whole read is large: read it ahead.
    if (regular_ && static_cast<size_t>(got) == room) startReadAhead();
    return true;
}

namespace {
// The first newline in [p, end), or nullptr. Lines are short, where a plain
// loop over 16 characters at a time beats a library call; it may look at
// up to 15 characters past end, which the buffer's padding keeps readable.
inline const char* findNewline(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    for (; p < end; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, newline)))) {
            const char* hit = p + __builtin_ctz(hits);
            return hit < end ? hit : nullptr;
        }
    }
    return nullptr;
#else
    return static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
#endif
}
}  // namespace

bool Input::nextLine(std::string_view& line) {
    size_t scanned = pos_;
    for (;;) {
        if (scanned < end_) {
            const char* base = buf_.data();
            if (const char* nl = findNewline(base + scanned, base + end_)) {
                const size_t stop = static_cast<size_t>(nl - base) + 1;
                line = std::string_view(base + pos_, stop - pos_);
                pos_ = stop;
                return true;
            }
        }
        // No newline yet: read more (this moves the pending line to the front).
        size_t pending = end_ - pos_;
        if (eof_ || !refill()) {
            if (pos_ < end_) {
                line = std::string_view(buf_.data() + pos_, end_ - pos_);
                pos_ = end_;
                return true;
            }
            return false;
        }
        scanned = pos_ + pending;
    }
}

// ---------------------------------------------------------------- streams

namespace {

struct ReaderState {
    int skip_counter = 0;
    std::string current_filename = "NULL";
    bool ready_stdin = false;   // standard input has been handed out
    int filecounter = 0;        // next "-f%d"; -1 once "-f" was used
    bool handed_numbered = false;
    std::optional<std::string> stdin_text;
};

ReaderState state;

std::unique_ptr<Input> handOutStdin() {
    state.ready_stdin = true;
    state.current_filename = "stdin";
    if (state.stdin_text) return std::make_unique<Input>(std::move(*state.stdin_text));
    return std::make_unique<Input>(STDIN_FILENO, false);
}

}  // namespace

void replaceStdin(std::string text) { state.stdin_text = std::move(text); }

void resetReader() { state = ReaderState{}; }

std::unique_ptr<Input> openNextFile(int argc, char** argv) {
    state.skip_counter = 0;
    if (!state.ready_stdin && getArgNo(argc, argv, "-pipe")) return handOutStdin();
    bool numbered = true;
    if (state.filecounter == -1) {
        numbered = false;
    } else if (getArgNo(argc, argv, "-f")) {
        numbered = false;
        if (state.filecounter != -1) {
            state.filecounter = -1;
            state.current_filename = getArgString(argc, argv, "-f");
            return std::make_unique<Input>(open_arg_file(argc, argv, "-f", "r"), true);
        }
    }
    if (numbered) {
        std::string option = i2s("-f%d", state.filecounter);
        if (getArgNo(argc, argv, option.c_str())) {
            ++state.filecounter;
            state.handed_numbered = true;
            state.current_filename = getArgString(argc, argv, option.c_str());
            return std::make_unique<Input>(open_arg_file(argc, argv, option.c_str(), "r"), true);
        }
        if (!state.ready_stdin && !state.handed_numbered) return handOutStdin();
    }
    if (!state.ready_stdin && getArgNo(argc, argv, "+pipe")) return handOutStdin();
    state.current_filename = "NULL";
    return nullptr;
}

// ---------------------------------------------------------------- lines

namespace {

inline bool isWhite(char c) {
    // One test for the common first character of a line, a digit or a sign.
    return static_cast<unsigned char>(c) <= ' ' &&
           (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f');
}

struct NumberChars {
    bool table[256] = {};
    constexpr NumberChars() {
        for (char c : {'-', '+', '.', 'e', 'E'}) table[static_cast<unsigned char>(c)] = true;
        for (char c = '0'; c <= '9'; ++c) table[static_cast<unsigned char>(c)] = true;
    }
};
constexpr NumberChars kNumberChars;

inline bool isNumberChar(char c) { return kNumberChars.table[static_cast<unsigned char>(c)]; }

// A run of one of these characters alone is no number field.
inline bool isLoneSign(char c) { return c == 'e' || c == 'E' || c == '-' || c == '.' || c == '+'; }

// The exact powers of ten, with the sign of a field: row 1 negative.
// Multiplying or dividing by them gives the field its sign (zeros included)
// without a step after the division, which ends the longest chain of the
// reader.
constexpr double kSignedPow10[2][23] = {
    {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22},
    {-1e0, -1e1, -1e2, -1e3, -1e4, -1e5, -1e6, -1e7, -1e8, -1e9, -1e10, -1e11,
     -1e12, -1e13, -1e14, -1e15, -1e16, -1e17, -1e18, -1e19, -1e20, -1e21, -1e22}};

[[maybe_unused]] inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a field: the longest prefix that reads as a decimal floating
// point number, as C's "%lf" conversion takes it; 0.0 when none does.
double fieldValue(const char* s, const char* end) {
    const char* q = s;
    bool negative = false;
    if (*q == '+' || *q == '-') {
        negative = *q == '-';
        ++q;
        if (q == end || *q == '+' || *q == '-') return 0.0;
    }
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(q, end, v, std::chars_format::general);
    if (ec == std::errc::invalid_argument) return 0.0;
    if (ec == std::errc::result_out_of_range) {
        // Overflow and underflow: let strtod give the infinity or the tiny value.
        std::string run(s, end);
        return std::strtod(run.c_str(), nullptr);
    }
    (void)ptr;
    return negative ? -v : v;
}

// Calls field() for each number field of the line until it returns false.
template <class F>
void forEachField(std::string_view line, F&& field) {
    const char* p = line.data();
    const char* end = p + line.size();
    if (p == end || !isNumberChar(*p)) return;
    while (p < end) {
        const char* run = p;
        while (p < end && isNumberChar(*p)) ++p;
        if (!(p - run == 1 && isLoneSign(*run)) && !field()) return;
        while (p < end && !isNumberChar(*p)) ++p;
    }
}

// ---- Values by bit masks
//
// The line is classified 63 characters at a time into two masks, bit i for
// character i of the window: number characters and digits. Fields and their
// digit runs are found by bit operations on the masks instead of by walking
// the characters, so that no field waits for the scan of the one before,
// and digits are converted eight at a time. All reads stay within the line
// and the kPadding characters after it.

constexpr int kWindow = 63;  // bit 63 stays clear, so every run ends inside a mask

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

constexpr uint64_t kPow10Int[] = {1,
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
double maskedValueLong(const char* w, int s, int e, uint64_t digit) {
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

// Stores the values of the first dim fields of the line [text, text +
// length), which kPadding readable characters follow; returns how many.
int readPaddedValues(const char* text, size_t length, double* point, int dim) {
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

}  // namespace

std::string_view readLine(Input& in) {
    std::string_view raw;
    while (in.nextLine(raw)) {
        size_t i = 0;
        while (i < raw.size() && isWhite(raw[i])) ++i;
        if (i < raw.size()) return raw.substr(i);
    }
    return {};
}

int checkLine(Output* out, std::string_view line) {
    const Tool& tool = currentTool();
    if (state.skip_counter < settings.skip_number) {
        ++state.skip_counter;
        if (settings.skipped_in_comment && out) {
            std::string text = "# ";
            text.append(line);
            tool.printCommentLine(*out, text);
        }
        return 1;
    }
    // In 64 bits: -skip and -ignore take any int, and the window must follow
    // its rule for the extreme ones too.
    if (static_cast<long long>(state.skip_counter) - settings.skip_number < settings.ignore_number) {
        ++state.skip_counter;
        if (out) {
            out->write(line);
            out->put('\n');
        }
    }
    if (line.front() == '@') {
        if (settings.functions && out) tool.printFunctionLine(*out, line);
        return 1;
    }
    if (line.front() == '#') {
        if (settings.comments && out) tool.printCommentLine(*out, line);
        return 1;
    }
    return 0;
}

int getDimension(std::string_view line, int* dim) {
    int count = 0;
    forEachField(line, [&] {
        ++count;
        return true;
    });
    if (count > 0 && count > *dim) *dim = count;
    return *dim;
}

int readValues(std::string_view line, double* point, int dim) {
    // A copy with the padding the mask reader needs.
    std::string text(line);
    text.append(kPadding, '\0');
    return readPaddedValues(text.data(), line.size(), point, dim);
}

// ---------------------------------------------------------------- sets

namespace {

// The point array grows with the sets actually read. Its first growth is
// sized in bytes, not in points, so that a few points of millions of
// coordinates each cost about what their text does; later growths double it.
constexpr size_t kFirstGrowthBytes = 64 * 1024;

int nextCapacity(int size, std::ptrdiff_t stride, int max) {
    long long grown;
    if (size == 0)
        grown = std::max<long long>(1, static_cast<long long>(kFirstGrowthBytes / (sizeof(double) * static_cast<size_t>(stride))));
    else
        grown = 2LL * size;
    return static_cast<int>(std::min<long long>(grown, max));
}

}  // namespace

// Every line of the input passes here: the line and number functions are
// inlined into the loop (flatten), which saves a tenth of its work.
[[gnu::flatten]] int readSet(Input& in, Output* out, PointArray& points, int max, int allow_less, int* dim, std::string& line) {
    int count = 0;
    bool head = true;
    if (points.carry) {
        // The point read last before a cut begins this part.
        points.carry = false;
        PointSet& set = points.set;
        std::copy(set[max - 1], set[max - 1] + set.stride(), set[0]);
        count = 1;
        head = false;
        if (in.eof()) {
            line.clear();
            return count;
        }
    }
    if (in.eof() || max <= 0) {
        line.clear();
        return 0;
    }
    for (;;) {
        std::string_view text = readLine(in);
        if (text.empty()) {
            line.clear();
            return count;
        }
        if (head) {
            if (checkLine(out, text)) {
                if (in.eof()) {
                    line.assign(text);
                    return count;
                }
                continue;
            }
            head = false;
        }
        if (!points.allocated) {
            int d = *dim;
            getDimension(text, &d);
            *dim = d;
            if (d >= 1) {
                points.set = allocatePoints(0, d);
                points.allocated = true;
            }
        }
        int stored = 0;
        if (points.allocated) {
            PointSet& set = points.set;
            if (count >= set.size()) growPointSet(set, nextCapacity(set.size(), set.stride(), max), max);
            double* p = set[count];
            // The line lies in the input's buffer, which keeps kPadding
            // readable characters after its data.
            stored = readPaddedValues(text.data(), text.size(), p, *dim);
            if (stored > 0) {
                if (stored < *dim) {
                    std::fill(p + stored, p + *dim, 0.0);
                    if (settings.warnings && !allow_less) msg("readSet: Warning: Missing Coordinates\n");
                }
                ++count;
            }
        }
        if (stored == 0) {
            line.assign(text);
            return count;
        }
        if (count == max) {
            line.assign(text);
            points.carry = true;
            return count;
        }
        if (in.eof()) {
            line.assign(text);
            return count;
        }
    }
}

}  // namespace ptk
