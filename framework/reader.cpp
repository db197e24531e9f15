#include "framework/reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/globals.h"
#include "framework/output.h"

namespace ptk {

// ---------------------------------------------------------------- Input

namespace {
constexpr size_t kReadChunk = 1 << 16;
}

Input::Input(int fd, bool owns_fd) : fd_(fd), owns_fd_(owns_fd), buf_(2 * kReadChunk) {}

Input::Input(std::string text) : buf_(text.begin(), text.end()), end_(text.size()) {}

Input::~Input() {
    if (owns_fd_ && fd_ >= 0) ::close(fd_);
}

bool Input::refill() {
    if (fd_ < 0) {
        eof_ = true;
        return false;
    }
    if (pos_ > 0) {
        std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (buf_.size() - end_ < kReadChunk) buf_.resize(buf_.size() * 2);
    for (;;) {
        ssize_t n = ::read(fd_, buf_.data() + end_, buf_.size() - end_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            msg("%s: Error while reading input: %s\n", tool_name.c_str(), std::strerror(errno));
            fatal(-1);
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        end_ += static_cast<size_t>(n);
        return true;
    }
}

bool Input::nextLine(std::string_view& line) {
    size_t scanned = pos_;
    for (;;) {
        if (scanned < end_) {
            const char* base = buf_.data();
            const void* nl = std::memchr(base + scanned, '\n', end_ - scanned);
            if (nl) {
                size_t stop = static_cast<size_t>(static_cast<const char*>(nl) - base) + 1;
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
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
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

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
    // Fast path for the common short numbers: up to 15 significant digits and
    // a power of ten up to 22 are exact in a double, so one multiplication or
    // division rounds correctly, exactly as a full conversion would.
    {
        const char* p = q;
        uint64_t mantissa = 0;
        int digits = 0, scale = 0;
        bool any = false, fits = true;
        for (; p < end && isDigit(*p); ++p) {
            any = true;
            if (mantissa == 0 && *p == '0') continue;
            if (++digits > 15) fits = false;
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
        }
        if (p < end && *p == '.') {
            for (++p; p < end && isDigit(*p); ++p) {
                any = true;
                --scale;
                if (mantissa == 0 && *p == '0') continue;
                if (++digits > 15) fits = false;
                mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
            }
        }
        if (!any) return 0.0;
        if (p < end && (*p == 'e' || *p == 'E')) {
            const char* r = p + 1;
            bool exp_negative = false;
            if (r < end && (*r == '+' || *r == '-')) exp_negative = *r++ == '-';
            if (r < end && isDigit(*r)) {
                int exponent = 0;
                for (; r < end && isDigit(*r); ++r)
                    if (exponent < 10000) exponent = exponent * 10 + (*r - '0');
                scale += exp_negative ? -exponent : exponent;
            }
        }
        if (fits && scale >= -22 && scale <= 22) {
            double v = static_cast<double>(mantissa);
            v = scale >= 0 ? v * kPow10[scale] : v / kPow10[-scale];
            return negative ? -v : v;
        }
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

// Calls field(begin, end) for each number field of the line until it returns false.
template <class F>
void forEachField(std::string_view line, F&& field) {
    const char* p = line.data();
    const char* end = p + line.size();
    if (p == end || !isNumberChar(*p)) return;
    while (p < end) {
        const char* run = p;
        while (p < end && isNumberChar(*p)) ++p;
        if (!(p - run == 1 && isLoneSign(*run))) {
            if (!field(run, p)) return;
        }
        while (p < end && !isNumberChar(*p)) ++p;
    }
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
    forEachField(line, [&](const char*, const char*) {
        ++count;
        return true;
    });
    if (count > 0 && count > *dim) *dim = count;
    return *dim;
}

int readValues(std::string_view line, double* point, int dim) {
    int stored = 0;
    if (dim <= 0) return 0;
    forEachField(line, [&](const char* b, const char* e) {
        point[stored++] = fieldValue(b, e);
        return stored < dim;
    });
    return stored;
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

int readSet(Input& in, Output* out, PointArray& points, int max, int allow_less, int* dim, std::string& line) {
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
            stored = readValues(text, p, *dim);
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
