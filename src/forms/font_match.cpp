/*
 * Maps font family names, mostly Windows names stored with forms, to families installed here. A
 * listed name may carry a foundry as "Name [Foundry]". SplitFamily separates it, and
 * SameFontFamily compares names without regard to case, with a missing foundry matching any.
 * InstalledFontFor tries the name itself first, then a substitute of the same kind from a fixed
 * candidate list, chosen through the Windows font table. FaceStyleFor picks a face style by slant
 * and then by nearest weight.
 */
#include "forms/font_match.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "forms/form_text.h"

namespace kesp {

namespace {

// Windows fonts by kind.
constexpr std::array<std::pair<const char*, FontKind>, 34> WindowsFonts = {{
    {"MS Sans Serif", FontKind::Sans},   {"Microsoft Sans Serif", FontKind::Sans},
    {"MS Shell Dlg", FontKind::Sans},    {"MS Shell Dlg 2", FontKind::Sans},
    {"Arial", FontKind::Sans},           {"Arial Narrow", FontKind::Sans},
    {"Arial Black", FontKind::Sans},     {"Tahoma", FontKind::Sans},
    {"Verdana", FontKind::Sans},         {"Segoe UI", FontKind::Sans},
    {"Calibri", FontKind::Sans},         {"Trebuchet MS", FontKind::Sans},
    {"Century Gothic", FontKind::Sans},  {"Lucida Sans Unicode", FontKind::Sans},
    {"Helvetica", FontKind::Sans},       {"System", FontKind::Sans},
    {"Small Fonts", FontKind::Sans},     {"Sans Serif", FontKind::Sans},
    {"Courier New", FontKind::Fixed},    {"Courier", FontKind::Fixed},
    {"Terminal", FontKind::Fixed},       {"Fixedsys", FontKind::Fixed},
    {"Lucida Console", FontKind::Fixed}, {"Consolas", FontKind::Fixed},
    {"Monospace", FontKind::Fixed},      {"Times New Roman", FontKind::Serif},
    {"Times", FontKind::Serif},          {"MS Serif", FontKind::Serif},
    {"Georgia", FontKind::Serif},        {"Garamond", FontKind::Serif},
    {"Book Antiqua", FontKind::Serif},   {"Palatino Linotype", FontKind::Serif},
    {"Cambria", FontKind::Serif},        {"Serif", FontKind::Serif},
}};

// Installed faces of each kind, best first.
const std::vector<const char*>& Candidates(FontKind kind) {
    static const std::vector<const char*> sans = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"};
    static const std::vector<const char*> serif = {"DejaVu Serif", "Liberation Serif", "Noto Serif", "FreeSerif"};
    static const std::vector<const char*> fixed = {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "FreeMono"};
    // The lists are function-local statics built on the first call; Sans is also the fallback
    // after the switch.
    switch (kind) {
        case FontKind::Serif: return serif;
        case FontKind::Fixed: return fixed;
        case FontKind::Sans: break;
    }
    return sans;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    // The four-iterator equal returns false when the lengths differ; the comparison goes through
    // toupper on unsigned bytes.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

// A listed family split into its name and its foundry ("" when none is given).
struct FamilyParts {
    std::string name;
    std::string foundry;
};

FamilyParts SplitFamily(const std::string& listed) {
    // rfind finds the last " [", so earlier brackets stay in the name. A foundry needs at least
    // one character between the brackets and ']' as the last character. For example, "Noto Sans
    // [GOOG]" gives open 9, name "Noto Sans" and foundry substr(11, 16-9-3=4), that is "GOOG"; "A
    // []" stays whole.
    const std::size_t open = listed.rfind(" [");
    if (open == std::string::npos || listed.size() < open + 4 || listed.back() != ']') return {listed, {}};
    return {listed.substr(0, open), listed.substr(open + 2, listed.size() - open - 3)};
}

}  // namespace

bool SameFontFamily(const std::string& a, const std::string& b) {
    const FamilyParts x = SplitFamily(a);
    const FamilyParts y = SplitFamily(b);
    if (!EqualNoCase(x.name, y.name)) return false;
    // Foundries are compared only when both names give one.
    return x.foundry.empty() || y.foundry.empty() || EqualNoCase(x.foundry, y.foundry);
}

int FindFontFamily(const std::string& name, const std::vector<std::string>& installed) {
    // FindFontIndex is tried first. When it finds nothing, the first installed entry whose name,
    // without its foundry, equals the wanted name case aside is taken.
    const int exact = FindFontIndex(name, installed);
    if (exact >= 0) return exact;
    const std::string family = SplitFamily(name).name;
    for (std::size_t i = 0; i < installed.size(); ++i)
        if (EqualNoCase(SplitFamily(installed[i]).name, family)) return static_cast<int>(i);
    return -1;
}

std::string FamilyToStore(const std::string& read, const std::string& chosen) {
    // Keeps the stored text when it names the same family as the choice. Read "arial" with chosen
    // "Arial [Monotype]" stores "arial"; any other family stores the choice.
    return SameFontFamily(read, chosen) ? read : chosen;
}

std::optional<FontKind> KindOfFontName(const std::string& name) {
    // The first table entry of the same family wins. The table lists no foundries, so "Arial [X]"
    // is Sans.
    for (const auto& [font, kind] : WindowsFonts)
        if (SameFontFamily(font, name)) return kind;
    return std::nullopt;
}

std::string InstalledFontOfKind(FontKind kind, const std::vector<std::string>& installed) {
    // Candidates are tried best first, and the installed listing (with any foundry) is returned,
    // not the candidate's own name; "" when none is installed.
    for (const char* face : Candidates(kind)) {
        const int i = FindFontFamily(face, installed);
        if (i >= 0) return installed[static_cast<std::size_t>(i)];
    }
    return {};
}

std::string InstalledFontFor(const std::string& name, const std::vector<std::string>& installed) {
    const int i = FindFontFamily(name, installed);
    if (i >= 0) return installed[static_cast<std::size_t>(i)];
    const std::optional<FontKind> kind = KindOfFontName(name);
    // A name that is neither installed nor in the Windows table gives "".
    return kind ? InstalledFontOfKind(*kind, installed) : std::string();
}

std::string FaceStyleFor(const std::vector<FontFace>& faces, int weight, bool slanted) {
    // When any face has the wanted slant, only those faces compete; otherwise slant is ignored.
    const bool slantFound = std::any_of(faces.begin(), faces.end(), [&](const FontFace& f) { return f.slanted == slanted; });
    const FontFace* best = nullptr;
    const auto distance = [weight](const FontFace& f) { return std::abs(f.weight - weight); };
    for (const FontFace& f : faces) {
        if (slantFound && f.slanted != slanted) continue;
        // The nearest weight wins, and on a tie the shorter style name wins. For weight 450,
        // Regular (400) and Medium (500) are both 50 away, so "Medium" is chosen. On equal length,
        // the earlier face is kept.
        if (!best || distance(f) < distance(*best) ||
            (distance(f) == distance(*best) && f.style.size() < best->style.size()))
            best = &f;
    }
    // An empty face list gives "".
    return best ? best->style : std::string();
}

}  // namespace kesp
