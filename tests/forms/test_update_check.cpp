// The version file of the update server: its first item, the version rule, the signed line and
// the text the signature covers.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "forms/update_check.h"

namespace kesp {
namespace {

// Hash has 64 hex digits; the cases below refuse one digit fewer or a non-hex letter. Sig is 88
// characters long, and dropping four of them is refused.
const std::string Hash(64, 'a');
const std::string Sig = std::string(86, 'Q') + "==";

// Joins name, size, hash and signature with semicolons, the field order the signed line after the
// version's comma is read in.
std::string Line(const std::string& name, const std::string& size, const std::string& hash, const std::string& sig) {
    return name + ";" + size + ";" + hash + ";" + sig;
}

// The first item ends at the first comma or carriage return, loses its surrounding quotes and a
// trailing bare line feed. A one-character text comes back unchanged, so "\n" stays "\n".
TEST(UpdateVersionFile, FirstItemEndsAtCommaOrCarriageReturn) {
    struct Case {
        std::string text;
        std::string item;
    };
    const Case cases[] = {
        {"4604\r\n", "4604"},
        {"4604\n", "4604"},          // a bare line feed is cleaned off
        {"4604\n\r", "4604"},        // the item ends at the CR, its line feed is cleaned off
        {"4604,abc\r\n", "4604"},
        {"\"4604\",abc", "4604"},    // quoted
        {"4604", "4604"},
        {"", ""},
        {"\r\n4604", ""},            // an empty first line
        {",4604", ""},
        {"\n", "\n"},                // one character is never shortened
        {"46\n04,x", "46\n04"},      // a line feed inside does not end the item
    };
    for (const auto& c : cases) EXPECT_EQ(VersionFileFirstItem(c.text), c.item) << c.text;
}

// Both sides are read as major, minor and revision, in compact or dotted form, and compared in
// that order. In compact form "41001" reads 4.10.01 and "4604" reads 4.6.04, so 4604 is older.
// Text that reads as no version on either side, such as "", "abc", "4.6", "4..04" or an over-long
// number, gives false.
TEST(UpdateVersionFile, NewerComparesTheNumbersPartByPart) {
    struct Case {
        std::string server, current;
        bool newer;
    };
    const Case cases[] = {
        {"1111", "1110", true},          {"1110", "1110", false},       {"1109", "1110", false},
        {"2000", "1110", true},          {"11002", "1110", true},       // 1.10.02 after 1.1.10
        {"4604", "41001", false},        {"41001", "4604", true},       // 4.6.04 before 4.10.01
        {"4604", "4.10.01", false},      {"5000", "4.10.01", true},     {"4.10.02", "41001", true},
        {"10.0.00", "9.99.99", true},    {"4.6.4", "4604", false},      // the same version
        {"", "1110", false},             {"abc", "1110", false},        {"111", "1110", false},
        {"4604", "", false},             {"4.6", "4604", false},        {"4..04", "4604", false},
        {"9999999999999", "4604", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerVersionIsNewer(c.server, c.current), c.newer) << c.server << " against " << c.current;
}

// Compact form splits into a leading major digit, a middle minor and a final two-digit revision,
// so "41001" gives 4, 10, 1. Dotted form allows a two-digit major such as 12.
TEST(UpdateVersionFile, ReadsTheNumbersOfEitherForm) {
    const auto v = ParseVersion("41001");
    ASSERT_TRUE(v);
    EXPECT_EQ(std::tie(v->major, v->minor, v->revision), std::make_tuple(4u, 10u, 1u));
    const auto w = ParseVersion("12.3.04");
    ASSERT_TRUE(w);
    EXPECT_EQ(std::tie(w->major, w->minor, w->revision), std::make_tuple(12u, 3u, 4u));
    // A dotted version in the first item is accepted, with the file name carrying the same dotted
    // version.
    const VersionFileInfo info = ParseVersionFile("4.10.01," + Line("kesp4.10.01.deb", "1", Hash, Sig) + "\r\n");
    EXPECT_EQ(info.problem, VersionFileProblem::None);
}

// The version is the first item, and the rest of the first line is the signed line. Text after the
// first CRLF is ignored, the size is read as an unsigned number and the hash is lowered to lower
// case.
TEST(UpdateVersionFile, ReadsTheSignedLine) {
    const VersionFileInfo info =
        ParseVersionFile("4604," + Line("kesp4604.deb", "123456", std::string(64, 'B'), Sig) + "\r\nignored\r\n");
    ASSERT_EQ(info.problem, VersionFileProblem::None);
    ASSERT_TRUE(info.setup);
    EXPECT_EQ(info.version, "4604");
    EXPECT_EQ(info.setup->version, "4604");
    EXPECT_EQ(info.setup->fileName, "kesp4604.deb");
    EXPECT_EQ(info.setup->size, 123456u);
    EXPECT_EQ(info.setup->sha256, std::string(64, 'b'));  // hex digits in lower case
    EXPECT_EQ(info.setup->signature, Sig);
}

// Every refusal leaves setup empty. Bad signed lines include a name with a path part, a name
// naming another version or ending at its dot, and a size of 0, negative or 99999999999. A hash or
// signature of the wrong shape, or a fifth field, is also refused.
TEST(UpdateVersionFile, RefusesWhatIsNotAVersionOrNotASignedLine) {
    struct Case {
        std::string text;
        VersionFileProblem problem;
    };
    const Case cases[] = {
        {"", VersionFileProblem::EmptyItem},
        {"\r\n", VersionFileProblem::EmptyItem},
        {"<!DOCTYPE html>\r\n<html><body>Not found</body></html>", VersionFileProblem::NotAVersion},
        {"4604 \r\n", VersionFileProblem::NotAVersion},
        {"4604\r\n", VersionFileProblem::NoSignedLine},
        {"4604,\r\n", VersionFileProblem::NoSignedLine},
        {"4604,garbage\r\n", VersionFileProblem::BadSignedLine},
        {"4604," + Line("../kesp4604.deb", "1", Hash, Sig), VersionFileProblem::BadSignedLine},
        {"4604," + Line("kesp4604.deb/x", "1", Hash, Sig), VersionFileProblem::BadSignedLine},
        {"4604," + Line("kesp4603.deb", "1", Hash, Sig), VersionFileProblem::BadSignedLine},  // another version
        {"4604," + Line("kesp4604.", "1", Hash, Sig), VersionFileProblem::BadSignedLine},
        {"4604," + Line("kesp4604.deb", "0", Hash, Sig), VersionFileProblem::BadSignedLine},
        {"4604," + Line("kesp4604.deb", "-1", Hash, Sig), VersionFileProblem::BadSignedLine},
        {"4604," + Line("kesp4604.deb", "99999999999", Hash, Sig), VersionFileProblem::BadSignedLine},
        {"4604," + Line("kesp4604.deb", "1", Hash.substr(1), Sig), VersionFileProblem::BadSignedLine},
        {"4604," + Line("kesp4604.deb", "1", std::string(64, 'g'), Sig), VersionFileProblem::BadSignedLine},
        {"4604," + Line("kesp4604.deb", "1", Hash, Sig.substr(4)), VersionFileProblem::BadSignedLine},
        {"4604," + Line("kesp4604.deb", "1", Hash, Sig) + ";extra", VersionFileProblem::BadSignedLine},
    };
    for (const auto& c : cases) {
        const VersionFileInfo info = ParseVersionFile(c.text);
        EXPECT_EQ(info.problem, c.problem) << c.text;
        EXPECT_FALSE(info.setup) << c.text;
    }
}

// The signed text is a fixed header line followed by version, file name, decimal size and hash,
// each ending with "\n", the last one included.
TEST(UpdateVersionFile, SignatureCoversVersionNameSizeAndHash) {
    SetupFileInfo s;
    s.version = "4604";
    s.fileName = "kesp4604.deb";
    s.size = 42;
    s.sha256 = Hash;
    EXPECT_EQ(SignedMessage(s), "KESP update\n4604\nkesp4604.deb\n42\n" + Hash + "\n");
}

// DaysSince counts calendar days, so a year spanning a leap day gives 366 and an earlier end date
// gives a negative count. The info text joins its two lines with CRLF.
TEST(UpdateWindowTexts, AgeCountsCalendarDaysFromTheRelease) {
    EXPECT_EQ(DaysSince(2023, 8, 1, 2023, 8, 1), 0);
    EXPECT_EQ(DaysSince(2023, 8, 1, 2023, 8, 31), 30);
    EXPECT_EQ(DaysSince(2023, 8, 1, 2024, 8, 1), 366);
    EXPECT_EQ(DaysSince(2023, 8, 1, 2023, 7, 31), -1);
    EXPECT_EQ(UpdateAgeText(30).substr(0, 41), "This version was released 30 days ago. Al");
    EXPECT_EQ(UpdateInfoText("4.6.03", "01-Aug-2023"),
              "Current Program Version: 4.6.03\r\nCurrent Revision Date: 01-Aug-2023");
}

}  // namespace
}  // namespace kesp
