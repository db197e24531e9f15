// Buffered output stream that the driver and every hook write through.
//
// Numbers go out through formatG (framework/numbers.h), which is
// byte-identical to printf("%g") and several times faster; everything else
// through write/put/printf. The printf member takes formats written in the
// code only, never text from the user.
#pragma once

#include <cstdarg>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/char_buffer.h"
#include "framework/numbers.h"

namespace ptk {

class Output {
public:
    // Writes to the open file descriptor fd. With autoflush every call goes
    // out at once. A buffered stream on standard error is flushed before
    // every msg(), so that it keeps its order with the messages.
    explicit Output(int fd, bool autoflush = false, bool owns_fd = false);
    // Collects everything in *sink (for the self-test and for tests).
    explicit Output(std::string* sink);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void write(std::string_view s) {
        if (static_cast<size_t>(end_ - pos_) < s.size()) {
            writeSlow(s);
            return;
        }
        for (char c : s) *pos_++ = c;
        if (autoflush_) flush();
    }
    void put(char c) {
        if (pos_ == end_) flush();
        *pos_++ = c;
        if (autoflush_) flush();
    }
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void vprintf(const char* format, va_list args);

    // "%g" of v, without a blank.
    void g(double v) {
        reserve(40);
        pos_ += formatG(pos_, v);
        if (autoflush_) flush();
    }
    // "%lf" of v (fixed, six decimals), without a blank.
    void f(double v) {
        reserve(kMaxFormatF);
        pos_ += formatF(pos_, v);
        if (autoflush_) flush();
    }
    // One point in the standard point format: "%g " per coordinate, then "\n".
    void point(const double* p, int dim);

    // Sends the buffered text on. A write that fails (full disk, closed pipe,
    // ...) is reported once on standard error and ends the run: nothing more
    // could be delivered.
    void flush();
    // Sends the buffered text on without ending the run when that fails (the
    // failure is reported once and kept; see failed()).
    void sendBuffered();
    // Flushes and closes; later writes are dropped. Closing twice is harmless.
    // Never ends the run (it runs in destructors); see failed().
    void close();
    // Once the output proves large (half a buffer at a flush), a second
    // thread writes each full buffer while this one fills the next, so that
    // the copying into the system overlaps the number work. The data goes
    // out in the same order and, before any message on standard error, as
    // far as it went out before.
    void writeInBackground();
    // Waits until the background thread wrote what it was given, and
    // reports a failed write there.
    void waitBackground();
    bool closed() const { return closed_; }
    // True once a write failed (full disk, closed device, ...).
    bool failed() const { return failed_; }

private:
    void reserve(size_t n) {
        if (static_cast<size_t>(end_ - pos_) < n) flush();
    }
    void writeSlow(std::string_view s);
    void flushBuffer();
    void emit(const char* data, size_t n);

    void startBackground();

    struct Background;
    std::unique_ptr<Background> background_;
    bool background_wanted_ = false;

    static constexpr size_t kBufSize = 1 << 16;
    // Buffers written in the background are larger: every hand-over wakes
    // the other thread, which costs about as much as writing 64 KB.
    static constexpr size_t kBackgroundBufSize = 1 << 20;
    int fd_ = -1;
    bool autoflush_ = false;
    bool owns_fd_ = false;
    bool closed_ = false;
    bool failed_ = false;
    std::string* sink_ = nullptr;
    CharBuffer storage_ = CharBuffer(kBufSize);
    char* buf_ = storage_.data();
    char* pos_ = buf_;
    char* end_ = buf_ + kBufSize;
};

// Messages to standard error, unbuffered so that they keep their order with
// everything else written there.
void msg(const char* format, ...) __attribute__((format(printf, 1, 2)));
void vmsg(const char* format, va_list args);

// Holds the messages back, in memory, until releaseMessages: a run does not
// know whether standard error may be written before it knows its inputs
// (standard error appended to an input must receive nothing).
void holdMessages();
bool holdingMessages();
// Writes the messages held back (send) or drops them, and writes from now on.
void releaseMessages(bool send);

}  // namespace ptk
