#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testing_support {

/// A parameterised case's name made of the words of `text`, each with a capital first
/// letter: "on the edge" is "OnTheEdge", "-1" is "Minus1", "0.5" is "0_5", a lone "+" is
/// "Plus". Case names stay the same from build to build, unlike printed parameter bytes.
std::string CaseName(std::string_view text);

/// Names each case by what PrintTo writes of its parameter.
struct PrintedName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace testing_support
