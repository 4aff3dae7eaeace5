#include "forms/font_match.h"

#include <algorithm>
#include <array>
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
    switch (kind) {
        case FontKind::Serif: return serif;
        case FontKind::Fixed: return fixed;
        case FontKind::Sans: break;
    }
    return sans;
}

}  // namespace

std::optional<FontKind> KindOfFontName(const std::string& name) {
    for (const auto& [font, kind] : WindowsFonts)
        if (FindFontIndex(font, {name}) == 0) return kind;
    return std::nullopt;
}

std::string InstalledFontOfKind(FontKind kind, const std::vector<std::string>& installed) {
    for (const char* face : Candidates(kind)) {
        const int i = FindFontIndex(face, installed);
        if (i >= 0) return installed[static_cast<std::size_t>(i)];
    }
    return {};
}

std::string InstalledFontFor(const std::string& name, const std::vector<std::string>& installed) {
    const int i = FindFontIndex(name, installed);
    if (i >= 0) return installed[static_cast<std::size_t>(i)];
    const std::optional<FontKind> kind = KindOfFontName(name);
    return kind ? InstalledFontOfKind(*kind, installed) : std::string();
}

std::string FaceStyleFor(const std::vector<FontFace>& faces, int weight, bool slanted) {
    const bool slantFound = std::any_of(faces.begin(), faces.end(), [&](const FontFace& f) { return f.slanted == slanted; });
    const FontFace* best = nullptr;
    const auto distance = [weight](const FontFace& f) { return std::abs(f.weight - weight); };
    for (const FontFace& f : faces) {
        if (slantFound && f.slanted != slanted) continue;
        if (!best || distance(f) < distance(*best) ||
            (distance(f) == distance(*best) && f.style.size() < best->style.size()))
            best = &f;
    }
    return best ? best->style : std::string();
}

}  // namespace kesp
