/*
 * Opens the font dialog on the face that draws a font. FontForDialog lists the family's faces with
 * each one's weight and slant and lets FaceStyleFor pick a style name. ChooseChangedFont hands
 * that font to a chooser and drops any result equal in family, whole-point size, boldness and
 * slant. AskFontDialog has the chooser's signature.
 */
#include "widgets/FontChoice.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <string>
#include <vector>

#include "forms/font_match.h"

namespace kesp {

QFont FontForDialog(const QFont& font) {
    QFont handed = font;
    // A family the database does not list (a generic name such as "Monospace") as the font
    // that draws it.
    if (QFontDatabase::styles(handed.family()).isEmpty()) handed.setFamily(QFontInfo(font).family());
    const QString family = handed.family();
    std::vector<FontFace> faces;
    for (const QString& style : QFontDatabase::styles(family)) {
        // The size is arbitrary: only the face's weight and slant are read.
        const QFont face = QFontDatabase::font(family, style, 10);
        faces.push_back({style.toStdString(), face.weight(), face.style() != QFont::StyleNormal});
    }
    const std::string style = FaceStyleFor(faces, font.weight(), font.italic());
    // With no matching face, the font keeps no style name.
    if (!style.empty()) handed.setStyleName(QString::fromStdString(style));
    return handed;
}

std::optional<QFont> ChooseChangedFont(const QFont& current, const FontChooser& chooser, QWidget* parent) {
    if (!chooser) return std::nullopt;
    const QFont handed = FontForDialog(current);
    std::optional<QFont> chosen = chooser(handed, parent);
    if (!chosen) return std::nullopt;
    // Compared with `handed`, not `current`, since the dialog showed the resolved family, not a
    // generic name.
    const bool unchanged = SameFontFamily(chosen->family().toStdString(), handed.family().toStdString()) &&
                           chosen->pointSize() == handed.pointSize() && chosen->bold() == handed.bold() &&
                           chosen->italic() == handed.italic();
    if (unchanged) return std::nullopt;
    return chosen;
}

std::optional<QFont> AskFontDialog(const QFont& current, QWidget* parent) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, current, parent);
    if (!ok) return std::nullopt;
    return f;
}

}  // namespace kesp
