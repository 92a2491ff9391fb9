#pragma once
#include <cmath>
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
    std::string sign = std::signbit(value) ? "-" : "";
    const float v = std::fabs(value);
    if (v == 0) return sign + "0";
    // The nearest decimal of `digits` significant digits, as digits and a power of ten.
    auto nearest = [v](int digits, std::string& d, int& exp) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(v));
        const std::string s = buf;
        const size_t e = s.find('e');
        d.clear();
        for (size_t i = 0; i < e; ++i)
            if (s[i] != '.') d += s[i];
        exp = std::atoi(s.c_str() + e + 1);
    };
    auto value_of = [](const std::string& d, int exp) {
        const std::string s = d.substr(0, 1) + "." + d.substr(1) + "e" + std::to_string(exp);
        return std::strtof(s.c_str(), nullptr);
    };
    // The neighbour one unit of the last digit up or down, keeping the digit count.
    auto step = [](std::string d, int& exp, int by) {
        int i = static_cast<int>(d.size()) - 1;
        if (by > 0) {
            for (; i >= 0 && d[i] == '9'; --i) d[i] = '0';
            if (i < 0) {
                d = "1" + d.substr(0, d.size() - 1);
                ++exp;
            } else {
                ++d[i];
            }
        } else {
            for (; i >= 0 && d[i] == '0'; --i) d[i] = '9';
            --d[i];
            if (d[0] == '0') {
                d = d.substr(1) + "9";
                --exp;
            }
        }
        return d;
    };
    std::string d;
    int exp = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        nearest(digits, d, exp);
        if (value_of(d, exp) == v) break;
        // Beside a power of two the interval that reads back is lopsided: the nearest
        // decimal may miss on the narrow side while its neighbour on the wide side hits.
        int e2 = exp;
        const bool below = std::strtod((d.substr(0, 1) + "." + d.substr(1) + "e" +
                                        std::to_string(exp)).c_str(),
                                       nullptr) < double(v);
        const std::string other = step(d, e2, below ? 1 : -1);
        if (other.size() == d.size() && value_of(other, e2) == v) {
            d = other;
            exp = e2;
            break;
        }
    }
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    const int n = static_cast<int>(d.size());
    std::string sci = d.substr(0, 1);
    if (n > 1) sci += "." + d.substr(1);
    char e[8];
    std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    sci += e;
    std::string fixed;
    if (exp >= n - 1)
        fixed = d + std::string(static_cast<size_t>(exp - (n - 1)), '0');
    else if (exp >= 0)
        fixed = d.substr(0, static_cast<size_t>(exp + 1)) + "." + d.substr(static_cast<size_t>(exp + 1));
    else
        fixed = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + d;
    return sign + (sci.size() < fixed.size() ? sci : fixed);
}

}  // namespace engine::web
