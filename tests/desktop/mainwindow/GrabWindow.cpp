// Saves one X window's contents as a PNG file (for the documentation's
// screenshots), once its picture has settled:
//   grabwindow <window id> <file.png> [<x> <y> <width> <height>]
//              [--changed-from <earlier.png>]
// The rectangle, in the window's coordinates, takes a part of it (of the
// root window, 0, for a menu over the main window). The window must be
// mapped and unobscured: X hands out what the screen shows there. With
// --changed-from the picture must first differ from an earlier one (a key
// or click has taken effect).
//
// Settled means unchanged for kSettledMs. A focused text box keeps
// blinking its text cursor, so the picture is watched for one more blink
// period; of the two pictures a blinking cursor gives, the darker one (the
// cursor shown) is saved, whichever phase the watch began in. Nothing is
// saved (status 1) when the picture does not settle within kTimeoutMs.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QThread>
#include <optional>

namespace {

constexpr int kPollMs = 20;
constexpr int kSettledMs = 300;
// Longer than one phase of Qt's text cursor (half its 1000 ms flash time).
constexpr int kBlinkWatchMs = 700;
constexpr int kTimeoutMs = 15000;

struct Area {
    int x = 0;
    int y = 0;
    int width = -1;
    int height = -1;
};

QImage Grab(QScreen& screen, WId window, const Area& area) {
    return screen.grabWindow(window, area.x, area.y, area.width, area.height)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

qint64 Brightness(const QImage& image) {
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sum += qGray(image.pixel(x, y));
        }
    }
    return sum;
}

// The first picture that stays unchanged for kSettledMs; nothing when the
// window never settles or cannot be read.
std::optional<QImage> Settled(QScreen& screen, WId window, const Area& area,
                              QDeadlineTimer deadline) {
    QImage last = Grab(screen, window, area);
    QElapsedTimer unchanged;
    unchanged.start();
    while (!deadline.hasExpired()) {
        QThread::msleep(kPollMs);
        const QImage now = Grab(screen, window, area);
        if (now.isNull()) {
            return std::nullopt;
        }
        if (now != last) {
            last = now;
            unchanged.restart();
        } else if (unchanged.elapsed() >= kSettledMs) {
            return last;
        }
    }
    return std::nullopt;
}

// Whether the picture changes within the given time.
bool ChangesWithin(QScreen& screen, WId window, const Area& area, const QImage& picture,
                   int milliseconds) {
    QElapsedTimer watch;
    watch.start();
    while (watch.elapsed() < milliseconds) {
        QThread::msleep(kPollMs);
        if (Grab(screen, window, area) != picture) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QImage before;
    const qsizetype flag = arguments.indexOf(QStringLiteral("--changed-from"));
    if (flag >= 0) {
        if (flag + 1 >= arguments.size() || !before.load(arguments.at(flag + 1))) {
            return 2;
        }
        arguments.remove(flag, 2);
    }
    if (arguments.size() != 2 && arguments.size() != 6) {
        return 2;
    }
    bool ok = false;
    const WId window = arguments.at(0).toULongLong(&ok, 0);
    Area area;
    if (arguments.size() == 6) {
        int* fields[] = {&area.x, &area.y, &area.width, &area.height};
        for (int i = 0; i < 4 && ok; ++i) {
            *fields[i] = arguments.at(2 + i).toInt(&ok);
        }
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ok || !screen) {
        return 2;
    }
    const QDeadlineTimer deadline(kTimeoutMs);
    // After a key or a click the old picture may still stand for a while.
    if (!before.isNull()) {
        before.convertTo(QImage::Format_RGB32);
        while (Grab(*screen, window, area) == before) {
            if (deadline.hasExpired()) {
                return 1;
            }
            QThread::msleep(kPollMs);
        }
    }
    std::optional<QImage> picture = Settled(*screen, window, area, deadline);
    std::optional<QImage> previous;
    while (picture) {
        // Watched for one more blink period: a picture that changes, settles
        // and comes back is a blinking cursor; one that changes for good was
        // a late paint, and the new one is watched in its turn.
        if (!ChangesWithin(*screen, window, area, *picture, kBlinkWatchMs)) {
            break;
        }
        std::optional<QImage> next = Settled(*screen, window, area, deadline);
        if (next && previous && *next == *previous) {
            if (Brightness(*previous) < Brightness(*picture)) {
                picture = previous;
            }
            break;
        }
        previous = picture;
        picture = next;
    }
    if (!picture) {
        return 1;
    }
    return picture->save(arguments.at(1), "PNG") ? 0 : 1;
}
