#include "forms/pimo_validation.h"

#include "analysis/zub2d_grid.h"
#include "core/numtext.h"
#include "forms/form_numbers.h"

namespace kesp {

namespace {

using Fail = std::optional<ValidationFailure>;

constexpr std::int16_t RemnantLayout = 1;
constexpr std::int16_t ActiveUnder = 1;

constexpr int DevelopmentTab = 0;

// One number-box rule of the tab: a text that is not a number, then the value's test.
template <typename Valid>
Fail Rule(const std::string& text, Valid valid, const std::string& message, const std::string& control,
          TitleKind title = TitleKind::RangeError, int tab = MultipleSeamTab, int index = 0) {
    if (!IsNumberText(text)) return ValidationFailure{message, TitleKind::InvalidChar, tab, control, index};
    if (!valid(BoxValue(text))) return ValidationFailure{message, title, tab, control, index};
    return std::nullopt;
}

bool Positive(double v) { return v > 0; }

// The rules of the stress engine's limits: the message names the box, the value it holds (or the
// sum the rule judges) and the limit, "Invalid depth of cover. The depth of cover, 12000 ft, should
// be at most 10000 ft for a multiple seam analysis". The value is the box's own, in full: typed
// decimals carry no binary tail, and a value a hair above the limit still reads as above it. A box
// that holds no number is named without a value.
std::string LimitMessage(const std::string& text, double value, const char* invalid, const char* what,
                         std::int16_t units) {
    if (!IsNumberText(text)) return invalid;
    const char* unit = units == 1 ? " m" : " ft";
    return std::string(invalid) + ". " + what + ", " + GeneralNumber(value) + unit + ", should be at most " +
           MaxEngineLengthText(units) + " for a multiple seam analysis";
}

Fail EngineLimits(const PimoTabValues& v) {
    const double limit = MaxEngineLength(v.units);
    auto withinLimit = [limit](double x) { return x <= limit; };
    auto message = [&v](const std::string& text, const char* invalid, const char* what) {
        return LimitMessage(text, BoxValue(text), invalid, what, v.units);
    };
    Fail r;
    if ((r = Rule(v.txtDepthCover, withinLimit,
                  message(v.txtDepthCover, "Invalid depth of cover", "The depth of cover"), "txtDepthCover",
                  TitleKind::RangeError, DevelopmentTab)))
        return r;
    if ((r = Rule(v.txtEntryHeight, withinLimit, message(v.txtEntryHeight, "Invalid entry height", "The entry height"),
                  "txtEntryHeight", TitleKind::RangeError, DevelopmentTab)))
        return r;
    for (std::size_t i = 0; i < v.txtEntryCenters.size(); ++i) {
        if ((r = Rule(v.txtEntryCenters[i], withinLimit,
                      message(v.txtEntryCenters[i], "Invalid entry spacing", "The entry spacing"), "txtEntryCenters",
                      TitleKind::RangeError, DevelopmentTab, static_cast<int>(i) + 1)))
            return r;
    }
    if (v.optVertical != ActiveUnder) {
        // The previous seam lies below the active one: the deeper of the two sets the limit. The
        // sum is taken at the precision the grid keeps, so 9999.9 + 0.1 is 10000.
        const double depth = BoxValue(v.txtDepthCover);
        const double lower = depth + BoxValue(v.txtInter);
        if ((r = Rule(
                 v.txtInter, [&](double ib) { return ToR4(depth + ib) <= limit; },
                 LimitMessage(v.txtInter, lower, "Invalid interburden thickness",
                              "The depth of cover plus the interburden thickness", v.units),
                 "txtInter", TitleKind::LogicError)))
            return r;
    }
    return Rule(v.txtSeam, withinLimit, message(v.txtSeam, "Invalid seam thickness", "The seam thickness"), "txtSeam");
}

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
    if (v.optPrevMining != RemnantLayout) {
        if ((r = Rule(v.txtGobWidth, Positive, "Invalid gob width", "txtGobWidth"))) return r;
    } else {
        if ((r = Rule(v.txtRemnant, Positive, "Invalid remnant width", "txtRemnant"))) return r;
        if ((r = Rule(v.txtGobWidth1, Positive, "Invalid width of Gob 1", "txtGobWidth1"))) return r;
        if ((r = Rule(v.txtGobWidth2, Positive, "Invalid width of Gob 2", "txtGobWidth2"))) return r;
    }
    return EngineLimits(v);
}

PimoTabValues TorvaPimoTab(const TorvaForm& f, std::int16_t units) {
    return PimoTabOf(f, f.txtTULK, TorvaTulkBox, FormEntries(f) - 1, units);
}

std::optional<ValidationFailure> TorvaValidatePIMOInputs(const TorvaForm& f, std::int16_t units) {
    return PimoValidateInputs(TorvaPimoTab(f, units));
}

}  // namespace kesp
