#include "framework/numbers.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace ptk {

// ---------------------------------------------------------------- reading

namespace number_detail {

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

}  // namespace number_detail

namespace {

// Calls field() for each number field of the line until it returns false.
template <class F>
void forEachField(std::string_view line, F&& field) {
    const char* p = line.data();
    const char* end = p + line.size();
    if (p == end || !number_detail::isNumberChar(*p)) return;
    while (p < end) {
        const char* run = p;
        while (p < end && number_detail::isNumberChar(*p)) ++p;
        if (!(p - run == 1 && number_detail::isLoneSign(*run)) && !field()) return;
        while (p < end && !number_detail::isNumberChar(*p)) ++p;
    }
}

}  // namespace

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

// ---------------------------------------------------------------- writing

namespace number_detail {

int exactFormatG(char* buf, double v) {
    // to_chars in general format with precision 6 is exactly printf's "%g",
    // signs of zeros, infinities and NaNs included.
    return static_cast<int>(std::to_chars(buf, buf + 32, v, std::chars_format::general, 6).ptr - buf);
}

}  // namespace number_detail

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

}  // namespace ptk
