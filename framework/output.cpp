#include "framework/output.h"

#include "framework/exit.h"
#include "framework/globals.h"
#include "framework/hand_off.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ptk {

namespace {
// The buffered stream on standard error, if any: msg() sends its text on first.
Output* buffered_stderr = nullptr;
// The stream written in the background, if any: msg() waits for it first.
Output* background_output = nullptr;
// Messages held back while the run does not yet know whether standard error
// may be written (holdMessages).
bool holding = false;
std::string held;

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

void holdMessages() {
    holding = true;
    held.clear();
}

bool holdingMessages() { return holding; }

void releaseMessages(bool send) {
    holding = false;
    if (send && !held.empty()) {
        std::fwrite(held.data(), 1, held.size(), stderr);
        std::fflush(stderr);
    }
    held.clear();
    held.shrink_to_fit();
}

void vmsg(const char* format, va_list args) {
    if (holding) {
        va_list copy;
        va_copy(copy, args);
        const int n = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        if (n > 0) {
            const size_t at = held.size();
            held.resize(at + static_cast<size_t>(n) + 1);
            std::vsnprintf(held.data() + at, static_cast<size_t>(n) + 1, format, args);
            held.resize(at + static_cast<size_t>(n));
        }
        return;
    }
    if (background_output) background_output->waitBackground();
    if (buffered_stderr) buffered_stderr->sendBuffered();
    std::vfprintf(stderr, format, args);
}

void msg(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vmsg(format, args);
    va_end(args);
}

}  // namespace ptk
