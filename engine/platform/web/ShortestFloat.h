#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::web {

/// A float in the shortest decimal form that reads back as the same float, written as the
/// C++ library's `std::to_chars(first, last, value)` writes it: the shortest digits
/// nearest the value, in fixed or scientific notation, whichever is shorter (fixed on a
/// tie). Finite values only. The browser's library lacks that call, and the trace must
/// hold the same bytes on every target.
inline std::string ShortestFloat(float value) {
    const bool negative = std::signbit(value);
    const float v = std::fabs(value);
    if (v == 0) return negative ? "-0" : "0";
    // A decimal candidate: `digits` significant digits m, the first worth 10^exp.
    struct Decimal {
        uint64_t m;
        int digits;
        int exp;
        double Value() const {
            char buf[48];
            std::snprintf(buf, sizeof buf, "%llue%d", static_cast<unsigned long long>(m),
                          exp - digits + 1);
            return std::strtod(buf, nullptr);
        }
        bool ReadsBackAs(float f) const { return static_cast<float>(Value()) == f; }
    };
    auto nearest = [v](int digits) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(v));
        Decimal d{0, digits, 0};
        const char* p = buf;
        for (; *p != 'e'; ++p)
            if (*p != '.') d.m = d.m * 10 + static_cast<uint64_t>(*p - '0');
        d.exp = std::atoi(p + 1);
        return d;
    };
    auto power = [](int n) {
        uint64_t p = 1;
        while (n-- > 0) p *= 10;
        return p;
    };
    Decimal best{0, 0, 0};
    for (int digits = 1; digits <= 9 && best.digits == 0; ++digits) {
        const Decimal d = nearest(digits);
        if (d.ReadsBackAs(v)) {
            best = d;
            break;
        }
        // Beside a power of two the interval that reads back is lopsided: the nearest
        // decimal may miss on the narrow side while its neighbour on the wide side hits.
        Decimal other = d;
        if (d.Value() < double(v)) {
            if (++other.m == power(digits)) other = {power(digits - 1), digits, d.exp + 1};
        } else {
            if (--other.m < power(digits - 1)) other = {power(digits) - 1, digits, d.exp - 1};
        }
        if (other.ReadsBackAs(v)) best = other;
    }
    while (best.digits > 1 && best.m % 10 == 0) {
        best.m /= 10;
        --best.digits;
    }
    char digits[24];
    std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(best.m));
    const int n = best.digits;
    const int exp = best.exp;
    std::string sci = negative ? "-" : "";
    sci += digits[0];
    if (n > 1) {
        sci += '.';
        sci += digits + 1;
    }
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    sci += e;
    std::string fixed = negative ? "-" : "";
    if (exp < 0) {
        fixed += "0.";
        for (int i = -1; i > exp; --i) fixed += '0';
        fixed += digits;
    } else if (exp >= n - 1) {
        // A whole number: every candidate of this length has exp + 1 digits, and the one
        // nearest the value is the value itself, rounded to a whole number.
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", double(v));
        fixed += whole;
    } else {
        for (int i = 0; i < n; ++i) {
            if (i == exp + 1) fixed += '.';
            fixed += digits[i];
        }
    }
    return sci.size() < fixed.size() ? sci : fixed;
}

}  // namespace engine::web
