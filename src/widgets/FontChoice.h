// The font dialog, opened on a font as it is drawn: its family, size and face. The dialog knows a
// family's faces by their style names ("Book", "Bold", "Oblique"), which a font made from a
// family, a size and the bold and italic flags lacks; without one it would open on the family's
// first face, which may slant.
#pragma once

#include <QFont>
#include <functional>
#include <optional>

class QWidget;

namespace kesp {

// A font dialog over `parent`, opened on the font given; the font chosen, none on Cancel.
using FontChooser = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;

// `font` with the style name of its family's face that draws it, as the dialog should open on it.
QFont FontForDialog(const QFont& font);

// The dialog of `chooser` opened on `current` (through FontForDialog); the font chosen when it
// differs from `current` in family (a foundry the dialog adds or drops is no change, see
// SameFontFamily), size in whole points, boldness or slant, none on Cancel or when OK was pressed
// without a change. Without a chooser, none.
std::optional<QFont> ChooseChangedFont(const QFont& current, const FontChooser& chooser, QWidget* parent);

// The toolkit's font dialog.
std::optional<QFont> AskFontDialog(const QFont& current, QWidget* parent);

}  // namespace kesp
