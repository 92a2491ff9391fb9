/*
 * Builds a name from free text by splitting it at whitespace and letting AddWord append each
 * word's part to one shared string. Nothing is put between words, so capitals mark where they
 * begin.
 */
#include "support/CaseName.h"

#include <cctype>
#include <sstream>

namespace testing_support {

namespace {

bool IsAlnum(char c) {
    // The cast matters because std::isalnum is undefined for negative char values other than EOF.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

const char* SignName(char c) {
    switch (c) {
        case '-':
            return "Minus";
        case '+':
            return "Plus";
        case '=':
            return "Equals";
        case '[':
            return "LeftBracket";
        case ']':
            return "RightBracket";
        case '#':
            return "Sharp";
        default:
            return nullptr;
    }
}

// One whitespace-separated word of the text in the name.
void AddWord(std::string_view w, std::string& out) {
    // Sign names apply only to a word that is a single sign; inside longer words the loop decides.
    if (w.size() == 1 && SignName(w[0])) {
        out += SignName(w[0]);
        return;
    }
    bool wordStart = true;
    for (size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        const bool digitNext = i + 1 < w.size() && IsDigit(w[i + 1]);
        if (IsAlnum(c)) {
            out += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            wordStart = false;
        } else if (c == '-' && i == 0 && digitNext) {
            out += "Minus";
        } else if (c == '.' && i > 0 && IsDigit(w[i - 1]) && digitNext) {
            out += '_';
        } else if (c == '#') {
            out += "Sharp";
        } else {
            // Other characters are dropped but start a new capital: "top-left" becomes "TopLeft".
            wordStart = true;
        }
    }
}

}  // namespace

std::string CaseName(std::string_view text) {
    std::string out;
    std::istringstream words{std::string(text)};
    for (std::string w; words >> w;) AddWord(w, out);
    return out;
}

}  // namespace testing_support
