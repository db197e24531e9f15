#include "framework/reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/fail.h"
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
    fail("%s: Error while reading input: %s\n", tool_name.c_str(), std::strerror(error));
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
