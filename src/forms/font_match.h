// Fonts the windows name by their Windows names ("MS Sans Serif", "Courier New", "Arial") are
// drawn with an installed font of the same kind: a sans serif with a sans serif, a fixed-pitch
// font with a fixed-pitch one, a serif with a serif.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kesp {

enum class FontKind { Sans, Serif, Fixed };

// The kind of a Windows font name (letter case ignored); none for a name the table lacks.
std::optional<FontKind> KindOfFontName(const std::string& name);

// The first installed font of the kind, preferring the DejaVu faces; empty when none is installed.
std::string InstalledFontOfKind(FontKind kind, const std::vector<std::string>& installed);

// The installed family to draw `name` with: the name itself (as the list spells it) when it is
// installed, else an installed font of its kind; empty for an unknown name that is not installed.
std::string InstalledFontFor(const std::string& name, const std::vector<std::string>& installed);

}  // namespace kesp
