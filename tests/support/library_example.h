// A room-and-pillar project of the example library, read as File > Open reads it, with its
// working copy taken from the project copy as the dialog's load does: what the tests that run
// an example through the program's multiple-seam road start from.
#pragma once

#include <string>

#include "core/messages.h"
#include "core/projectfile.h"
#include "core/records.h"

namespace kesp::test {

// Reads the example `family`/`name` (".ksp" added) into `p`; false when it is not a project file
// of a version the program reads (the message then went through `messages`).
inline bool OpenLibraryExample(Project& p, Messages& messages, const std::string& family, const std::string& name) {
    p.FileName = std::string(KESP_SOURCE_DIR) + "/examples/library/" + family + "/" + name + ".ksp";
    if (!CheckProjectVersion(p, messages)) return false;
    ItemReader in = ItemReader::FromFile(p.FileName);
    ReadProjectFile(in, p.FileVersion, p);
    p.work.WorkHeader = p.proj.ProjHeader;
    p.work.WorkTORVA = p.proj.ProjTORVA;
    p.work.WorkPIMO1 = p.proj.ProjPIMO1;
    return true;
}

}  // namespace kesp::test
