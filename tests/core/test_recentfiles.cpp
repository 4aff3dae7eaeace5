/*
 * Tests the recent-files list kept in the settings' FileMenu entries. A bench seeds the numbered
 * entries, rebuilds the menu, then adds a path and checks four things: the entry order, the menu
 * captions, which items are visible, and how often the list asked for the settings to be written.
 */
#include <gtest/gtest.h>

#include "core/recentfiles.h"
#include "core/settings.h"

using namespace kesp;

namespace {

// The list holds a reference to `s` and a callback on `this`, so `s` and `writes` must be declared
// above `list`: members are built in declaration order.
struct RecentBench {
    Settings s;
    int writes = 0;
    // Each call of this callback counts one request to write the settings; the cases expect 0 when
    // the added file was already listed and 1 when it is new.
    RecentFileList list{s, [this] { ++writes; }};

    // Entries as "/d/<name>.KSP", first entry first.
    void Seed(const std::vector<std::string>& names) {
        // The count follows the number of names seeded; entries are numbered from 1, so slot 0 is
        // never filled here.
        s.recent.MaxLastFiles = static_cast<std::int16_t>(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto& e = s.recent.Entries[i + 1];
            // An empty name leaves both the short and the long name empty, which is how the tests
            // build entries that must stay hidden.
            e.LastFile = names[i].empty() ? "" : names[i] + ".KSP";
            e.LastFileLong = names[i].empty() ? "" : "/d/" + names[i] + ".KSP";
            e.LastFileMode = 1;
        }
        // The menu is rebuilt after seeding so that the list reflects the entries just written
        // into the settings.
        list.BuildRecentFilesMenu();
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (int i = 1; i <= s.recent.MaxLastFiles; ++i) {
            auto name = s.recent.Entries[i].LastFile;
            // Cuts at the first dot, so the short name "A.KSP" gives "A"; an empty entry gives "".
            out.push_back(name.substr(0, name.find('.')));
        }
        return out;
    }
};

TEST(RecentFiles, Sequences) {
    const struct {
        std::vector<std::string> start;
        std::string add;
        std::vector<std::string> after;
        int writes;
    } cases[] = {
        {{"A", "B", "C"}, "C", {"C", "B", "A"}, 0},  // exchange with the first
        {{"A", "B", "C"}, "D", {"D", "A", "B", "C"}, 1},
        {{"D", "A", "B", "C"}, "E", {"E", "D", "A", "B"}, 1},  // the oldest drops out
        {{"A", "B"}, "A", {"A", "B"}, 0},
        {{}, "A", {"A"}, 1},
    };
    // Each case starts from a fresh bench, so write counts and entries never carry over between
    // cases.
    for (const auto& c : cases) {
        RecentBench b;
        b.Seed(c.start);
        b.list.AddToRecentFiles("/d/" + c.add + ".KSP", 1);
        EXPECT_EQ(b.Order(), c.after) << c.add;
        EXPECT_EQ(b.writes, c.writes) << c.add;
        // With ShortRecentFiles left at its default, the first caption is the full path, not the
        // short name.
        EXPECT_EQ(b.list.Caption(1), "/d/" + c.add + ".KSP");
        EXPECT_EQ(b.s.recent.Entries[1].LastFileLong, "/d/" + c.add + ".KSP");
        EXPECT_TRUE(b.list.SeparatorVisible());
    }
}

TEST(RecentFiles, ShortNamesMatchAProjectOfTheSameNameElsewhere) {
    RecentBench b;
    b.s.app.ShortRecentFiles = 1;
    b.Seed({"A", "B", "C"});
    EXPECT_EQ(b.list.Caption(3), "C.KSP");
    b.list.AddToRecentFiles("/other/C.KSP", 1);
    EXPECT_EQ(b.Order(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(b.s.recent.Entries[1].LastFileLong, "/other/C.KSP");
    EXPECT_EQ(b.list.GetRecentFile(1), "/other/C.KSP");
    EXPECT_EQ(b.list.Caption(1), "C.KSP");
}

TEST(RecentFiles, KeepFileNamesOffShowsAndChangesNothing) {
    RecentBench b;
    b.s.app.KeepFileNames = 0;
    b.Seed({"A", "B"});
    EXPECT_EQ(b.list.RecentFilesShown(), 0);
    EXPECT_FALSE(b.list.SeparatorVisible());
    EXPECT_FALSE(b.list.ItemVisible(1));
    b.list.AddToRecentFiles("/d/Z.KSP", 1);
    EXPECT_EQ(b.Order(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(b.writes, 0);
}

TEST(RecentFiles, EmptyEntriesAreNotShown) {
    RecentBench b;
    b.Seed({"", ""});
    EXPECT_EQ(b.list.RecentFilesShown(), 0);
    EXPECT_FALSE(b.list.SeparatorVisible());
    b.Seed({"A", "", "C"});
    EXPECT_EQ(b.list.RecentFilesShown(), 255);
    EXPECT_TRUE(b.list.ItemVisible(1));
    EXPECT_FALSE(b.list.ItemVisible(2));
    EXPECT_TRUE(b.list.ItemVisible(3));
    EXPECT_EQ(b.list.GetRecentFile(3), "/d/C.KSP");
    EXPECT_EQ(b.list.GetRecentFile(5), "");
}

TEST(RecentFiles, ListCountOutsideItsRangeIsTakenAsEmpty) {
    RecentBench b;
    b.s.recent.MaxLastFiles = 9;
    b.list.BuildRecentFilesMenu();
    EXPECT_EQ(b.s.recent.MaxLastFiles, 0);
    b.list.AddToRecentFiles("/d/A.KSP", 1);
    EXPECT_EQ(b.Order(), (std::vector<std::string>{"A"}));
}

}  // namespace
