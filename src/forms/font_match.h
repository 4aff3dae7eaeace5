// Fonts the windows name by their Windows names ("MS Sans Serif", "Courier New", "Arial") are
// drawn with an installed font of the same kind: a sans serif with a sans serif, a fixed-pitch
// font with a fixed-pitch one, a serif with a serif.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kesp {

enum class FontKind { Sans, Serif, Fixed };

// A family as the font database lists it: its name ("C059"), followed by its foundry in brackets
// ("C059 [urw]") when more than one foundry makes a family of that name. Settings may hold either
// form.

// True when both name one family: letter case is ignored, and so is a foundry given on one side
// only ("C059" and "c059 [urw]"); two different foundries name two families.
bool SameFontFamily(const std::string& a, const std::string& b);

// The index in `installed` of the family `name`: the name as listed, else the same family with or
// without its foundry (the first such entry); -1 when the family is not installed.
int FindFontFamily(const std::string& name, const std::vector<std::string>& installed);

// The family name to store after the font dialog chose `chosen` for a font read as `read`: the
// name read when both name one family, so that the settings keep their own spelling; else the
// chosen one.
std::string FamilyToStore(const std::string& read, const std::string& chosen);

// The kind of a Windows font name (letter case ignored); none for a name the table lacks.
std::optional<FontKind> KindOfFontName(const std::string& name);

// The first installed font of the kind, preferring the DejaVu faces; empty when none is installed.
std::string InstalledFontOfKind(FontKind kind, const std::vector<std::string>& installed);

// The installed family to draw `name` with: the family itself (as the list spells it, see
// FindFontFamily) when it is installed, else an installed font of its kind; empty for an unknown
// name that is not installed.
std::string InstalledFontFor(const std::string& name, const std::vector<std::string>& installed);

// One face of an installed family: its style name as the font dialog lists it, its weight (400
// regular, 700 bold) and whether it slants (italic or oblique).
struct FontFace {
    std::string style;
    int weight = 400;
    bool slanted = false;
};

// The style name of the face that draws a font of the family with the given weight and slant:
// the same slant (when the family has it), the nearest weight, and of equals the shortest name,
// so the family's usual width ("Bold" before "Condensed Bold"). Empty for a family without faces.
std::string FaceStyleFor(const std::vector<FontFace>& faces, int weight, bool slanted);

}  // namespace kesp
