// Replays the fuzz corpus of the file readers: every input is refused cleanly or read into a
// project that keeps its ranges and writes back stably.
#include <gtest/gtest.h>

#define KESP_FUZZ_REPLAY
#include "../../fuzz/fuzz_targets.h"
#include "support/corpus_replay.h"

namespace {

using kesp::test::ReplayCorpus;

TEST(FuzzCorpus, ProjectFileReader) { ReplayCorpus("projectfile", kesp::fuzz::ProjectFileInput); }

TEST(FuzzCorpus, OldFileReaders) { ReplayCorpus("oldfiles", kesp::fuzz::OldFileInput); }

}  // namespace
