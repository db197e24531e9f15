// The number scanner must read every field as C's strtod does, and the
// writers must give printf's "%g" and "%f" byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "framework/numbers.h"

namespace {

// Checks the number scanner and the number writers against the C library, which serves as the
// reference for both. On the scanning side a line goes first to getDimension, which counts its
// fields, and then to readValues, which stores that many doubles; the results are compared with a
// table or, bit for bit, with strtod on the field's own text. On the writing side the text from
// formatG and formatF is compared with what snprintf gives for the same double. Random inputs come
// from generators with fixed seeds, local to each test, so the tests share no state and can run in
// any order.
struct ScanCase {
    const char* line;
    // The expected fields in order; an empty list means the line has no fields, so its dimension
    // stays 0.
    std::vector<double> values;
};

// The line as test names show it: its newline written as \n.
void PrintTo(const ScanCase& c, std::ostream* os) {
    // GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
    // ScanCase. Without it, failures and test listings would show the struct's raw bytes.
    for (const char* p = c.line; *p; ++p) *os << (*p == '\n' ? std::string("\\n") : std::string(1, *p));
}

// The fixture for TEST_P only. The plain TEST cases named Scanner further down derive from
// ::testing::Test and have no GetParam; the table's cases run under the name Lines/Scanner
// instead.
class Scanner : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scanner, FieldsAndValues) {
    const ScanCase& c = GetParam();
    // Must start at 0, because getDimension raises the value it is given and never lowers it.
    int dim = 0;
    ptk::getDimension(c.line, &dim);
    // Fatal on a mismatch, since dim bounds the loop below and a larger count would index past the
    // end of c.values.
    ASSERT_EQ(dim, static_cast<int>(c.values.size()));
    // The spare elements hold 99 so that a store past the last field shows up. They also keep
    // data() pointing at real storage when the line has no fields.
    std::vector<double> point(c.values.size() + 3, 99.0);
    ASSERT_EQ(ptk::readValues(c.line, point.data(), dim), dim);
    for (int i = 0; i < dim; ++i) {
        // A NaN compares unequal even to itself, so an expected NaN needs a test of its own.
        if (std::isnan(c.values[i]))
            EXPECT_TRUE(std::isnan(point[i]));
        else
            EXPECT_EQ(point[i], c.values[i]) << "field " << i;
        // 0.0 == -0.0 is true, so the comparison above would miss a lost sign on fields such as
        // "-0" or "-1e-400".
        EXPECT_EQ(std::signbit(point[i]), std::signbit(c.values[i])) << "sign of field " << i;
    }
    EXPECT_EQ(point[dim], 99.0) << "wrote beyond the dimension";
}

// The cases fix where a field starts and ends. A lone sign or e is skipped, so "- 5" gives 5, but
// a longer run that is no number, such as "--5", is a field of value 0. "1-2" is one field, "3x4"
// is two, and "0x10" is 0 and 10 rather than hexadecimal. "9007199254740993e1" catches double
// rounding: rounding the digits to a double before scaling would give 90071992547409920 instead of
// 90071992547409936.
INSTANTIATE_TEST_SUITE_P(
    Lines, Scanner,
    ::testing::Values(ScanCase{"1.5   2e3\n", {1.5, 2000}}, ScanCase{"1,2;3\n", {1, 2, 3}},
                      ScanCase{"e 1 2\n", {1, 2}}, ScanCase{"- 5\n", {5}}, ScanCase{"3x4\n", {3, 4}},
                      ScanCase{"0x10\n", {0, 10}}, ScanCase{"1.5e\n", {1.5}}, ScanCase{"1-2\n", {1}},
                      ScanCase{"--5 e5 +-1\n", {0, 0, 0}}, ScanCase{"+7 -0 .5 -.5 5.\n", {7, -0.0, 0.5, -0.5, 5}},
                      ScanCase{"1e999 -1e999 1e-400 -1e-400\n", {INFINITY, -INFINITY, 0.0, -0.0}},
                      ScanCase{"4.9e-324 1e+2 1E-2\n", {4.9e-324, 100, 0.01}},
                      ScanCase{"12345678901234567890\n", {12345678901234567890.0}},
                      ScanCase{"9999999999999999e-16 9007199254740993e1\n", {0.99999999999999989, 90071992547409936.0}},
                      ScanCase{"x 1 2\n", {}}, ScanCase{"&\n", {}}, ScanCase{"#1 2\n", {}},
                      ScanCase{". e E + -\n", {}}, ScanCase{"..\n", {0}}, ScanCase{"7", {7}}));

// The limit wins over the text: with room for 2, the fields 3, 4 and 5 are left unread and p[2]
// keeps its 9. A limit of 0 reads nothing and returns 0.
TEST(Scanner, ReadValuesStopsAtTheDimension) {
    double p[4] = {9, 9, 9, 9};
    EXPECT_EQ(ptk::readValues("1 2 3 4 5", p, 2), 2);
    EXPECT_EQ(p[2], 9);
    EXPECT_EQ(ptk::readValues("1 2", p, 0), 0);
}

// The return value is the dimension after the call, not the line's own count: two fields against 3
// return 3, and four fields raise it to 4. Calls over successive lines therefore yield the widest
// one.
TEST(Scanner, GetDimensionOnlyRaises) {
    int dim = 3;
    EXPECT_EQ(ptk::getDimension("1 2", &dim), 3);
    EXPECT_EQ(ptk::getDimension("x", &dim), 3);
    EXPECT_EQ(ptk::getDimension("1 2 3 4", &dim), 4);
}

}  // namespace

namespace {

// Every decimal number reads exactly as the C library converts it.
TEST(Scanner, AgreesWithStrtodOnRandomNumbers) {
    std::mt19937 rng(2024);
    // Returns an empty string for n = 0, which is how numbers without an integer part or without
    // fraction digits arise.
    auto digits = [&](int n) {
        std::string d;
        for (int i = 0; i < n; ++i) d += static_cast<char>('0' + rng() % 10);
        return d;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        if (rng() % 3 == 0) text.push_back((rng() % 2) ? '-' : '+');
        // Twenty digits can exceed the largest 64-bit unsigned integer, 18446744073709551615, so a
        // scanner cannot simply collect them in one.
        text += digits(static_cast<int>(rng() % 21));  // up to 20 integer digits
        if (rng() % 2) {
            text.push_back('.');
            text.append(digits(static_cast<int>(rng() % 12)));
        }
        // A number needs at least one digit: "-." becomes "-.7". This has to come before the
        // exponent, whose digits would otherwise satisfy the search and leave something like
        // ".e5".
        if (text.find_first_of("0123456789") == std::string::npos) text.push_back('7');
        if (rng() % 2) {
            text.push_back((rng() % 2) ? 'e' : 'E');
            if (rng() % 2) text.push_back((rng() % 2) ? '-' : '+');
            // Exponents up to 329 in either direction push some values to infinity and others to
            // zero or into the subnormals.
            text.append(std::to_string(rng() % 330));
        }
        double got = 0;
        ASSERT_EQ(ptk::readValues(text, &got, 1), 1) << text;
        const double want = std::strtod(text.c_str(), nullptr);
        // Comparing bytes catches an error in the last bit as well as a wrong sign of zero, which
        // == would accept.
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << text << " read " << got << " want " << want;
    }
}

}  // namespace

namespace {

// Lines of several fields, each a decimal of any shape the data holds: signs,
// leading zeros, long fractions, exponents with leading zeros, subnormal and
// overflowing magnitudes, mantissas around 2^53, six-digit rounding edges.
// Every field reads as strtod reads its text, wherever it sits in the line.
TEST(Scanner, AgreesWithStrtodOnFieldsOfEveryShape) {
    std::mt19937 rng(99);
    auto digits = [&](int n) {
        std::string d;
        for (int i = 0; i < n; ++i) d += static_cast<char>('0' + rng() % 10);
        return d;
    };
    // Values at the edges of conversion: 9007199254740993 is 2^53 + 1, halfway between two
    // doubles, and goes to the even one, 9007199254740992; 18446744073709551616 is one more than
    // 64 bits hold; 1.7976931348623159e308 overflows to infinity, while the same number ending in
    // 7 is the largest double; 1e-325 underflows to zero.
    const char* const fixed[] = {"9.9999995e-5", "0.000099999995", "4.9406564584124654e-324", "2.2250738585072011e-308",
                                 "2.2250738585072014e-308", "1.7976931348623157e308", "1.7976931348623159e308",
                                 "9007199254740992", "9007199254740993", "9007199254740991.5", "18446744073709551615",
                                 "18446744073709551616", "1e22", "1e23", "123456789012345678e-40", "0.1e-22",
                                 "00000000000000000000001.5", "1.00000000000000000000", "5e-324", "1e-325", "7e-400"};
    // None of these contains a digit, sign, point or e, which would fuse with the neighbouring
    // field. An x is fine here because it stands between numbers; a line that starts with one has
    // no fields, as the table's "x 1 2" shows.
    const char* const separators[] = {" ", "  ", "\t", ",", ";", " x ", "|"};
    for (int i = 0; i < 60000; ++i) {
        std::vector<std::string> fields;
        std::string line;
        const int count = 1 + static_cast<int>(rng() % 6);
        for (int f = 0; f < count; ++f) {
            std::string text;
            if (rng() % 8 == 0) {
                text = fixed[rng() % (sizeof fixed / sizeof *fixed)];
            } else {
                if (rng() % 2) text.push_back((rng() % 3) ? '-' : '+');
                text.append(static_cast<size_t>(rng() % 4 == 0 ? rng() % 6 : 0), '0');
                text += digits(static_cast<int>(rng() % 12));
                if (rng() % 3) {
                    text.push_back('.');
                    text += digits(static_cast<int>(rng() % 26));
                }
                // As in the test above, a digit is ensured before an exponent is added.
                if (text.find_first_of("0123456789") == std::string::npos) text.push_back('3');
                if (rng() % 3 == 0) {
                    text.push_back((rng() % 2) ? 'e' : 'E');
                    if (rng() % 2) text.push_back((rng() % 2) ? '-' : '+');
                    if (rng() % 4 == 0) text.push_back('0');
                    text += std::to_string(rng() % 340);
                }
            }
            if (f > 0) line += separators[rng() % (sizeof separators / sizeof *separators)];
            line += text;
            // The text is kept apart from the line so that strtod converts it without its
            // neighbours.
            fields.push_back(text);
        }
        if (rng() % 2) line.push_back('\n');
        // One extra element guards against a store past the last field.
        std::vector<double> got(fields.size() + 1, 99.0);
        int dim = 0;
        ptk::getDimension(line, &dim);
        ASSERT_EQ(dim, count) << line;
        ASSERT_EQ(ptk::readValues(line, got.data(), count), count) << line;
        for (int f = 0; f < count; ++f) {
            const double want = std::strtod(fields[f].c_str(), nullptr);
            ASSERT_EQ(std::memcmp(&got[f], &want, sizeof want), 0) << fields[f] << " in '" << line << "'";
        }
        ASSERT_EQ(got[count], 99.0);
    }
}

}  // namespace

namespace {

// Fields of every length, up to longer than the reader's window of 63
// characters, placed across every window edge, with the separators around
// the edges too.
TEST(Scanner, FieldsAcrossWindowEdgesReadAsStrtod) {
    std::mt19937 rng(5);
    // The field starts at offsets 2 to 140, so its start moves across more than two windows of 63
    // characters.
    for (int gap = 1; gap < 140; ++gap) {
        for (int length : {1, 2, 7, 8, 9, 16, 17, 20, 40, 61, 62, 63, 64, 65, 100, 130}) {
            std::string field = (rng() % 2) ? "-" : "";
            // The first digit is never 0, so a length of 64 really means 64 significant digits, or
            // 63 once a point replaces one of them.
            for (int i = 0; i < length; ++i) field += static_cast<char>('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
            // The index is at least 3 for the lengths used, so the point replaces neither the sign
            // nor the first digit.
            if (length > 3 && rng() % 2) field[static_cast<size_t>(length / 2)] = '.';
            if (rng() % 3 == 0) field += "e-" + std::to_string(rng() % 40);
            // A short field after the long one shows that scanning resumes at the right character.
            const std::string second = "2.5e" + std::to_string(rng() % 5);
            const std::string line = "7" + std::string(static_cast<size_t>(gap), ' ') + field + " " + second + (gap % 2 ? "\n" : "");
            double got[4] = {0, 0, 0, 99};
            int dim = 0;
            ptk::getDimension(line, &dim);
            ASSERT_EQ(dim, 3) << line;
            ASSERT_EQ(ptk::readValues(line, got, 3), 3) << line;
            const double want[3] = {7.0, std::strtod(field.c_str(), nullptr), std::strtod(second.c_str(), nullptr)};
            for (int f = 0; f < 3; ++f) ASSERT_EQ(std::memcmp(&got[f], &want[f], sizeof(double)), 0) << f << " in '" << line << "'";
            ASSERT_EQ(got[3], 99.0);
        }
    }
    // A lone sign at a window edge is no field; a run of signs is.
    for (int gap = 55; gap < 70; ++gap) {
        // With a gap of 59 the two signs sit at offsets 62 and 63, on either side of the first
        // window's end. The expected fields are 1, 0 for "--", and 3; since got starts at 9, the 0
        // must have been stored.
        const std::string line = "1" + std::string(static_cast<size_t>(gap), ' ') + "- -- 3";
        double got[3] = {9, 9, 9};
        ASSERT_EQ(ptk::readValues(line, got, 3), 3) << line;
        EXPECT_EQ(got[1], 0.0);
        EXPECT_EQ(got[2], 3.0);
    }
}

}  // namespace

namespace {

std::string viaPrintf(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string viaFormatG(double v) {
    char buf[64];
    // The string is built from the returned length, not up to a terminator, so a wrong length
    // fails the comparison too.
    return std::string(buf, static_cast<size_t>(ptk::formatG(buf, v)));
}

TEST(FormatG, SpecialValuesMatchPrintf) {
    // Several values change notation through rounding: 999999.5 rounds up to seven integer digits
    // and prints as 1e+06, and 0.000099999996 rounds to 0.0001 and leaves exponent form. The
    // choice must therefore use the exponent after rounding.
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
        // Copying the bits gives each exponent the same chance, so huge and tiny values dominate,
        // and about one in 2048 is an infinity or a NaN.
        std::memcpy(&v, &bits, sizeof v);
        ASSERT_EQ(viaFormatG(v), viaPrintf(v));
    }
}

TEST(FormatG, RoundingBoundariesMatchPrintf) {
    // Values near the six-digit rounding edges and the exponent switch.
    for (int e = -8; e <= 8; ++e) {
        for (double m : {9.999995, 9.9999949999, 9.9999996, 1.0000005, 1.2345645, 5.0000005, 9.99999}) {
            double v = m * std::pow(10.0, e);
            // The product with pow may land on either side of the intended edge, so the doubles
            // just below and above it are tried as well.
            for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300), -v})
                ASSERT_EQ(viaFormatG(w), viaPrintf(w));
        }
    }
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
        // The width pads with zeros: 3 digits, the number 42 and exponent 5 give "0.042e5", which
        // is 4200. The modulo keeps the number within its digits.
        std::snprintf(text, sizeof text, "%s0.%0*llue%d", (rng() % 2) ? "-" : "", digits,
                      static_cast<unsigned long long>(rng() % 100000000000000000ULL) % 
                          static_cast<unsigned long long>(std::pow(10.0, digits)),
                      exponent);
        const double v = std::strtod(text, nullptr);
        ASSERT_EQ(viaFormatG(v), viaPrintf(v)) << text;
    }
    // An odd step visits both even and odd m, whose ties round in opposite directions: 100000.5
    // prints as 100000, 100007.5 as 100008.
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
    // The largest double has 309 integer digits; with a sign, a point, six decimals and the
    // terminator it still fits.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%lf", v);
    return buf;
}

std::string viaFormatF(double v) {
    char buf[ptk::kMaxFormatF];
    return std::string(buf, static_cast<size_t>(ptk::formatF(buf, v)));
}

TEST(FormatF, EdgeAndRandomValuesMatchPrintf) {
    // Values that round to zero keep their sign: -0.0000004 is "-0.000000".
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
        // Six-decimal numbers from -1000 to 1000, a range that random bit patterns seldom hit.
        const double decimal = static_cast<double>(static_cast<int64_t>(rng() % 2000000001) - 1000000000) / 1e6;
        ASSERT_EQ(viaFormatF(decimal), viaPrintfF(decimal));
        // Values of every magnitude the fast path takes, and near its limit.
        const double scaled = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 90) - 113);
        // A 53-bit integer times at most 2^-24 stays below 2^29, which is 536870912.
        ASSERT_EQ(viaFormatF(scaled), viaPrintfF(scaled));
        ASSERT_EQ(viaFormatF(-scaled), viaPrintfF(-scaled));
    }
}

TEST(FormatF, TiesAndTheirNeighboursMatchPrintf) {
    // The exact ties of the sixth decimal are the odd multiples of 2^-7; with
    // the doubles next to them, at several magnitudes; and the fast path's edge.
    for (int k = 1; k < 4000; k += 2) {
        for (double offset : {0.0, 1.0, 12345.0, 99999999.0, 536870912.0}) {
            // The sum is exact, since even 2^29 plus seven binary places needs far fewer than 53
            // bits. Ties go to the even digit: 0.0078125 gives 0.007812, but 0.0234375 gives
            // 0.023438.
            const double tie = offset + static_cast<double>(k) / 128.0;
            for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)}) {
                ASSERT_EQ(viaFormatF(v), viaPrintfF(v));
                ASSERT_EQ(viaFormatF(-v), viaPrintfF(-v));
            }
        }
    }
    // The first two are adjacent doubles on either side of a rounding edge: one carries through
    // all its digits to 1000000000.000000, the other stays at 999999999.999999.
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
    // The range goes past both ends on purpose: strtod yields zero at the bottom and infinity at
    // the top.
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
            // Building the number as text lets strtod round it once, where a product with pow
            // would add its own error.
            std::snprintf(text, sizeof text, "%se%d", mantissa, e);
            const double v = std::strtod(text, nullptr);
            // The steps also work at the ends: above zero comes the smallest subnormal, and below
            // infinity the largest finite double.
            for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, INFINITY), -v})
                ASSERT_EQ(viaFormatG(w), viaPrintf(w)) << text;
        }
    }
    // Exact ties of the sixth digit: 6 digits and a 5, times a power of two.
    for (int i = 0; i < 200000; ++i) {
        // The powers run from 2^-1050 to 2^949, so results reach from the subnormals to below
        // 2^976. The integer's lowest bit stays above 2^-1074, so ldexp loses nothing.
        const double v = std::ldexp(static_cast<double>(1000000 + rng() % 9000000) * 10 + 5, static_cast<int>(rng() % 2000) - 1050);
        ASSERT_EQ(viaFormatG(v), viaPrintf(v));
    }
}

}  // namespace
