// Applications with Japanese names found from what a user types: romaji of
// katakana and kanji names, hiragana for katakana, half-width kana,
// full-width Latin letters and the untranslated name, over the desktop
// entries of data/applications read by GIO, with readings from MeCab. The
// expected entry must be among the first three rows for at least 90 % of
// the pairs; the figure is printed.
#include <gtest/gtest.h>

#include <QStringList>
#include <cstdio>

#include "engine/find/FindIndex.h"
#include "engine/find/FindIndexKeeper.h"
#include "platform/SystemFolders.h"
#include "platform/linux/LinuxDesktopEntries.h"
#include "platform/linux/LinuxProgramFiles.h"
#include "platform/linux/MecabReadings.h"

namespace tovix {
namespace {

struct Pair {
    const char* typed;
    const char* expected;  // the row's name
};

// clang-format off
const Pair kPairs[] = {
    // Romaji of katakana names.
    {"tekisuto", "テキストエディター"}, {"tekisutoedhita", "テキストエディター"},
    {"fairu", "ファイル"}, {"shisutemu", "システムモニター"}, {"sisutemu", "システムモニター"},
    {"monita-", "システムモニター"}, {"disuku", "ディスク使用量アナライザー"},
    {"dhisuku", "ディスク使用量アナライザー"}, {"sukuri-n", "スクリーンショット"},
    {"sukurinshotto", "スクリーンショット"}, {"karenda", "カレンダー"},
    {"sofutowea", "ソフトウェア"}, {"bideo", "ビデオ"}, {"fonto", "フォント"},
    {"pasuwa-do", "パスワードと鍵"}, {"pasuwaado", "パスワードと鍵"},
    {"saundo", "サウンドレコーダー"}, {"rekoda", "サウンドレコーダー"}, {"bokkusu", "ボックス"},
    {"wa-puro", "LibreOffice Writer"}, {"webuburauza", "Firefox ESR"}, {"burauza", "Firefox ESR"},
    {"bekuta", "Inkscape"}, {"mane-ja", "書庫マネージャー"},
    // Romaji of kanji names (their readings).
    {"tanmatsu", "端末"}, {"tanmatu", "端末"}, {"dentaku", "電卓"}, {"gazou", "画像ビューアー"},
    {"gazoubyu-a-", "画像ビューアー"}, {"bunsho", "文書ビューアー"}, {"settei", "設定"},
    {"tokei", "時計"}, {"tenki", "天気"}, {"chizu", "地図"}, {"tizu", "地図"},
    {"renrakusaki", "連絡先"}, {"hyoukeisan", "LibreOffice Calc"}, {"ongaku", "Rhythmbox"},
    {"shoko", "書庫マネージャー"}, {"syoko", "書庫マネージャー"}, {"fusen", "付箋"},
    {"jisho", "辞書"}, {"zisyo", "辞書"}, {"moji", "文字"}, {"memochou", "メモ帳"},
    {"gazouhenshuu", "GNU 画像編集プログラム"}, {"rokuon", "サウンドレコーダー"},
    {"shiyouryou", "ディスク使用量アナライザー"},
    // Hiragana for katakana, and kana for kanji.
    {"てきすと", "テキストエディター"}, {"ふぁいる", "ファイル"}, {"しすてむ", "システムモニター"},
    {"かれんだー", "カレンダー"}, {"ふぉんと", "フォント"}, {"たんまつ", "端末"},
    {"でんたく", "電卓"}, {"せってい", "設定"}, {"ひょうけいさん", "LibreOffice Calc"},
    // Half-width kana.
    {"ﾌｧｲﾙ", "ファイル"}, {"ｼｽﾃﾑ", "システムモニター"}, {"ｶﾚﾝﾀﾞｰ", "カレンダー"},
    {"ﾃｷｽﾄ", "テキストエディター"},
    // Full-width Latin.
    {"ＦＩＲＥＦＯＸ", "Firefox ESR"}, {"ＸＴＥＲＭ", "XTerm"}, {"ｍｏｚｃ", "Mozc 設定"},
    {"ｇｉｍｐ", "GNU 画像編集プログラム"},
    // The untranslated names.
    {"terminal", "端末"}, {"files", "ファイル"}, {"calculator", "電卓"}, {"clocks", "時計"},
    {"weather", "天気"}, {"screenshot", "スクリーンショット"}, {"archive", "書庫マネージャー"},
    {"writer", "LibreOffice Writer"}, {"firefox", "Firefox ESR"}, {"xterm", "XTerm"},
    {"mozc", "Mozc 設定"}, {"contacts", "連絡先"},
    // A mixture and the kanji themselves.
    {"てきsuto", "テキストエディター"}, {"端末", "端末"}, {"画像", "画像ビューアー"},
};
// clang-format on

class NoPathFolders final : public SystemFolders {
  public:
    QString programFolder() const override { return QString(); }
    QStringList pathFolders() const override { return {}; }
    QString homeFolder() const override { return QString(); }
};

TEST(FindFixture, JapaneseNamesFromWhatIsTyped) {
    qputenv("XDG_DATA_DIRS", QByteArray(TOVIX_FIND_DATA));
    qputenv("XDG_CURRENT_DESKTOP", "TovixDesk");
    qputenv("PATH", QByteArray(TOVIX_FIND_DATA "/bin:") + qgetenv("PATH"));
    LinuxDesktopEntries applications;
    LinuxProgramFiles programs;
    MecabReadings readings;
    ASSERT_TRUE(readings.available()) << "MeCab is installed by scripts/bootstrap.sh";
    NoPathFolders folders;
    FindCatalog::Readings read;
    const std::atomic<bool> cancel{false};
    FindIndex index;
    index.SetInstalled(
        BuildInstalledCatalog({applications, programs, readings, folders}, {}, read, cancel));
    ASSERT_EQ(index.installed().size(), 35u);

    int found = 0;
    const int pairs = static_cast<int>(std::size(kPairs));
    for (const Pair& pair : kPairs) {
        const std::vector<FindHit> hits = index.Find(QString::fromUtf8(pair.typed), 3);
        QStringList names;
        for (const FindHit& hit : hits) {
            names.append(hit.item->name);
        }
        if (names.contains(QString::fromUtf8(pair.expected))) {
            ++found;
        } else {
            std::printf("  not in the first three: %s -> %s (%s)\n", pair.typed, pair.expected,
                        names.join(QStringLiteral(", ")).toUtf8().constData());
        }
    }
    const double share = 100.0 * found / pairs;
    std::printf(
        "find fixture: %d of %d pairs have the expected entry in the first three rows "
        "(%.1f %%)\n",
        found, pairs, share);
    EXPECT_GE(pairs, 50);
    EXPECT_GE(share, 90.0);
}

}  // namespace
}  // namespace tovix
