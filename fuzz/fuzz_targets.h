// The fuzz targets of the file readers, shared by the libFuzzer entry points and the corpus
// replay that runs with the unit tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/oldfiles.h"
#include "core/projectfile.h"
#include "core/records.h"
#include "core/settings.h"

namespace kesp::fuzz {

// A broken property: the fuzzer stops on the abort; the corpus replay of the tests sees the throw.
[[noreturn]] inline void Broken(const char* what) {
#ifdef KESP_FUZZ_REPLAY
    throw std::logic_error(what);
#else
    (void)what;
    std::abort();
#endif
}

// Any input: the project-file reader either refuses it with FileFormatError or gives a project
// whose counts lie in their ranges and which writes, reads back and writes again to the same text.
inline void ProjectFileInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Settings settings;
    for (std::int16_t version : {std::int16_t{102}, std::int16_t{103}, std::int16_t{104}}) {
        Project p;
        FileNew(p, settings, true, true);
        ItemReader in(text, "fuzz.KSP");
        try {
            ReadProjectFile(in, version, p);
        } catch (const FileFormatError&) {
            continue;
        }
        auto& c = p.proj;
        if (c.ProjTORVA.NumberEntries < 1 || c.ProjTORVA.NumberEntries > 11) Broken("torva entries");
        if (c.ProjGAFE.NumberEntries < 1 || c.ProjGAFE.NumberEntries > 6) Broken("gafe entries");
        if (c.ProjTORVA.LoadingCondition < 0 || c.ProjTORVA.LoadingCondition > 3) Broken("lc");
        if (c.ProjGAFE.LoadingCondition < 0 || c.ProjGAFE.LoadingCondition > 3) Broken("lc");
        if (p.Units < 0 || p.Units > 1) Broken("units");
        NormalizeDescription(p.ProjectDesc);
        const std::string first = ProjectFileText(p.Units, p.ProjectTitle, p.ProjectDesc, c.ProjHeader,
                                                  c.ProjTORVA, c.ProjGAFE, c.ProjPIMO1, c.ProjPIMO2);
        Project q;
        FileNew(q, settings, true, true);
        ItemReader again(first, "again.KSP");
        try {
            ReadProjectFile(again, 104, q);
        } catch (const FileFormatError&) {
            Broken("a written file is refused");
        }
        NormalizeDescription(q.ProjectDesc);
        auto& d = q.proj;
        const std::string second = ProjectFileText(q.Units, q.ProjectTitle, q.ProjectDesc, d.ProjHeader,
                                                   d.ProjTORVA, d.ProjGAFE, d.ProjPIMO1, d.ProjPIMO2);
        if (first != second) Broken("write, read, write differs");
    }
}

// Any input: each older-file reader refuses it or gives counts within their ranges and a project
// whose project file reads back.
inline void OldFileInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Settings settings;
    for (OldFileKind kind : {OldFileKind::TORVA, OldFileKind::GAFE, OldFileKind::PIMO}) {
        Project p;
        FileNew(p, settings, true, true);
        ItemReader in(text, "fuzz.old");
        try {
            ReadOldFile(kind, in, p, settings);
        } catch (const FileFormatError&) {
            continue;
        }
        const auto& c = p.proj;
        if (c.ProjTORVA.NumberEntries < 1 || c.ProjTORVA.NumberEntries > 11) Broken("torva entries");
        if (c.ProjGAFE.NumberEntries < 1 || c.ProjGAFE.NumberEntries > 6) Broken("gafe entries");
        if (c.ProjTORVA.LoadingCondition < 0 || c.ProjTORVA.LoadingCondition > 3) Broken("lc");
        if (p.Units < 0 || p.Units > 1) Broken("units");
        NormalizeDescription(p.ProjectDesc);
        auto& w = p.proj;
        const std::string text = ProjectFileText(p.Units, p.ProjectTitle, p.ProjectDesc, w.ProjHeader,
                                                 w.ProjTORVA, w.ProjGAFE, w.ProjPIMO1, w.ProjPIMO2);
        Project q;
        FileNew(q, settings, true, true);
        ItemReader again(text, "imported.KSP");
        try {
            ReadProjectFile(again, 104, q);
        } catch (const FileFormatError&) {
            Broken("a saved import is refused");
        }
    }
}

}  // namespace kesp::fuzz
