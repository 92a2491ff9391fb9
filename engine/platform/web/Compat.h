// Included first in every source of the browser build: what its compiler library (an
// older libc++) lacks of the C++20 library the game uses.
#pragma once
#include <charconv>
#include <cstring>
#include <memory>
#include <type_traits>

#include "engine/platform/web/ShortestFloat.h"

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) To bit_cast(const From& from)
noexcept {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    const string s = engine::web::ShortestFloat(value);
    if (static_cast<size_t>(last - first) < s.size()) return {last, errc::value_too_large};
    std::memcpy(first, s.data(), s.size());
    return {first + s.size(), errc{}};
}

}  // namespace std
