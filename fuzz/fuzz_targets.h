// The fuzz targets of the file readers, shared by the libFuzzer entry points and the corpus
// replay that runs with the unit tests.
#pragma once

#include <algorithm>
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

// The counts, loading conditions and unit system of a project that was read lie in their ranges.
inline void CheckRanges(const Project& p) {
    const auto& c = p.proj;
    const auto outside = [](int v, int lo, int hi) { return v < lo || v > hi; };
    if (outside(c.ProjTORVA.NumberEntries, 1, MaxTORVAEntries)) Broken("torva entries");
    if (outside(c.ProjGAFE.NumberEntries, 1, MaxGAFEEntries)) Broken("gafe entries");
    if (outside(c.ProjTORVA.LoadingCondition, 0, 3)) Broken("lc");
    if (outside(c.ProjGAFE.LoadingCondition, 0, 3)) Broken("lc");
    if (outside(p.Units, 0, 1)) Broken("units");
}

// The project file text of the project copies of `p`, its description normalised first.
inline std::string SavedText(Project& p) {
    NormalizeDescription(p.ProjectDesc);
    auto& c = p.proj;
    return ProjectFileText(p.Units, p.ProjectTitle, p.ProjectDesc, c.ProjHeader, c.ProjTORVA, c.ProjGAFE, c.ProjPIMO1,
                           c.ProjPIMO2);
}

// Reads `text` as a current project file into a new project; a refusal is the broken property
// `what`.
inline Project ReadBack(std::string_view text, const std::string& fileName, const Settings& settings,
                        const char* what) {
    Project q;
    FileNew(q, settings, true, true);
    ItemReader again(text, fileName);
    try {
        ReadProjectFile(again, 104, q);
    } catch (const FileFormatError&) {
        Broken(what);
    }
    return q;
}

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
inline bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned lo = 0x80, hi = 0xBF;
        if (b < 0x80) n = 0;
        else if (b >= 0xC2 && b <= 0xDF) n = 1;
        else if (b >= 0xE0 && b <= 0xEF) {
            n = 2;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else return false;
        if (i + n >= s.size() && n > 0) return false;  // the sequence is cut off
        for (std::size_t k = 1; k <= n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return false;
        }
        i += n + 1;
    }
    return true;
}

// The third line of a text whose lines end at CR LF, LF or a lone CR; empty when it has none.
inline std::string ThirdLine(std::string_view text) {
    std::size_t start = 0;
    for (int line = 1; line < 3; ++line) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) return {};
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    return std::string(text.substr(start, end - start));
}

// Any input: the project-file reader either refuses it with FileFormatError or gives a project
// whose counts lie in their ranges and which writes, reads back and writes again to the same text
// (well-formed UTF-8 when the input was).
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
        CheckRanges(p);
        // The title is always the file's whole third line.
        if (p.ProjectTitle != ThirdLine(text)) Broken("the title is not the third line");
        const std::string first = SavedText(p);
        // Wrapping never splits a character: well-formed text stays well-formed.
        if (IsUtf8(text) && !IsUtf8(first)) Broken("a saved file is no longer UTF-8");
        Project q = ReadBack(first, "again.KSP", settings, "a written file is refused");
        const std::string second = SavedText(q);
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
        CheckRanges(p);
        ReadBack(SavedText(p), "imported.KSP", settings, "a saved import is refused");
    }
}

}  // namespace kesp::fuzz
