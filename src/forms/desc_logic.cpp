/*
 * Moves the project description dialog's values between a Project and a DescForm and keeps the
 * dialog's rules. LoadDescForm fills the form, and clicks on the project type go through
 * ApplyMiningChoice, which clears retreat mining for longwall gate. On acceptance,
 * UnitSwitchNeedsQuestion decides whether to ask before a unit change. StoreDescForm then
 * re-initialises the project for a new unit system and writes the entries back, with the
 * description cut to MaxDescriptionLength characters.
 */
#include "forms/desc_logic.h"

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"

namespace kesp {

DescForm LoadDescForm(const Project& p) {
    DescForm f;
    f.title = p.ProjectTitle;
    f.description = p.ProjectDesc;
    f.mining = p.proj.ProjHeader.Mining == 1 ? 1 : 0;
    f.pillarRec = p.proj.ProjHeader.PillarRec;
    f.multiSeam = p.proj.ProjHeader.MultiSeam;
    f.setDefault = p.proj.ProjHeader.SetDefault;
    f.units = p.Units == 1 ? 1 : 0;
    // Once the units are locked, only the current system's button stays enabled, so the other
    // system cannot be picked.
    const bool locked = p.UnitsLocked != 0;
    f.unitsEnabled[0] = !locked;
    f.unitsEnabled[1] = !locked;
    f.unitsEnabled[f.units] = true;
    return f;
}

void ApplyMiningChoice(DescForm& f, std::int16_t mining) {
    f.mining = mining;
    if (mining == 1) f.pillarRec = 0;
}

bool PillarRecEnabled(const DescForm& f) { return f.mining != 1; }

std::string MultipleSeamCaption(std::int16_t mining) {
    return mining == 1 ? "Multiple Seam (Development)" : "Multiple Seam";
}

const char* const UnitSwitchQuestion =
    "Changing the unit system resets every input of the project to its default value. Continue?";

bool UnitSwitchNeedsQuestion(const Project& p, const Settings& s, const DescForm& f) {
    if (f.units == p.Units) return false;
    // A project not flagged empty always asks; a flagged-empty one asks only when its records
    // differ from fresh defaults.
    if (p.FileEmpty == 0) return true;
    // The defaults are built for the project's current units; the fields copied in below are taken
    // from the project itself, so they never count as a difference.
    GAFE_Input gafe = NewGAFEInput(p.Units, s);
    gafe.RoofTULK = p.proj.ProjGAFE.RoofTULK;
    gafe.SuggestedSF = p.proj.ProjGAFE.SuggestedSF;
    PIMO_Input pimo1 = NewPIMOInput(s), pimo2 = NewPIMOInput(s);
    pimo1.Method = p.proj.ProjPIMO1.Method;
    pimo2.Method = p.proj.ProjPIMO2.Method;
    return !(p.proj.ProjTORVA == NewTORVAInput(p.Units, s) && p.proj.ProjGAFE == gafe && p.proj.ProjPIMO1 == pimo1 &&
             p.proj.ProjPIMO2 == pimo2);
}

std::string LimitDescription(const std::string& text) {
    // Characters, not bytes: a UTF-8 sequence counts once and is never split; CR LF stays whole.
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        std::size_t count = 1;
        if (text[i] == '\r' && next < text.size() && text[next] == '\n') {
            ++next;
            count = 2;
        }
        // The cut falls before a unit that would pass the limit; with 999 characters counted, a
        // following CR LF (count 2) makes 1001, so the text ends before the CR.
        if (chars + count > MaxDescriptionLength) return text.substr(0, i);
        chars += count;
        i = next;
    }
    return text;
}

void StoreDescForm(Project& p, Settings& s, const DescForm& f, HistoryLog& history,
                   const std::function<void(int)>& writeSettings) {
    // FileNew resets the project before the entries are stored; stored the other way round, the
    // reset would wipe the new title and choices.
    if (f.units != p.Units) {
        p.Units = f.units;
        FileNew(p, s, true, false, &history);
    }
    p.ProjectTitle = f.title;
    p.ProjectDesc = LimitDescription(f.description);
    auto& h = p.proj.ProjHeader;
    h.Mining = f.mining;
    h.PillarRec = f.pillarRec;
    h.MultiSeam = f.multiSeam;
    h.SetDefault = f.setDefault;
    if (f.setDefault == 1) {
        s.options.ProjectMining = h.Mining;
        s.options.ProjectPillarRec = h.PillarRec;
        s.options.ProjectMultiSeam = h.MultiSeam;
        // Only a ticked default writes settings section 6, and only when a writer was passed.
        if (writeSettings) writeSettings(6);
    }
    history.LogHistory("Project Description Modified");
    p.Saved = FlagClear;
    p.FileEmpty = FlagClear;
    // After any accepted dialog the project is unsaved and not empty, and its units become locked.
    p.UnitsLocked = FlagSet;
}

}  // namespace kesp
