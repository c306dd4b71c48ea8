#pragma once

#include <gio/gio.h>

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace tovix {

class X11Connection;

// Startup notification (the freedesktop startup-notification protocol) for
// the applications the launcher starts from desktop entries: the started
// program is given an id in DESKTOP_STARTUP_ID whose "_TIME" part is the X
// server's time of the start, so that the window manager gives its first
// window the focus as the answer to the user's action; and the desktop is
// told with a "new:" message that it is starting (a busy pointer, a panel
// entry), and with "remove:" when the launch failed. The program itself
// ends the sequence when its window maps.
namespace StartupNotification {

// "<name>-<pid>-<host>-<serial>_TIME<time>".
QByteArray StartupId(const QByteArray& launcher, qint64 pid, const QByteArray& host,
                     std::uint64_t serial, std::uint32_t time);

struct Field {
    QByteArray key;
    QByteArray value;
};
// A message: "<kind>:" and each field as KEY="value", a blank between, in
// the value a double quote, a backslash and a blank escaped by a
// backslash.
QByteArray Message(const QByteArray& kind, const std::vector<Field>& fields);

// The message as the client messages that carry it: 20 bytes each, the
// message's terminating NUL included, the last one padded with NULs.
std::vector<std::array<char, 20>> Chunks(const QByteArray& message);

// Sends a message to every client of the display: _NET_STARTUP_INFO_BEGIN
// with the first chunk, _NET_STARTUP_INFO with the others, to the root
// window with the property-change mask, from a window made for it. Does
// nothing without a connection.
void Send(const X11Connection& x11, const QByteArray& message);

// A launch context for GIO that answers with a startup id and sends the
// "new:" message (on the launcher's X connection, which must outlive the
// context), and sends "remove:" when GIO tells it the launch failed.
// Without a connected X display it is a plain launch context. The caller
// owns the reference answered.
GAppLaunchContext* NewLaunchContext(const X11Connection* x11);

}  // namespace StartupNotification

}  // namespace tovix
