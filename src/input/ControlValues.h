// Writing and reading the values of the parameter dialogs' controls: a text box's text, a check
// box's 0 / 1 and an option group's chosen index.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <cstdint>
#include <string>

namespace kesp {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// Sets the text only when it differs, so that an unchanged box runs no change rule.
inline void SetText(QLineEdit* box, const std::string& text) {
    const QString t = Q(text);
    if (box->text() == t) return;
    // The length limit holds back typing only: a longer stored value is shown whole.
    if (t.size() > box->maxLength()) box->setMaxLength(static_cast<int>(t.size()));
    box->setText(t);
}

inline void SetCheck(QCheckBox* box, std::int16_t value) {
    if (box->isChecked() != (value == 1)) box->setChecked(value == 1);
}

inline std::int16_t CheckValue(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

template <std::size_t N>
std::int16_t ArrayIndex(const std::array<QRadioButton*, N>& group) {
    std::int16_t index = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (group[i]->isChecked()) index = static_cast<std::int16_t>(i);
    return index;
}

template <std::size_t N>
void SetArrayIndex(const std::array<QRadioButton*, N>& group, std::int16_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < N && !group[index]->isChecked()) group[index]->setChecked(true);
}

}  // namespace kesp
