// The monitors' identities from their EDID, and their work areas and
// panels from the struts, without an X server. No test X server gives a
// monitor an EDID (Xvfb's output has none), so the identity is held to
// these tables.
#include <gtest/gtest.h>

#include <vector>

#include "platform/linux/MonitorLayout.h"

namespace tovix {
namespace {

// A base EDID block: the header, maker "DEL" (0x10AC), product 0xA0B1,
// serial number 0x01020304, and the given descriptor text of tag 0xFF in
// the first descriptor when not empty.
QByteArray Edid(const QByteArray& serialText = {}, quint32 serialNumber = 0x01020304) {
    QByteArray edid(128, '\0');
    const unsigned char header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    for (int i = 0; i < 8; ++i) {
        edid[i] = static_cast<char>(header[i]);
    }
    edid[8] = static_cast<char>(0x10);
    edid[9] = static_cast<char>(0xAC);
    edid[10] = static_cast<char>(0xB1);
    edid[11] = static_cast<char>(0xA0);
    for (int i = 0; i < 4; ++i) {
        edid[12 + i] = static_cast<char>((serialNumber >> (8 * i)) & 0xFF);
    }
    if (!serialText.isEmpty()) {
        edid[54 + 3] = static_cast<char>(0xFF);
        QByteArray text = serialText + '\n';
        text = text.leftJustified(13, ' ');
        for (int i = 0; i < 13; ++i) {
            edid[54 + 5 + i] = text[i];
        }
    }
    return edid;
}

TEST(MonitorLayout, TheEdidGivesMakerModelAndSerial) {
    struct Case {
        const char* name;
        QByteArray edid;
        EdidIdentity expected;
    };
    QByteArray badHeader = Edid();
    badHeader[0] = 1;
    const Case cases[] = {
        {"serial text", Edid("CN0X12345"), {"DEL", "A0B1", "CN0X12345"}},
        {"serial number only", Edid(), {"DEL", "A0B1", "16909060"}},
        {"neither", Edid({}, 0), {"DEL", "A0B1", ""}},
        {"short block", Edid().left(127), {}},
        {"bad header", badHeader, {}},
        {"empty", QByteArray(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseEdid(c.edid), c.expected);
    }
}

TEST(MonitorLayout, EachMonitorLosesOnlyThePanelStripsOnIt) {
    // Two monitors side by side on a 2304 x 800 screen: M1 1280 x 800, M2
    // 1024 x 768 at 1280, 0.
    const PixelSize screen{2304, 800};
    const WinRect m1{0, 0, 1280, 800};
    const WinRect m2{1280, 0, 2304, 768};
    const auto strut = [&](std::vector<std::uint32_t> values) {
        return StrutFromValues(values, screen).value();
    };
    // tint2 30 pixels high at M2's bottom: 62 from the screen's bottom,
    // over M2's columns.
    const PanelStrut onM2Bottom = strut({0, 0, 0, 62, 0, 0, 0, 0, 0, 0, 1280, 2303});
    const PanelStrut onM1Top = strut({0, 0, 24, 0, 0, 0, 0, 0, 0, 1279, 0, 0});
    const PanelStrut onM2Right = strut({0, 40, 0, 0, 0, 0, 0, 767, 0, 0, 0, 0});
    // A plain strut covers its whole edge.
    const PanelStrut wholeBottom = strut({0, 0, 0, 30});
    struct Case {
        const char* name;
        std::vector<PanelStrut> struts;
        WinRect m1Work;
        WinRect m2Work;
    };
    const Case cases[] = {
        {"none", {}, m1, m2},
        {"M2's bottom", {onM2Bottom}, m1, {1280, 0, 2304, 738}},
        {"M1's top", {onM1Top}, {0, 24, 1280, 800}, m2},
        {"M2's right", {onM2Right}, m1, {1280, 0, 2264, 768}},
        {"both", {onM2Bottom, onM1Top}, {0, 24, 1280, 800}, {1280, 0, 2304, 738}},
        // The screen's bottom 30 rows lie below M2: only M1 loses them.
        {"the whole bottom", {wholeBottom}, {0, 0, 1280, 770}, m2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MonitorWorkArea(m1, screen, c.struts), c.m1Work);
        EXPECT_EQ(MonitorWorkArea(m2, screen, c.struts), c.m2Work);
    }
    EXPECT_FALSE(StrutFromValues(std::vector<std::uint32_t>{0, 0, 0, 0}, screen));
    EXPECT_FALSE(StrutFromValues(std::vector<std::uint32_t>{0, 0, 30}, screen));
}

TEST(MonitorLayout, TheDesktopsWorkAreaAndThePanelOfAMonitor) {
    const WinRect m2{1280, 0, 2304, 768};
    EXPECT_EQ(MonitorWorkAreaFromDesktop(m2, {0, 0, 2304, 738}), (WinRect{1280, 0, 2304, 738}));
    EXPECT_EQ(MonitorWorkAreaFromDesktop(m2, {0, 0, 1000, 800}), m2);
    // In the monitor's own pixels: bottom (-2, h - t, w + 2, h + 2).
    EXPECT_EQ(MonitorTaskBar(m2, {1280, 0, 2304, 738}), (WinRect{-2, 738, 1026, 770}));
    EXPECT_EQ(MonitorTaskBar(m2, {1280, 24, 2304, 768}), (WinRect{-2, -2, 1026, 24}));
    EXPECT_EQ(MonitorTaskBar(m2, m2), WinRect{});
}

}  // namespace
}  // namespace tovix
