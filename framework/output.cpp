#include "framework/output.h"

#include "framework/exit.h"
#include "framework/globals.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ptk {

int formatG(char* buf, double v) {
    // to_chars in general format with precision 6 is exactly printf's "%g",
    // signs of zeros, infinities and NaNs included.
    return static_cast<int>(std::to_chars(buf, buf + 32, v, std::chars_format::general, 6).ptr - buf);
}

Output::Output(int fd, bool autoflush, bool owns_fd)
    : fd_(fd), autoflush_(autoflush), owns_fd_(owns_fd) {
    buf_ = new char[kBufSize];
    pos_ = buf_;
    end_ = buf_ + kBufSize;
}

Output::Output(std::string* sink) : sink_(sink) {
    buf_ = new char[kBufSize];
    pos_ = buf_;
    end_ = buf_ + kBufSize;
}

Output::~Output() {
    close();
    delete[] buf_;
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
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

}  // namespace ptk
