#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <cstddef>
#include <optional>

namespace tovix {

// Names on Linux are bytes; the program carries them as QString and hands
// them back to the kernel through QFile::encodeName (UTF-8). A name whose
// bytes are not strict UTF-8 has no text that encodes back to it: decoded
// the usual way (QFile::decodeName) each bad byte becomes U+FFFD, which
// encodes as EF BF BD, so the text names another file. Such names are
// refused wherever they come in, never carried; the rule is that a name
// survives the round trip: encodeName(decoded) == bytes.

// The text of a native name: exactly the text whose QFile::encodeName is
// the bytes. Nothing when the bytes are not strict UTF-8 (a stray or
// truncated sequence, an overlong form, an encoded surrogate, anything
// above U+10FFFF). A leading byte-order mark is part of the name and kept,
// where QFile::decodeName would drop it.
inline std::optional<QString> DecodeNativeName(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString name = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return name;
}

// Whether a text can be handed to the kernel as a name and read back as
// the same text. False for a text holding half of a surrogate pair, which
// has no UTF-8 form (encodeName writes U+FFFD's bytes in its place); every
// other text's UTF-8 decodes back to it. A NUL survives here; the kernel's
// calls refuse it on their own.
inline bool SurvivesAsNativeName(QStringView text) {
    return text.isValidUtf16();
}

namespace native_name_detail {

// How many bytes the strict UTF-8 sequence at the start of bytes has; 0
// when none starts there.
inline qsizetype SequenceLength(QByteArrayView bytes) {
    const auto byte = [&bytes](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    qsizetype length = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondMin = lead == 0xE0 ? 0xA0 : 0x80;  // overlong below U+0800
        secondMax = lead == 0xED ? 0x9F : 0xBF;  // U+D800..U+DFFF are surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondMin = lead == 0xF0 ? 0x90 : 0x80;  // overlong below U+10000
        secondMax = lead == 0xF4 ? 0x8F : 0xBF;  // above U+10FFFF
    } else {
        return 0;  // a stray continuation byte, C0, C1 or F5..FF
    }
    if (length > bytes.size() || byte(1) < secondMin || byte(1) > secondMax) {
        return 0;
    }
    for (qsizetype k = 2; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace native_name_detail

// The bytes of a native name for a message: the runs of strict UTF-8 as
// their text, every other byte written \xHH (upper-case digits), so the
// reader sees which name was meant and which byte is wrong.
inline QString PrintableNativeName(QByteArrayView bytes) {
    QString text;
    qsizetype run = 0;  // where the valid run before i began
    qsizetype i = 0;
    const auto endRun = [&] {
        text += DecodeNativeName(bytes.sliced(run, i - run)).value_or(QString());
    };
    while (i < bytes.size()) {
        const qsizetype length = native_name_detail::SequenceLength(bytes.sliced(i));
        if (length > 0) {
            i += length;
            continue;
        }
        endRun();
        text += QStringLiteral("\\x") + QString::number(static_cast<unsigned char>(bytes[i]), 16)
                                            .rightJustified(2, u'0')
                                            .toUpper();
        run = ++i;
    }
    endRun();
    return text;
}

}  // namespace tovix
