/*
 * Computes monitor identities, work areas and panel shapes from raw values passed in, keeping no
 * state. StrutFromValues turns a window's property values into a PanelStrut, MonitorWorkArea cuts
 * such struts from a monitor, and MonitorTaskBar derives the panel from the work area that
 * remains; MonitorWorkAreaFromDesktop replaces the middle step where no struts are known.
 * Rectangles exclude their right and bottom edges, while the ranges in a strut include their last
 * pixel, hence the + 1 and - 1 where one becomes the other.
 */
#include "platform/linux/MonitorLayout.h"

#include <algorithm>

#include "platform/linux/TaskBarShape.h"

namespace tovix {

namespace {

// ParseEdid checks this length once and the reads after it rely on that. The last descriptor
// starts at 54 + 3 * 18 = 108 and its text ends at byte 125, still inside the block.
constexpr std::size_t kEdidBlock = 128;
constexpr unsigned char kEdidHeader[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
// The four 18-byte descriptors of the base block, and the tag of the one
// that holds the serial as text.
constexpr std::size_t kFirstDescriptor = 54;
constexpr std::size_t kDescriptorLength = 18;
constexpr unsigned char kSerialTextTag = 0xFF;

// Goes through unsigned char so that a byte above 0x7F does not turn negative and spoil the
// shifts. The caller must have checked the length.
unsigned Byte(const QByteArray& data, std::size_t at) {
    return static_cast<unsigned char>(data[static_cast<qsizetype>(at)]);
}

QString SerialText(const QByteArray& edid) {
    for (std::size_t d = 0; d < 4; ++d) {
        const std::size_t at = kFirstDescriptor + d * kDescriptorLength;
        // Two zero bytes at the start mark a descriptor that holds no display timing; only then is
        // the byte at offset 3 a tag.
        if (Byte(edid, at) != 0 || Byte(edid, at + 1) != 0 ||
            Byte(edid, at + 3) != kSerialTextTag) {
            continue;
        }
        QByteArray text = edid.mid(static_cast<qsizetype>(at + 5), 13);
        // A text shorter than 13 bytes ends with a line feed, and what follows it is padding.
        const qsizetype end = text.indexOf('\n');
        if (end >= 0) {
            text.truncate(end);
        }
        return QString::fromLatin1(text).trimmed();
    }
    return {};
}

// Rectangles that only touch do not meet: one ending at x 1920 and one starting there give 1920 <
// 1920. An empty rectangle meets nothing.
bool Meets(WinRect a, WinRect b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

EdidIdentity ParseEdid(const QByteArray& edid) {
    if (static_cast<std::size_t>(edid.size()) < kEdidBlock ||
        !std::equal(std::begin(kEdidHeader), std::end(kEdidHeader), edid.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); })) {
        return {};
    }
    EdidIdentity identity;
    // Three letters of five bits each, 'A' being 1.
    const unsigned maker = (Byte(edid, 8) << 8) | Byte(edid, 9);
    QString letters;
    for (int shift : {10, 5, 0}) {
        const unsigned letter = (maker >> shift) & 0x1F;
        // Bytes 0x04 0x43 make 0x0443, whose groups 1, 2 and 3 give "ABC". One group outside 1 to
        // 26 discards the whole code, not just that letter.
        if (letter < 1 || letter > 26) {
            letters.clear();
            break;
        }
        letters.append(QChar(static_cast<char16_t>('A' + letter - 1)));
    }
    identity.maker = letters;
    // The low byte comes first here, unlike in the maker's code: 0x0A 0x00 gives "000A".
    const unsigned product = Byte(edid, 10) | (Byte(edid, 11) << 8);
    identity.model = QStringLiteral("%1").arg(product, 4, 16, QLatin1Char('0')).toUpper();
    identity.serial = SerialText(edid);
    if (identity.serial.isEmpty()) {
        const std::uint32_t number = Byte(edid, 12) | (Byte(edid, 13) << 8) |
                                     (Byte(edid, 14) << 16) |
                                     (static_cast<std::uint32_t>(Byte(edid, 15)) << 24);
        if (number != 0) {
            identity.serial = QString::number(number);
        }
    }
    return identity;
}

std::optional<PanelStrut> StrutFromValues(std::span<const std::uint32_t> values, PixelSize screen) {
    if (values.size() != 4 && values.size() != 12) {
        return std::nullopt;
    }
    // A value too large for int becomes negative and so counts as no strip.
    const auto value = [&](std::size_t i) { return static_cast<int>(values[i]); };
    PanelStrut strut;
    strut.left = value(0);
    strut.right = value(1);
    strut.top = value(2);
    strut.bottom = value(3);
    if (values.size() == 12) {
        strut.leftStartY = value(4);
        strut.leftEndY = value(5);
        strut.rightStartY = value(6);
        strut.rightEndY = value(7);
        strut.topStartX = value(8);
        strut.topEndX = value(9);
        strut.bottomStartX = value(10);
        strut.bottomEndX = value(11);
    } else {
        // The short form has no ranges, so each runs from the default 0 to the last pixel: 1079 on
        // a screen 1080 high.
        strut.leftEndY = strut.rightEndY = screen.height - 1;
        strut.topEndX = strut.bottomEndX = screen.width - 1;
    }
    if (strut.left <= 0 && strut.right <= 0 && strut.top <= 0 && strut.bottom <= 0) {
        return std::nullopt;
    }
    return strut;
}

// Strut widths count from the edge of the whole screen, not of the monitor. With two 1920x1080
// monitors side by side, a bottom strut of 40 over x 1920 to 3839 is the strip from y 1040 to
// 1080; it meets only the right monitor, whose work area then ends at 1040.
WinRect MonitorWorkArea(WinRect monitor, PixelSize screen, std::span<const PanelStrut> struts) {
    WinRect work = monitor;
    const auto take = [&](WinRect strip, ScreenEdge side) {
        if (strip.width() <= 0 || strip.height() <= 0 || !Meets(strip, monitor)) {
            return;
        }
        WinRect cut = work;
        switch (side) {
            case ScreenEdge::Left:
                // Taking the larger of both edges keeps struts on one side from adding up: 30 and
                // 50 leave the edge at 50, in either order. The inner min holds a strip that
                // reaches past the monitor to its far edge.
                cut.left = std::max(work.left, std::min(strip.right, monitor.right));
                break;
            case ScreenEdge::Right:
                cut.right = std::min(work.right, std::max(strip.left, monitor.left));
                break;
            case ScreenEdge::Top:
                cut.top = std::max(work.top, std::min(strip.bottom, monitor.bottom));
                break;
            case ScreenEdge::Bottom:
                cut.bottom = std::min(work.bottom, std::max(strip.top, monitor.top));
                break;
        }
        // Tested against what earlier struts have left, so when two together would use up the
        // monitor, the first one stays and the later one is skipped.
        if (cut.width() > 0 && cut.height() > 0) {
            work = cut;
        }
    };
    for (const PanelStrut& s : struts) {
        if (s.left > 0) {
            take({0, s.leftStartY, s.left, s.leftEndY + 1}, ScreenEdge::Left);
        }
        if (s.right > 0) {
            take({screen.width - s.right, s.rightStartY, screen.width, s.rightEndY + 1},
                 ScreenEdge::Right);
        }
        if (s.top > 0) {
            take({s.topStartX, 0, s.topEndX + 1, s.top}, ScreenEdge::Top);
        }
        if (s.bottom > 0) {
            take({s.bottomStartX, screen.height - s.bottom, s.bottomEndX + 1, screen.height},
                 ScreenEdge::Bottom);
        }
    }
    return work;
}

WinRect MonitorWorkAreaFromDesktop(WinRect monitor, WinRect desktopWorkArea) {
    if (!Meets(monitor, desktopWorkArea)) {
        return monitor;
    }
    // The two are known to meet here, so the intersection is not empty.
    return {std::max(monitor.left, desktopWorkArea.left),
            std::max(monitor.top, desktopWorkArea.top),
            std::min(monitor.right, desktopWorkArea.right),
            std::min(monitor.bottom, desktopWorkArea.bottom)};
}

WinRect MonitorTaskBar(WinRect monitor, WinRect workArea) {
    const PixelSize size{monitor.width(), monitor.height()};
    // Moves the work area to the monitor's own origin: on a monitor starting at x 1920, a left
    // edge of 1920 becomes 0. With no edge reserved the result is a default WinRect.
    const WinRect local{workArea.left - monitor.left, workArea.top - monitor.top,
                        workArea.right - monitor.left, workArea.bottom - monitor.top};
    const auto reserved = widestReservedEdge(local, size);
    return reserved ? taskBarShape(*reserved, size) : WinRect{};
}

}  // namespace tovix
