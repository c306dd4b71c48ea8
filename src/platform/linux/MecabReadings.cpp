/*
 * Gets katakana readings by running the MeCab program once for a whole batch of texts. Read sends
 * it the lines InputOf makes, collects the output and hands it to ParseOutput, which understands
 * only the line formats Arguments asks for, so those two must change together. Texts and answers
 * are matched by position alone: one input line and one EON per text. A failed run still gives one
 * entry per text, each empty.
 */
#include "platform/linux/MecabReadings.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace tovix {

Q_LOGGING_CATEGORY(lcReadings, "tovix.find.readings")

namespace {

// Debian's UTF-8 IPA dictionary.
const QString kIpadicUtf8 = QStringLiteral("/var/lib/mecab/dic/ipadic-utf8");
constexpr qsizetype kLongestText = 256;
constexpr int kWaitMilliseconds = 5000;

// Accepts U+30A1 to U+30FA and the long vowel mark U+30FC, but not the middle dot U+30FB between
// them. Empty text is refused too, which makes ParseOutput fall back to the word itself.
bool IsKatakanaReading(QStringView text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The program lookup and the folder test run once, here; what is installed later goes unnoticed by
// this object.
MecabReadings::MecabReadings(QString program, QString dictionary)
    : program_(program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("mecab"))
                                 : std::move(program)),
      dictionary_(!dictionary.isEmpty()            ? std::move(dictionary)
                  : QFileInfo(kIpadicUtf8).isDir() ? kIpadicUtf8
                                                   : QString()) {}

bool MecabReadings::available() const {
    return !program_.isEmpty();
}

// The doubled backslashes hand \t and \n over as two characters each, for the analyser to expand.
QStringList MecabReadings::Arguments() const {
    // Each word on a line of its own with its reading; a word the
    // dictionary does not know without one; "EOS" after each line read.
    QStringList arguments{
        QStringLiteral("--nbest=%1").arg(kReadingsPerText),
        QStringLiteral("--node-format=%m\\t%f[7]\\n"), QStringLiteral("--unk-format=%m\\t\\n"),
        QStringLiteral("--eos-format=EOS\\n"), QStringLiteral("--eon-format=EON\\n")};
    if (!dictionary_.isEmpty()) {
        arguments.append(QStringLiteral("--dicdir=") + dictionary_);
    }
    return arguments;
}

QByteArray MecabReadings::InputOf(const QStringList& texts) {
    QByteArray input;
    for (const QString& text : texts) {
        QString line = text.left(kLongestText);
        for (QChar& c : line) {
            // U+2028 and U+2029 are outside the control category, so they are tested by name. A
            // line break left in a text would make two input lines and shift the answers of the
            // texts after it.
            if (c.category() == QChar::Other_Control || c == u'\u2028' || c == u'\u2029') {
                c = u' ';
            }
        }
        input += line.toUtf8();
        input += '\n';
    }
    return input;
}

std::vector<TextReadingList> MecabReadings::ParseOutput(const QByteArray& output, qsizetype count) {
    std::vector<TextReadingList> readings(static_cast<std::size_t>(std::max<qsizetype>(count, 0)));
    std::size_t text = 0;
    TextReading current;
    bool broken = false;
    for (const QByteArray& rawLine : output.split('\n')) {
        if (text >= readings.size()) {
            break;
        }
        const QString line = QString::fromUtf8(rawLine);
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0) {
            // Word lines hold a tab, so the word EOS within a text is not taken for this mark.
            if (line == QLatin1String("EOS")) {
                TextReadingList& list = readings[text];
                if (!broken && !current.kana.isEmpty() &&
                    std::find(list.begin(), list.end(), current) == list.end()) {
                    list.push_back(std::move(current));
                }
                current = TextReading();
                broken = false;
            } else if (line == QLatin1String("EON")) {
                ++text;
            }
            continue;  // the blank line at the end
        }
        const QStringView word = QStringView(line).left(tab);
        const QStringView reading = QStringView(line).mid(tab + 1);
        // Word starts are stored in 16 bits. The length tested here is the start this word would
        // get, so none above 0xFF00 (65280) is stored. The mark holds until EOS and drops the
        // whole analysis.
        if (word.isEmpty() || reading.contains(u'\t') || current.kana.size() > 0xFF00) {
            broken = true;
            continue;
        }
        // ゴミ followed by バコ gives ゴミバコ with the single start 2; the first word's 0 is not stored.
        if (!current.kana.isEmpty()) {
            current.wordStarts.push_back(static_cast<std::uint16_t>(current.kana.size()));
        }
        current.kana += IsKatakanaReading(reading) ? reading : word;
    }
    return readings;
}

std::vector<TextReadingList> MecabReadings::Read(const QStringList& texts) {
    if (!available() || texts.isEmpty()) {
        return std::vector<TextReadingList>(static_cast<std::size_t>(texts.size()));
    }
    QProcess analyser;
    analyser.setProgram(program_);
    analyser.setArguments(Arguments());
    analyser.setProcessChannelMode(QProcess::SeparateChannels);
    analyser.setStandardErrorFile(QProcess::nullDevice());
    analyser.start(QIODevice::ReadWrite);
    if (!analyser.waitForStarted(kWaitMilliseconds)) {
        qCInfo(lcReadings) << "cannot start" << program_ << analyser.errorString();
        return std::vector<TextReadingList>(static_cast<std::size_t>(texts.size()));
    }
    analyser.write(InputOf(texts));
    // The end of input lets the analyser finish; without it, it would wait for more text until the
    // time limits below ran out.
    analyser.closeWriteChannel();
    QByteArray output;
    // Read as it comes, so that a full pipe never stops the analyser.
    while (analyser.state() != QProcess::NotRunning &&
           analyser.waitForReadyRead(kWaitMilliseconds)) {
        output += analyser.readAllStandardOutput();
    }
    // The limit counts for each wait, so an analyser that keeps sending may run longer than 5
    // seconds in all.
    if (analyser.state() != QProcess::NotRunning && !analyser.waitForFinished(kWaitMilliseconds)) {
        qCInfo(lcReadings) << program_ << "did not answer in time";
        analyser.kill();
        analyser.waitForFinished(kWaitMilliseconds);
        return std::vector<TextReadingList>(static_cast<std::size_t>(texts.size()));
    }
    // Takes what arrived during the last wait, after the loop had stopped reading.
    output += analyser.readAllStandardOutput();
    if (analyser.exitStatus() != QProcess::NormalExit || analyser.exitCode() != 0) {
        qCInfo(lcReadings) << program_ << "failed with" << analyser.exitCode();
        return std::vector<TextReadingList>(static_cast<std::size_t>(texts.size()));
    }
    return ParseOutput(output, texts.size());
}

}  // namespace tovix
