// Numbers the help works out from the program's formulas and figures, checked against their own
// arithmetic. A page marks such a number as
//     <span class="calc" data-calc="1 - 0.28 ln(400 / 240)">0.857</span>
// and the number shown must be the value of data-calc rounded to the decimals it shows (thousands
// may be separated by ","). The arithmetic: numbers (also 1e9), + - * / ^, parentheses, a product
// also written by juxtaposition ("105 ln(30)", "1000 (0.0288 * 100 - 10.39)"), and the functions
// ln, exp, sqrt, sin, cos and tan (of degrees), min and max, and ceil (the next whole number up, for
// a figure a page rounds up: "ceil(100 * 20 / sin(60)) / 100" is 23.10 at two decimals).
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace kesp::test {

class WorkedArithmetic {
public:
    // The value of `text`, or nothing when it is not arithmetic of the form above.
    static std::optional<double> Evaluate(const std::string& text) {
        WorkedArithmetic a(text);
        const std::optional<double> v = a.Sum();
        a.Blanks();
        if (!v || a.at_ != a.text_.size()) return std::nullopt;
        return v;
    }

private:
    explicit WorkedArithmetic(const std::string& text) : text_(text) {}

    void Blanks() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    bool Take(char c) {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Whether a factor starts here, so that it multiplies the one before it.
    bool FactorFollows() {
        Blanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        return c == '(' || c == '.' || std::isdigit(static_cast<unsigned char>(c)) ||
               std::isalpha(static_cast<unsigned char>(c));
    }

    std::optional<double> Sum() {
        std::optional<double> v = Product();
        while (v) {
            if (Take('+')) {
                const auto r = Product();
                v = r ? std::optional(*v + *r) : std::nullopt;
            } else if (Take('-')) {
                const auto r = Product();
                v = r ? std::optional(*v - *r) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<double> Product() {
        std::optional<double> v = Signed();
        while (v) {
            if (Take('*')) {
                const auto r = Signed();
                v = r ? std::optional(*v * *r) : std::nullopt;
            } else if (Take('/')) {
                const auto r = Signed();
                v = r && *r != 0 ? std::optional(*v / *r) : std::nullopt;
            } else if (FactorFollows()) {
                const auto r = Power();
                v = r ? std::optional(*v * *r) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<double> Signed() {
        if (Take('-')) {
            const auto v = Signed();
            return v ? std::optional(-*v) : std::nullopt;
        }
        return Power();
    }
    std::optional<double> Power() {
        const std::optional<double> base = Primary();
        if (!base || !Take('^')) return base;
        const std::optional<double> exponent = Signed();
        return exponent ? std::optional(std::pow(*base, *exponent)) : std::nullopt;
    }
    std::optional<double> Primary() {
        Blanks();
        if (Take('(')) {
            const auto v = Sum();
            return v && Take(')') ? v : std::nullopt;
        }
        if (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_]))) return Function();
        double v = 0;
        const char* first = text_.data() + at_;
        const auto [end, ec] = std::from_chars(first, text_.data() + text_.size(), v);
        if (ec != std::errc() || end == first) return std::nullopt;
        at_ += static_cast<std::size_t>(end - first);
        return v;
    }
    std::optional<double> Function() {
        std::string name;
        while (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_]))) name += text_[at_++];
        if (!Take('(')) return std::nullopt;
        std::vector<double> args;
        do {
            const auto v = Sum();
            if (!v) return std::nullopt;
            args.push_back(*v);
        } while (Take(','));
        if (!Take(')')) return std::nullopt;
        constexpr double Degree = 3.14159265358979323846 / 180;
        if (name == "min" || name == "max") {
            if (args.size() != 2) return std::nullopt;
            return name == "min" ? std::min(args[0], args[1]) : std::max(args[0], args[1]);
        }
        if (args.size() != 1) return std::nullopt;
        const double x = args[0];
        if (name == "ln") return x > 0 ? std::optional(std::log(x)) : std::nullopt;
        if (name == "exp") return std::exp(x);
        if (name == "sqrt") return x >= 0 ? std::optional(std::sqrt(x)) : std::nullopt;
        if (name == "sin") return std::sin(x * Degree);
        if (name == "cos") return std::cos(x * Degree);
        if (name == "tan") return std::tan(x * Degree);
        if (name == "ceil") return std::ceil(x);
        return std::nullopt;
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

// `v` written as `shown` is: as many decimals, thousands separated by "," when it has any.
inline std::string WrittenLike(double v, const std::string& shown) {
    const std::size_t point = shown.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string text(buf, res.ptr);
    if (text.find_first_not_of("-0.") == std::string::npos) text.erase(0, text[0] == '-');
    if (shown.find(',') != std::string::npos) {
        const std::size_t start = text[0] == '-' ? 1 : 0;
        std::size_t end = text.find('.');
        if (end == std::string::npos) end = text.size();
        for (std::size_t i = end; i > start + 3; i -= 3) text.insert(i - 3, ",");
    }
    return text;
}

// The faults of the worked numbers of a page's HTML, one text each; `checked` counts the numbers.
inline std::vector<std::string> WorkedNumberFaults(const std::string& html, int* checked = nullptr) {
    static const std::regex calc(R"re(<span class="calc" data-calc="([^"]*)">([^<]*)</span>)re");
    static const std::regex stray(R"re(class="calc")re");
    std::vector<std::string> faults;
    int found = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), calc); it != std::sregex_iterator(); ++it) {
        const std::string expression = (*it)[1], shown = (*it)[2];
        ++found;
        const std::optional<double> value = WorkedArithmetic::Evaluate(expression);
        if (!value) {
            faults.push_back("the arithmetic of " + shown + " cannot be worked out: " + expression);
            continue;
        }
        const std::string expected = WrittenLike(*value, shown);
        if (shown != expected)
            faults.push_back("the number " + shown + " should read " + expected + " (" + expression + ")");
        if (checked) ++*checked;
    }
    // A mark written in another form would escape the check.
    const auto marks = std::distance(std::sregex_iterator(html.begin(), html.end(), stray), std::sregex_iterator());
    if (marks != found) faults.push_back("a worked number is marked in another form than <span class=\"calc\" data-calc=\"..\">");
    return faults;
}

}  // namespace kesp::test
