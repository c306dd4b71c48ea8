#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/TextReadings.h"

namespace tovix {

// Readings found by MeCab, the morphological analyser, with its IPA
// dictionary (Debian's mecab and mecab-ipadic-utf8): the analyser reads
// each word in its context (画像 ガゾウ, 表計算 ヒョウケイサン, ごみ箱
// ゴミバコ) and tells where each word begins. It is run as a program of
// its own, once for all the texts of a call, so the launcher holds none of
// its dictionary and a fault of it costs one answer, not the launcher.
// Without the program (or its dictionary) every reading is empty.
class MecabReadings final : public TextReadings {
  public:
    // `program`: the analyser; looked for on PATH as "mecab" when empty.
    // `dictionary`: the dictionary folder handed to it with -d; when empty,
    // Debian's UTF-8 IPA dictionary where it is installed, else the one its
    // configuration names.
    explicit MecabReadings(QString program = QString(), QString dictionary = QString());

    bool available() const override;
    std::vector<TextReadingList> Read(const QStringList& texts) override;

    // What is written to the analyser for the texts: one line each, with
    // line breaks, tabs and other control characters made blanks and each
    // text cut at 256 characters.
    static QByteArray InputOf(const QStringList& texts);
    // The arguments it is run with.
    QStringList Arguments() const;
    // The two likeliest readings of each text are asked for.
    static constexpr int kReadingsPerText = 2;
    // The readings in its output: for each text its analyses, each one line
    // per word (the word, a tab and its reading in katakana, empty for a
    // word the dictionary does not know) and a line "EOS", then a line
    // "EON". A word is read as its reading when that is katakana, else as
    // itself; each word after the first begins a word of the reading. The
    // same reading twice counts once. An analysis whose lines are broken is
    // left out; the texts after the output ended early have none.
    static std::vector<TextReadingList> ParseOutput(const QByteArray& output, qsizetype count);

  private:
    QString program_;
    QString dictionary_;
};

}  // namespace tovix
