#include "core/unitconvert.h"

#include "core/numtext.h"
#include "core/pathutil.h"
#include "core/records.h"

namespace kesp {

namespace {

struct Converter {
    bool toMetric;

    double Apply(double v, double factor, int digits) const {
        return RoundHalfEven(toMetric ? v / factor : v * factor, digits);
    }
    void Length(double& v) const { v = Apply(v, FtPerM, 2); }
    void Length(float& v) const { v = static_cast<float>(Apply(v, FtPerM, 2)); }
    void Stress(double& v) const { v = Apply(v, PsiPerMPa, 2); }
    void Weight(double& v) const { v = Apply(v, PcfPerKNm3, toMetric ? 3 : 2); }

    template <typename Rec>
    void Method(Rec& r) const {
        Length(r.EntryHeight);
        Length(r.DepthCover);
        Length(r.EntryWidth);
        Length(r.XcutSpacing);
        const int last = static_cast<int>(r.EntryCenters.size()) - 1;
        for (int i = 1; i <= r.NumberEntries - 1 && i <= last; ++i) {
            Length(r.EntryCenters[i]);
            Length(r.AdvXcutSpacing[i]);
        }
        Length(r.BreadthAMZ);
        Stress(r.CoalStrength);
        Weight(r.UnitWeight);
        Length(r.ActiveGob.Extent);
        for (SideGobInput* g : {&r.SideGob1, &r.SideGob2}) {
            Length(g->Extent);
            Length(g->BarrierWidth);
            Length(g->SlabCut);
        }
        Length(r.LeftPillars.WidthA);
        Length(r.LeftPillars.WidthB);
    }

    void MultiSeam(PIMO_Input& m) const {
        for (float* v : {&m.Interburden, &m.SeamThickness, &m.GobWidth, &m.RemnantWidth,
                         &m.GobWidth1, &m.GobWidth2})
            Length(*v);
    }
};

}  // namespace

bool ConvertProjectUnits(Project& p, std::int16_t targetUnits) {
    if ((targetUnits != 0 && targetUnits != 1) || targetUnits == p.Units) return false;
    const Converter c{targetUnits == 1};
    c.Method(p.proj.ProjTORVA);
    c.Method(p.proj.ProjGAFE);
    c.MultiSeam(p.proj.ProjPIMO1);
    c.MultiSeam(p.proj.ProjPIMO2);

    const std::string name = GetFileName(p.FileName, false);
    const std::string folder = p.FileName.substr(0, p.FileName.size() - name.size());
    p.FileName = folder + (targetUnits == 1 ? "Metric_" : "English_") + name;
    p.Units = targetUnits;
    p.Saved = FlagClear;
    return true;
}

}  // namespace kesp
