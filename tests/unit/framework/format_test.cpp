// The number writers must be byte-identical to printf; the output stream
// delivers everything in order, written in the background or not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "framework/exit.h"
#include "framework/output.h"

namespace {

std::string viaPrintf(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string viaFormatG(double v) {
    char buf[64];
    return std::string(buf, static_cast<size_t>(ptk::formatG(buf, v)));
}

TEST(FormatG, SpecialValuesMatchPrintf) {
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.5,
                            1e-5,
                            1e-4,
                            0.0001234565,
                            123456.0,
                            1234567.0,
                            999999.5,
                            9999995.0,
                            1e100,
                            -1.7949e-09,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            0.30000000000000004,
                            999999.7,
                            0.000099999996,
                            2.5e-310};
    for (double v : cases) EXPECT_EQ(viaFormatG(v), viaPrintf(v)) << "value bits of " << viaPrintf(v);
}

TEST(FormatG, RandomBitPatternsMatchPrintf) {
    std::mt19937_64 rng(12345);
    for (int i = 0; i < 200000; ++i) {
        uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        ASSERT_EQ(viaFormatG(v), viaPrintf(v));
    }
}

TEST(FormatG, RoundingBoundariesMatchPrintf) {
    // Values near the six-digit rounding edges and the exponent switch.
    for (int e = -8; e <= 8; ++e) {
        for (double m : {9.999995, 9.9999949999, 9.9999996, 1.0000005, 1.2345645, 5.0000005, 9.99999}) {
            double v = m * std::pow(10.0, e);
            for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300), -v})
                ASSERT_EQ(viaFormatG(w), viaPrintf(w));
        }
    }
}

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

// Decimal values as data files hold them: every count of significant digits,
// every magnitude the writer meets, and the exact ties of six-digit rounding.
TEST(FormatG, DecimalDataMatchPrintf) {
    std::mt19937_64 rng(77);
    for (int i = 0; i < 400000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 17);
        const int exponent = static_cast<int>(rng() % 30) - 12;
        char text[64];
        std::snprintf(text, sizeof text, "%s0.%0*llue%d", (rng() % 2) ? "-" : "", digits,
                      static_cast<unsigned long long>(rng() % 100000000000000000ULL) % 
                          static_cast<unsigned long long>(std::pow(10.0, digits)),
                      exponent);
        const double v = std::strtod(text, nullptr);
        ASSERT_EQ(viaFormatG(v), viaPrintf(v)) << text;
    }
    for (long long m = 100000; m < 1000000; m += 7) {
        for (int e = -12; e <= 16; ++e) {
            // m + 0.5 in the seventh digit: exact ties where they are representable.
            const double v = (static_cast<double>(m) + 0.5) * std::pow(10.0, e);
            ASSERT_EQ(viaFormatG(v), viaPrintf(v)) << m << "e" << e;
        }
    }
}

}  // namespace

namespace {

std::string viaPrintfF(double v) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%lf", v);
    return buf;
}

std::string viaFormatF(double v) {
    char buf[ptk::kMaxFormatF];
    return std::string(buf, static_cast<size_t>(ptk::formatF(buf, v)));
}

TEST(FormatF, EdgeAndRandomValuesMatchPrintf) {
    const double cases[] = {0.0, -0.0, 0.5, 0.0000005, 0.0000015, 0.0000025, -0.0000004, 2.5e-7, 1.0000005,
                            123456.1234565, 1e22, -1e300,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    for (double v : cases) EXPECT_EQ(viaFormatF(v), viaPrintfF(v));
    std::mt19937_64 rng(99);
    for (int i = 0; i < 100000; ++i) {
        uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        ASSERT_EQ(viaFormatF(v), viaPrintfF(v));
        const double decimal = static_cast<double>(static_cast<int64_t>(rng() % 2000000001) - 1000000000) / 1e6;
        ASSERT_EQ(viaFormatF(decimal), viaPrintfF(decimal));
        // Values of every magnitude the fast path takes, and near its limit.
        const double scaled = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 90) - 113);
        ASSERT_EQ(viaFormatF(scaled), viaPrintfF(scaled));
        ASSERT_EQ(viaFormatF(-scaled), viaPrintfF(-scaled));
    }
}

TEST(FormatF, TiesAndTheirNeighboursMatchPrintf) {
    // The exact ties of the sixth decimal are the odd multiples of 2^-7; with
    // the doubles next to them, at several magnitudes; and the fast path's edge.
    for (int k = 1; k < 4000; k += 2) {
        for (double offset : {0.0, 1.0, 12345.0, 99999999.0, 536870912.0}) {
            const double tie = offset + static_cast<double>(k) / 128.0;
            for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)}) {
                ASSERT_EQ(viaFormatF(v), viaPrintfF(v));
                ASSERT_EQ(viaFormatF(-v), viaPrintfF(-v));
            }
        }
    }
    for (double v : {999999999.9999995, 999999999.9999994, 1e9, std::nextafter(1e9, 0.0), 0.0078125, 1e-7, -1e-300,
                     4.0000005, 0.9999995, 0.9999994999999999})
        EXPECT_EQ(viaFormatF(v), viaPrintfF(v));
}

}  // namespace

namespace {

// The writer at every decimal exponent a double has: random digits, the
// values next to each power of ten and to each six-digit rounding edge, and
// the exact ties that are representable.
TEST(FormatG, EveryDecadeMatchesPrintf) {
    std::mt19937_64 rng(4242);
    for (int e = -325; e <= 309; ++e) {
        for (int i = 0; i < 300; ++i) {
            char text[64];
            std::snprintf(text, sizeof text, "%s%llu.%017llue%d", (rng() % 2) ? "-" : "",
                          static_cast<unsigned long long>(rng() % 9 + 1),
                          static_cast<unsigned long long>(rng() % 100000000000000000ULL), e);
            const double v = std::strtod(text, nullptr);
            ASSERT_EQ(viaFormatG(v), viaPrintf(v)) << text;
        }
        for (const char* mantissa : {"1", "9.999995", "9.9999995", "9.99999499999", "9.999994999999999999", "1.000005",
                                     "1.0000049999999", "1.0000050000001", "5.000005", "2.5", "9.99999"}) {
            char text[64];
            std::snprintf(text, sizeof text, "%se%d", mantissa, e);
            const double v = std::strtod(text, nullptr);
            for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, INFINITY), -v})
                ASSERT_EQ(viaFormatG(w), viaPrintf(w)) << text;
        }
    }
    // Exact ties of the sixth digit: 6 digits and a 5, times a power of two.
    for (int i = 0; i < 200000; ++i) {
        const double v = std::ldexp(static_cast<double>(1000000 + rng() % 9000000) * 10 + 5, static_cast<int>(rng() % 2000) - 1050);
        ASSERT_EQ(viaFormatG(v), viaPrintf(v));
    }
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
