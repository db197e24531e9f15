// The output stream delivers everything in order, written in the background
// or not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/output.h"

namespace {

TEST(Output, PointFormatAndSink) {
    std::string text;
    {
        ptk::Output out(&text);
        const double p[] = {1.5, -0.0, 2e10};
        out.point(p, 3);
        out.point(p, 0);
        out.printf("#Area: %lf\n", 2.0);
        out.write("&\n");
    }
    EXPECT_EQ(text, "1.5 -0 2e+10 \n\n#Area: 2.000000\n&\n");
}

TEST(Output, WritesAfterCloseAreDropped) {
    std::string text;
    ptk::Output out(&text);
    out.write("a");
    out.close();
    out.write("b");
    out.close();
    EXPECT_EQ(text, "a");
}

TEST(Output, LongWritesPassThroughTheBuffer) {
    std::string text;
    std::string big(200000, 'x');
    {
        ptk::Output out(&text);
        out.put('<');
        out.write(big);
        out.printf("%s>", big.c_str());
    }
    EXPECT_EQ(text, "<" + big + big + ">");
}

}  // namespace

namespace {

// Writes the same long mixed stream into out.
void writeStream(ptk::Output& out) {
    std::mt19937_64 rng(8);
    const std::string big(3 << 20, 'b');  // passes the buffer, whichever it is
    for (int i = 0; i < 300000; ++i) {
        const double p[] = {static_cast<double>(rng() % 100000) / 7.0, -1.0 / static_cast<double>(1 + rng() % 1000)};
        out.point(p, 2);
        if (i % 1000 == 0) out.printf("# line %d\n", i);
        if (i % 70000 == 0) out.write(big);
        if (i % 50000 == 0) out.flush();
    }
}

// A stream written in the background arrives whole and in order.
TEST(Output, BackgroundWritesKeepTheOrder) {
    std::string want;
    {
        ptk::Output sink(&want);
        writeStream(sink);
    }
    char name[] = "/tmp/ptk_output_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    {
        ptk::Output out(fd, false, true);
        out.writeInBackground();
        writeStream(out);
        out.close();
        EXPECT_FALSE(out.failed());
    }
    std::string got;
    if (FILE* f = std::fopen(name, "rb")) {
        char buf[1 << 16];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) got.append(buf, n);
        std::fclose(f);
    }
    std::remove(name);
    EXPECT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
}

// A write that fails in the background (the reader went away) ends the
// writing run like one that fails in the foreground, and stays reported.
TEST(Output, BackgroundWriteFailureIsReported) {
    void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::thread reader([fd = fds[0]] {
        char buf[4096];
        for (size_t total = 0; total < 200000;) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            total += static_cast<size_t>(n);
        }
        close(fd);
    });
    bool ended = false;
    {
        ptk::Output out(fds[1], false, true);
        out.writeInBackground();
        const std::string chunk(40000, 'x');
        try {
            for (int i = 0; i < 400; ++i) out.write(chunk);
        } catch (const ptk::RunExit&) {
            ended = true;
        }
        out.close();
        EXPECT_TRUE(out.failed());
    }
    reader.join();
    std::signal(SIGPIPE, previous);
    EXPECT_TRUE(ended);
}

}  // namespace

namespace {

// A message that ends the run comes after what the run wrote on standard
// error before it, as every other message does: fail() sends a buffered
// stream on standard error first.
TEST(Output, FailingMessageFollowsWhatWasWrittenBefore) {
    testing::internal::CaptureStderr();
    int status = 0;
    {
        ptk::Output err(STDERR_FILENO);
        err.write("data before\n");
        try {
            ptk::fail("%s: the message\n", "tool");
        } catch (const ptk::RunExit& e) {
            status = e.status;
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "data before\ntool: the message\n");
    EXPECT_EQ(status, -1);
}

}  // namespace

namespace {

// Messages held back reach standard error only when released to be sent, in
// their order, long ones whole; dropped, they never do. After the release,
// messages go out at once again.
TEST(Output, HeldMessagesAreSentOrDroppedWhole) {
    const std::string long_text(5000, 'x');
    testing::internal::CaptureStderr();
    ptk::holdMessages();
    EXPECT_TRUE(ptk::holdingMessages());
    ptk::msg("first %d\n", 1);
    ptk::msg("%s\n", long_text.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "held messages are not written";
    testing::internal::CaptureStderr();
    ptk::releaseMessages(true);
    EXPECT_FALSE(ptk::holdingMessages());
    ptk::msg("after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "first 1\n" + long_text + "\nafter\n");

    testing::internal::CaptureStderr();
    ptk::holdMessages();
    try {
        ptk::fail("%s: Error\n", "tool");
    } catch (const ptk::RunExit&) {
    }
    ptk::releaseMessages(false);
    ptk::msg("later\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "later\n") << "dropped messages never come out";
}

}  // namespace
