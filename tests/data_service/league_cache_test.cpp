/*
 * Tests the league cache: a league's 462 match slots are written as one text of records joined by
 * '|' with fields joined by ';', stored scrambled with CryptText under a settings key, and read
 * back by LoadLeagueCache. Each test gets a settings file in a temporary directory, plus recording
 * status and message sinks, so it can check what was logged and shown. Valid texts come from
 * FillOddly, which makes every slot differ; damaged texts are made by splitting such a text,
 * changing records and joining it again. Loading gives false silently when no value is stored, and
 * false with one information message when the text cannot be read.
 */
#include "core/season_data.h"
#include "core/team_corrections.h"
#include "data_service/league_cache.h"
#include "data_service/recording_feedback.h"
#include "settings/settings_keys.h"
#include "settings/text_scrambling.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rav {
namespace {

using test::RecordingMessages;
using test::RecordingStatus;
using test::ShownMessage;

// Compared verbatim with the text of the message shown for a damaged value.
constexpr std::string_view DamagedText =
    "Gespeicherte Daten sind fehlerhaft. Daten werden erneut aus dem Internet geladen.";

// Splits at every separator and keeps empty parts, so n separators give n+1 parts: "a||b" gives
// "a", "" and "b", and "" gives one empty part. This keeps Join(Split(t)) equal to t.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
         start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    // The rest after the last separator is always added as the final part, even when it is empty.
    parts.push_back(text.substr(start));
    return parts;
}

// Puts the separator only between parts, so one part gives that part unchanged and no parts give
// "".
std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : std::string(1, separator)) + parts[i];
    }
    return text;
}

// Every one of the 462 slots different, also those beyond the league's size: names with bytes
// of the upper half, goals from -1 to 32767, empty and filled kick-offs.
void FillOddly(SeasonData& season, int league) {
    for (int matchday = 1; matchday <= MaxMatchdays; ++matchday) {
        for (int slot = 0; slot < MaxMatchSlots; ++slot) {
            // Numbers the slots in the order the records are written: with 11 slots a matchday,
            // matchday 2 slot 0 gets n = 11, which matches records[11] below.
            const int n = (matchday - 1) * MaxMatchSlots + slot;
            Match& match = season.MatchAt(league, matchday, slot);
            match.HomeTeam = "Heim\xe4\xfc\x80\xff " + std::to_string(n);
            // n % 7 == 0 leaves the away name empty, starting with slot 0.
            match.AwayTeam = n % 7 == 0 ? "" : "Gast\xdf" + std::to_string(n);
            // Every fifth slot gets NoGoals; the others get n, which stays at most 461.
            match.HomeGoals = static_cast<std::int16_t>(n % 5 == 0 ? NoGoals : n);
            // n % 3 - 1 cycles through -1, 0 and 1; the last slot, n = 461, gets the int16 maximum
            // instead of 1.
            match.AwayGoals = static_cast<std::int16_t>(n == 461 ? 32767 : n % 3 - 1);
            match.Played = n % 2 == 0;
            // n % 11 == 10 empties the last kick-off of each matchday; minutes 10 to 59 always
            // have two digits.
            match.KickOff = n % 11 == 10 ? "" : "19.09.20 15:" + std::to_string(10 + n % 50);
        }
    }
}

class LeagueCacheTest : public ::testing::Test {
protected:
    bool Load(SeasonData& season, int league) {
        return LoadLeagueCache(store_, season, status_, messages_, league);
    }
    // Scrambles with the same CryptText that SaveLeagueCache uses, so a test can plant any plain
    // text as if the program had stored it.
    void StorePlain(int league, const std::string& plain) {
        store_.SaveSettingValue(SectionData, LeagueCacheKey(league), CryptText(plain));
    }
    // A valid cache text of league 0 whose slots all differ.
    static std::string ValidText() {
        auto season = std::make_unique<SeasonData>();
        FillOddly(*season, 0);
        return LeagueCacheText(*season, 0);
    }

    QTemporaryDir dir_;
    // Members are built in declaration order, so dir_ exists before the file path is taken from
    // it; the file goes away with the directory.
    SettingsStore store_{dir_.filePath(QStringLiteral("store.ini"))};
    RecordingStatus status_;
    RecordingMessages messages_;
};

TEST_F(LeagueCacheTest, WritesAwayBeforeHomeInMatchdayMajorOrder) {
    auto season = std::make_unique<SeasonData>();
    season->MatchAt(0, 1, 0) = Match{"Heim", "Gast", 2, -1, true, "24.10.20 14:00"};
    season->MatchAt(0, 1, 1) = Match{"A", "B", 0, 0, false, ""};
    season->MatchAt(0, 2, 0) = Match{"C", "D", 1, 3, true, "31.10.20 15:30"};
    const std::vector<std::string> records = Split(LeagueCacheText(*season, 0), '|');

    ASSERT_EQ(records.size(), 462u);
    EXPECT_EQ(records[0], "Wahr;24.10.20 14:00;-1;2;Gast;Heim");
    EXPECT_EQ(records[1], "Falsch;;0;0;B;A");
    EXPECT_EQ(records[11], "Wahr;31.10.20 15:30;3;1;D;C");
    // An untouched slot is written with goals 0 and empty names and kick-off.
    EXPECT_EQ(records[461], "Falsch;;0;0;;");
}

TEST_F(LeagueCacheTest, RoundTripsAllSlotsAndStoresThemScrambled) {
    auto saved = std::make_unique<SeasonData>();
    FillOddly(*saved, 4);
    SaveLeagueCache(store_, *saved, 4);

    const std::string raw = store_.GetSettingValue(SectionData, "204", "");
    // The stored text differs from the plain text, yet CryptText applied to it gives the plain
    // text back, so CryptText undoes itself.
    EXPECT_NE(raw, LeagueCacheText(*saved, 4));
    EXPECT_EQ(CryptText(raw), LeagueCacheText(*saved, 4));

    auto loaded = std::make_unique<SeasonData>();
    // This slot belongs to league 3 and must survive loading league 4, because the load touches
    // only its own league.
    loaded->MatchAt(3, 1, 0).HomeTeam = "another league";
    EXPECT_TRUE(Load(*loaded, 4));
    EXPECT_EQ(loaded->League(4).Matchdays, saved->League(4).Matchdays);
    EXPECT_EQ(loaded->MatchAt(3, 1, 0).HomeTeam, "another league");
    EXPECT_TRUE(messages_.Shown.empty());
    EXPECT_EQ(status_.Log.front(), "text Daten laden...");
}

TEST_F(LeagueCacheTest, MissingValueGivesFalseWithoutMessage) {
    auto season = std::make_unique<SeasonData>();
    EXPECT_FALSE(Load(*season, 0));
    EXPECT_TRUE(messages_.Shown.empty());
    // A missing value logs only the loading text; no events are run and no slot changes.
    EXPECT_EQ(status_.Log, std::vector<std::string>{"text Daten laden..."});
    EXPECT_EQ(season->MatchAt(0, 1, 0), Match{});
}

TEST_F(LeagueCacheTest, OnlyTheExactTextWahrReadsAsPlayed) {
    std::vector<std::string> records = Split(ValidText(), '|');
    // The first field of records 0 to 2, which are matchday 1 slots 0 to 2, is replaced; only the
    // exact, case-matching "Wahr" sets Played.
    records[0].replace(0, records[0].find(';'), "wahr");
    records[1].replace(0, records[1].find(';'), "Wahr");
    records[2].replace(0, records[2].find(';'), "1");
    StorePlain(0, Join(records, '|'));

    auto season = std::make_unique<SeasonData>();
    ASSERT_TRUE(Load(*season, 0));
    EXPECT_FALSE(season->MatchAt(0, 1, 0).Played);
    EXPECT_TRUE(season->MatchAt(0, 1, 1).Played);
    EXPECT_FALSE(season->MatchAt(0, 1, 2).Played);
}

TEST_F(LeagueCacheTest, RecordsAfterTheLastSlotAreIgnored) {
    // Two extra records, one of them without any ';', still load without a message.
    StorePlain(0, ValidText() + "|Wahr;;1;1;x;y|anything");
    auto season = std::make_unique<SeasonData>();
    EXPECT_TRUE(Load(*season, 0));
    EXPECT_TRUE(messages_.Shown.empty());
}

TEST_F(LeagueCacheTest, CorrectionsFollowTheMatchRecordsAndComeBack) {
    auto season = std::make_unique<SeasonData>();
    FillOddly(*season, 0);
    const std::string matchesOnly = LeagueCacheText(*season, 0);
    // The link holds a '|', the record separator, and it still has to come back unchanged after
    // the load.
    ApplyCorrections(season->League(0), {{9, 0, 0, 0, 1, 0, 3, 24, "https://example.org/a|b"}});
    const std::string withCorrections = LeagueCacheText(*season, 0);
    // A reader that knows only the 462 match records reads exactly what it read before.
    ASSERT_TRUE(withCorrections.starts_with(matchesOnly + "|K;9;"));
    StorePlain(0, withCorrections);
    auto loaded = std::make_unique<SeasonData>();
    // Set before loading, so the comparison shows that the load replaces the league's corrections
    // and does not merge them.
    loaded->TeamAt(0, 2).PointDeduction = 6;
    ASSERT_TRUE(Load(*loaded, 0));
    EXPECT_EQ(loaded->League(0).Matchdays, season->League(0).Matchdays);
    EXPECT_EQ(CorrectionsOf(loaded->League(0)), CorrectionsOf(season->League(0)));
}

// A value saved by the program before the league's corrections were carried.
TEST_F(LeagueCacheTest, AValueSavedBeforeCorrectionsLoadsWithNone) {
    // Its records must equal FillOddly for league 0, so FillOddly cannot change without this file.
    QFile fixture(
        QStringLiteral(RAV_DATA_FORMAT_TEST_DATA "/league0_cache_before_corrections.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray plain = fixture.readAll();
    StorePlain(0, plain.toStdString());
    auto season = std::make_unique<SeasonData>();
    // Set before loading; a text without corrections must leave the league with no corrections at
    // all.
    season->TeamAt(0, 3).PointDeduction = 3;
    ASSERT_TRUE(Load(*season, 0));
    EXPECT_TRUE(CorrectionsOf(season->League(0)).empty());
    auto expected = std::make_unique<SeasonData>();
    FillOddly(*expected, 0);
    EXPECT_EQ(season->League(0).Matchdays, expected->League(0).Matchdays);
}

TEST_F(LeagueCacheTest, DamagedValueShowsTheMessageAndGivesFalse) {
    struct Case {
        const char* Name;
        std::size_t Record; // the first record that cannot be read
        std::string (*Damage)(std::vector<std::string>& records);
    };
    const Case cases[] = {
        {"461 records", 461,
         [](std::vector<std::string>& r) {
             // Drops record 461, so the last slot is the first one that cannot be read.
             r.pop_back();
             return Join(r, '|');
         }},
        {"five fields", 100,
         [](std::vector<std::string>& r) {
             // Record 100 is matchday 10, slot 1 (100 / 11 = 9 full matchdays, remainder 1).
             r[100] = "Wahr;19.09.20 15:30;1;1;Gast";
             return Join(r, '|');
         }},
        {"seven fields", 100,
         [](std::vector<std::string>& r) {
             r[100] = "Wahr;19.09.20 15:30;1;1;Ga;st;Heim";
             return Join(r, '|');
         }},
        {"goals not a number", 100,
         [](std::vector<std::string>& r) {
             r[100] = "Wahr;19.09.20 15:30;x;1;Gast;Heim";
             return Join(r, '|');
         }},
        {"goals 40000", 100,
         [](std::vector<std::string>& r) {
             // 40000 does not fit the int16 goals, whose maximum FillOddly stores as 32767.
             r[100] = "Wahr;19.09.20 15:30;1;40000;Gast;Heim";
             return Join(r, '|');
         }},
        {"goals -2", 100,
         [](std::vector<std::string>& r) {
             // -1 is a valid stored value (FillOddly writes it), so -2 is the first one below the
             // range.
             r[100] = "Wahr;19.09.20 15:30;-2;1;Gast;Heim";
             return Join(r, '|');
         }},
        {"no separators", 0, [](std::vector<std::string>&) { return std::string("kaputt"); }},
    };
    const std::string valid = ValidText();
    auto reference = std::make_unique<SeasonData>();
    FillOddly(*reference, 0);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> records = Split(valid, '|');
        StorePlain(0, c.Damage(records));
        // The fixture is shared by all cases, so the logs are cleared to check each case alone.
        status_.Log.clear();
        messages_.Shown.clear();

        auto season = std::make_unique<SeasonData>();
        EXPECT_FALSE(Load(*season, 0));
        const std::vector<ShownMessage> expected = {
            {MessageIcon::Information, std::string(DamagedText), "Fehlerhafte Daten"}};
        EXPECT_EQ(messages_.Shown, expected);
        // Unlike a missing value, a damaged one also logs "events" after the loading text.
        EXPECT_EQ(status_.Log, (std::vector<std::string>{"text Daten laden...", "events"}));
        // What was read before the damage stays read.
        if (c.Record > 0) {
            // The record just before the damage: for Record 100 it is 99, which is
            // Matchdays[9][0], matchday 10 slot 0, since Matchdays counts from 0.
            const std::size_t last = c.Record - 1;
            EXPECT_EQ(season->League(0).Matchdays[last / 11][last % 11],
                      reference->League(0).Matchdays[last / 11][last % 11]);
        }
    }
}

} // namespace
} // namespace rav
