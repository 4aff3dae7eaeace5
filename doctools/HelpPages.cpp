// Build tool: writes the help pages with the figures of their worked examples filled in.
//
//   kesp_help_pages --examples <library folder> --work <folder> <output folder> <page.html>...
//
// A page quotes a worked example through three kinds of placeholder, each naming an example
// project of the library by its folder and name (data-example="2/RT-3") and a report page by its
// number (data-page="1", 0 being the input echo):
//
//   <pre class="report" data-example=".." data-page="N"></pre>
//       the whole report page, as the results window shows it;
//   <span class="fig" data-example=".." data-page="N" data-label="Label" [data-item="k"]
//         [data-after="text"]></span>
//       one figure of that page: on the first line (after the first line containing data-after,
//       when given) that starts with Label once its leading blanks are skipped, the k-th word
//       (default 1) after the label and its dots;
//   <span class="const" data-name="RockModulus" [data-unit="GPa"]></span>
//       a constant of the stress engine, in its own unit or converted to data-unit.
//
// Each example is run once through the engines (forms/report_run.h), its stress-engine files in
// the work folder; the input echo names it "examples/<folder>/<name>.ksp", as the library lays it
// out. Whatever a placeholder held in the source is replaced. A placeholder that
// cannot be filled (an unknown example, page, label or constant, a run that fails) stops the
// tool with exit status 2 and a message naming the page, so the build fails rather than ship a
// page whose figures are not the program's. Exit status 1 for a bad command line, 3 when an
// output cannot be written.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/textutil.h"
#include "forms/report_run.h"
#include "stressengine/section_model.h"

namespace fs = std::filesystem;

namespace {

struct Failure {
    std::string what;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Unescape(std::string_view text) {
    std::string out(text);
    const std::pair<std::string_view, std::string_view> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        for (std::size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at + plain.size()))
            out.replace(at, entity.size(), plain);
    }
    return out;
}

// The lines of a report page: CR LF ends, trailing blanks kept, the blank lines at its end dropped.
std::vector<std::string> PageLines(const std::string& page) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : page) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
    return lines;
}

// An attribute of a start tag: `tag` is the text from "<" to ">".
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t from = at + key.size();
    const std::size_t to = tag.find('"', from);
    if (to == std::string_view::npos) return std::nullopt;
    return Unescape(tag.substr(from, to - from));
}

int Number(const std::string& text, const std::string& what) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) throw Failure{what + " is not a number: " + text};
    return v;
}

class Examples {
public:
    Examples(std::string library, std::string work) : library_(std::move(library)), work_(std::move(work)) {}

    const std::vector<std::string>& Pages(const std::string& example) {
        auto it = runs_.find(example);
        if (it == runs_.end()) {
            const std::string project = library_ + "/" + example + ".ksp";
            if (!fs::exists(project)) throw Failure{"no example project " + project};
            std::string folder = example;
            for (char& c : folder)
                if (c == '/' || c == ' ' || c == '&') c = '_';
            kesp::ProjectReport report =
                kesp::RunProjectReport(project, work_ + "/" + folder, "examples/" + example + ".ksp");
            if (!report.failure.empty()) throw Failure{"example " + example + " did not run: " + report.failure};
            it = runs_.emplace(example, std::move(report.pages)).first;
        }
        return it->second;
    }

    const std::string& Page(const std::string& example, int page) {
        const std::vector<std::string>& pages = Pages(example);
        if (page < 0 || page >= static_cast<int>(pages.size()))
            throw Failure{"example " + example + " has no report page " + std::to_string(page)};
        return pages[static_cast<std::size_t>(page)];
    }

private:
    std::string library_;
    std::string work_;
    std::map<std::string, std::vector<std::string>> runs_;
};

std::string Figure(const std::string& page, const std::string& label, int item,
                   const std::optional<std::string>& after) {
    const std::vector<std::string> lines = PageLines(page);
    std::size_t first = 0;
    if (after) {
        while (first < lines.size() && lines[first].find(*after) == std::string::npos) ++first;
        if (first == lines.size()) throw Failure{"no line containing \"" + *after + "\""};
        ++first;
    }
    for (std::size_t i = first; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        if (line.substr(0, label.size()) != label) continue;
        line.remove_prefix(label.size());
        line.remove_prefix(std::min(line.find_first_not_of(". "), line.size()));
        std::istringstream words{std::string(line)};
        std::string word;
        for (int k = 1; words >> word; ++k)
            if (k == item) return word;
        throw Failure{"the line \"" + lines[i] + "\" has no word " + std::to_string(item)};
    }
    throw Failure{"no line starting with \"" + label + "\""};
}

// A number in at most `digits` significant digits, thousands grouped.
std::string Plain(double v, int digits) {
    const int magnitude = v == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::max(0, digits - 1 - magnitude);
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(v * scale) / scale;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    std::string text(buffer, end);
    const std::size_t point = text.find('.');
    std::size_t digitsEnd = point == std::string::npos ? text.size() : point;
    for (std::size_t at = digitsEnd; at > 3 && text[at - 4] != '-'; at -= 3) text.insert(at - 3, ",");
    return text;
}

std::string Constant(const std::string& name, const std::optional<std::string>& unit) {
    namespace st = kesp::stress;
    constexpr double KpaPerPsi = 6.894757;
    struct Entry {
        const char* name;
        double value;
        const char* unit;
    };
    const Entry table[] = {
        {"RockModulus", st::kRockModulus, "psi"},          {"PoissonRatio", st::kPoissonRatio, ""},
        {"StressGradient", st::kStressGradient, "psi/ft"}, {"CoalModulus", st::kCoalModulus, "psi"},
        {"CoalStrength", st::kCoalStrength, "psi"},        {"RibStrength", st::kRibStrengthFactor, ""},
        {"CoreSlope", st::kCoreStrengthSlope, ""}};
    for (const Entry& e : table) {
        if (name != e.name) continue;
        if (!unit || *unit == e.unit) return Plain(e.value, 4);
        if (std::string_view(e.unit) == "psi" && *unit == "MPa") return Plain(e.value / kesp::PsiPerMPa, 3);
        if (std::string_view(e.unit) == "psi" && *unit == "GPa") return Plain(e.value / kesp::PsiPerMPa / 1000, 3);
        if (std::string_view(e.unit) == "psi/ft" && *unit == "kPa/m")
            return Plain(e.value * KpaPerPsi * kesp::FtPerM, 4);
        throw Failure{"constant " + name + " cannot be given in " + *unit};
    }
    throw Failure{"no constant " + name};
}

// Replaces the content of every element opened by `open` (up to the matching `close`) with what
// `fill` gives for its start tag.
template <typename Fill>
std::string FillElements(const std::string& html, std::string_view open, std::string_view close, Fill fill) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t start = html.find(open); start != std::string::npos; start = html.find(open, at)) {
        const std::size_t tagEnd = html.find('>', start);
        const std::size_t end = tagEnd == std::string::npos ? std::string::npos : html.find(close, tagEnd);
        if (end == std::string::npos) throw Failure{"an unclosed " + std::string(open)};
        const std::string tag = html.substr(start, tagEnd - start + 1);
        out += html.substr(at, tagEnd + 1 - at);
        out += fill(tag);
        at = end;
    }
    out += html.substr(at);
    return out;
}

std::string Required(const std::string& tag, std::string_view name) {
    const std::optional<std::string> v = Attribute(tag, name);
    if (!v || v->empty()) throw Failure{tag + " has no " + std::string(name)};
    return *v;
}

std::string FillPage(const std::string& html, Examples& examples) {
    std::string out = FillElements(html, "<pre class=\"report\"", "</pre>", [&](const std::string& tag) {
        const std::string& page =
            examples.Page(Required(tag, "data-example"), Number(Required(tag, "data-page"), "data-page"));
        std::string text;
        for (const std::string& line : PageLines(page)) text += kesp::XmlEscaped(line) + "\n";
        return text;
    });
    out = FillElements(out, "<span class=\"fig\"", "</span>", [&](const std::string& tag) {
        const std::string& page =
            examples.Page(Required(tag, "data-example"), Number(Required(tag, "data-page"), "data-page"));
        const std::optional<std::string> item = Attribute(tag, "data-item");
        try {
            return kesp::XmlEscaped(Figure(page, Required(tag, "data-label"), item ? Number(*item, "data-item") : 1,
                                           Attribute(tag, "data-after")));
        } catch (const Failure& f) {
            throw Failure{tag + ": " + f.what};
        }
    });
    out = FillElements(out, "<span class=\"const\"", "</span>", [&](const std::string& tag) {
        return Constant(Required(tag, "data-name"), Attribute(tag, "data-unit"));
    });
    return out;
}

int Usage() {
    std::fputs("usage: kesp_help_pages --examples <library folder> --work <folder> <output folder> <page.html>...\n",
               stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string library, work;
    while (args.size() >= 2 && (args[0] == "--examples" || args[0] == "--work")) {
        (args[0] == "--examples" ? library : work) = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (library.empty() || work.empty() || args.size() < 2) return Usage();
    const std::string output = args.front();
    args.erase(args.begin());

    Examples examples(library, work);
    std::error_code ec;
    fs::create_directories(output, ec);
    for (const std::string& input : args) {
        std::string filled;
        try {
            filled = FillPage(ReadFile(input), examples);
        } catch (const Failure& f) {
            std::fprintf(stderr, "kesp_help_pages: %s: %s\n", input.c_str(), f.what.c_str());
            return 2;
        }
        const fs::path target = fs::path(output) / fs::path(input).filename();
        const fs::path temp = target.string() + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary);
            out << filled;
            if (!out.flush()) {
                std::fprintf(stderr, "kesp_help_pages: cannot write %s\n", temp.string().c_str());
                return 3;
            }
        }
        fs::rename(temp, target, ec);
        if (ec) {
            std::fprintf(stderr, "kesp_help_pages: cannot write %s\n", target.string().c_str());
            return 3;
        }
    }
    return 0;
}
