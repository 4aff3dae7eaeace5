#include "forms/pimo_validation.h"

#include "forms/form_numbers.h"

namespace kesp {

namespace {

using Fail = std::optional<ValidationFailure>;

constexpr std::int16_t RemnantLayout = 1;
constexpr std::int16_t ActiveUnder = 1;

// One number-box rule of the tab: a text that is not a number, then the value's test.
template <typename Valid>
Fail Rule(const std::string& text, Valid valid, const char* message, const std::string& control,
          TitleKind title = TitleKind::RangeError) {
    if (!IsNumberText(text)) return ValidationFailure{message, TitleKind::InvalidChar, MultipleSeamTab, control, 0};
    if (!valid(BoxValue(text))) return ValidationFailure{message, title, MultipleSeamTab, control, 0};
    return std::nullopt;
}

bool Positive(double v) { return v > 0; }

}  // namespace

std::optional<ValidationFailure> PimoValidateInputs(const PimoTabValues& v) {
    Fail r;
    if ((r = Rule(v.txtInter, Positive, "Invalid interburden thickness", "txtInter"))) return r;
    if (v.optVertical == ActiveUnder) {
        const double depth = BoxValue(v.txtDepthCover);
        if ((r = Rule(
                 v.txtInter, [&](double ib) { return ib < depth; },
                 "The interburden thickness should be less than the depth of cover when the active seam "
                 "lies under the previous one",
                 "txtInter", TitleKind::LogicError)))
            return r;
    }
    if ((r = Rule(v.txtSeam, Positive, "Invalid seam thickness", "txtSeam"))) return r;
    if ((r = Rule(
             v.tulk, [](double t) { return t > 20 && t <= 100; }, "Invalid TULK. TULK should be between 20 and 100",
             v.tulkControl)))
        return r;
    if (v.optPrevMining != RemnantLayout) return Rule(v.txtGobWidth, Positive, "Invalid gob width", "txtGobWidth");
    if ((r = Rule(v.txtRemnant, Positive, "Invalid remnant width", "txtRemnant"))) return r;
    if ((r = Rule(v.txtGobWidth1, Positive, "Invalid width of Gob 1", "txtGobWidth1"))) return r;
    return Rule(v.txtGobWidth2, Positive, "Invalid width of Gob 2", "txtGobWidth2");
}

PimoTabValues TorvaPimoTab(const TorvaForm& f) { return PimoTabOf(f, f.txtTULK, TorvaTulkBox); }

std::optional<ValidationFailure> TorvaValidatePIMOInputs(const TorvaForm& f) {
    return PimoValidateInputs(TorvaPimoTab(f));
}

}  // namespace kesp
