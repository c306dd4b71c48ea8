/*
 * Announces program starts to an X desktop and gives the started program a matching id.
 * NewLaunchContext() makes a GIO launch context whose class overrides two virtual functions: one
 * builds the id and sends "new", the other sends "remove" with the same id if the launch fails.
 * Both compose their text with Message() and pass it to Send(), which cuts it with Chunks() into X
 * client messages. The context borrows the X connection, and the serial counter is shared by all
 * contexts.
 */
#include "platform/linux/StartupNotification.h"

#include <gio/gdesktopappinfo.h>
#include <unistd.h>

#include <QFileInfo>
#include <QStringList>
#include <atomic>
#include <cstring>

#include "platform/linux/GioHandles.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11ServerTime.h"

namespace tovix {

namespace StartupNotification {

// For example "tovixlanch-4242-host-1_TIME98765".
QByteArray StartupId(const QByteArray& launcher, qint64 pid, const QByteArray& host,
                     std::uint64_t serial, std::uint32_t time) {
    return launcher + '-' + QByteArray::number(pid) + '-' + host + '-' +
           QByteArray::number(serial) + "_TIME" + QByteArray::number(time);
}

QByteArray Message(const QByteArray& kind, const std::vector<Field>& fields) {
    QByteArray message = kind + ':';
    for (const Field& field : fields) {
        message += ' ' + field.key + "=\"";
        for (const char c : field.value) {
            if (c == '"' || c == '\\' || c == ' ') {
                message += '\\';
            }
            message += c;
        }
        message += '"';
    }
    return message;
}

std::vector<std::array<char, 20>> Chunks(const QByteArray& message) {
    std::vector<std::array<char, 20>> chunks;
    // Counting the NUL matters when the text fills its chunks exactly: 40 bytes give a length of
    // 41 and thus a third chunk that is all NULs. Without it the receiver would see no end.
    const qsizetype length = message.size() + 1;  // with its NUL
    for (qsizetype at = 0; at < length; at += 20) {
        std::array<char, 20> chunk{};
        // Can be 0, for that last chunk, but not negative, since at never exceeds the message's
        // size.
        const qsizetype take = std::min<qsizetype>(20, message.size() - at);
        if (take > 0) {
            std::memcpy(chunk.data(), message.constData() + at, static_cast<std::size_t>(take));
        }
        chunks.push_back(chunk);
    }
    return chunks;
}

namespace {

// Creates the atom if the server doesn't know it yet, and waits for the answer. A failed request
// gives XCB_ATOM_NONE.
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace

void Send(const X11Connection& x11, const QByteArray& message) {
    if (!x11.connected()) {
        return;
    }
    xcb_connection_t* c = x11.connection();
    const xcb_atom_t begin = InternAtom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = InternAtom(c, "_NET_STARTUP_INFO");
    if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE) {
        return;
    }
    // The messages' window: one of ours, never shown.
    const xcb_window_t sender = xcb_generate_id(c);
    // Keeps the window manager from managing the window, should it ever be mapped.
    const std::uint32_t overrideRedirect = 1;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, sender, x11.root(), -100, -100, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                      &overrideRedirect);
    bool first = true;
    for (const std::array<char, 20>& chunk : Chunks(message)) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        // Format 8 marks the data as plain bytes, so the server doesn't swap them for clients of
        // another byte order.
        event.format = 8;
        // The same window id in all the chunks lets a receiver put one message together when
        // several senders' chunks interleave.
        event.window = sender;
        event.type = first ? begin : more;
        std::memcpy(event.data.data8, chunk.data(), chunk.size());
        xcb_send_event(c, 0, x11.root(), XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
        first = false;
    }
    xcb_destroy_window(c, sender);
    // The requests wait in xcb's buffer until flushed. The window is destroyed after the events in
    // the same stream, so they go out first.
    xcb_flush(c);
}

}  // namespace StartupNotification

namespace {

// The launch context: GAppLaunchContext with the two virtual functions of
// startup notification.
struct TovixStartupContext {
    // Must stay the first member: GObject treats a pointer to the instance as a pointer to its
    // parent, and the casts below rely on it.
    GAppLaunchContext parent;
    // Borrowed, not owned. GObject zero-fills new instances, so it is null until
    // NewLaunchContext() sets it.
    const X11Connection* x11;
};
struct TovixStartupContextClass {
    GAppLaunchContextClass parent;
};

GType TovixStartupContextType();

std::atomic<std::uint64_t> serial{0};

char* StartupNotifyId(GAppLaunchContext* context, GAppInfo* info, GList* /*files*/) {
    const auto* self = reinterpret_cast<TovixStartupContext*>(context);
    if (self->x11 == nullptr || !self->x11->connected()) {
        return nullptr;
    }
    // One reading serves both the id's _TIME part and the TIMESTAMP field, so they agree; 0 stands
    // in when the server's time can't be had.
    const std::uint32_t time = CurrentServerTime().value_or(0);
    const QByteArray host(g_get_host_name());
    // The incremented serial keeps ids of one process apart even when two starts share a server
    // time.
    const QByteArray id =
        StartupNotification::StartupId("tovixlanch", ::getpid(), host, ++serial, time);
    std::vector<StartupNotification::Field> fields{{"ID", id}};
    if (const char* name = g_app_info_get_name(info)) {
        fields.push_back({"NAME", name});
    }
    fields.push_back({"SCREEN", "0"});
    if (const char* program = g_app_info_get_executable(info)) {
        // Just the last part of the path: "/usr/bin/foo" gives "foo".
        fields.push_back({"BIN", QFileInfo(QString::fromUtf8(program)).fileName().toUtf8()});
    }
    // The fields below exist only for applications that come from a desktop entry; keys the entry
    // lacks are left out.
    if (G_IS_DESKTOP_APP_INFO(info)) {
        GDesktopAppInfo* entry = G_DESKTOP_APP_INFO(info);
        if (GCharPtr icon(g_desktop_app_info_get_string(entry, "Icon")); icon) {
            fields.push_back({"ICON", icon.get()});
        }
        if (GCharPtr wmClass(g_desktop_app_info_get_string(entry, "StartupWMClass")); wmClass) {
            fields.push_back({"WMCLASS", wmClass.get()});
        }
        if (const char* file = g_desktop_app_info_get_filename(entry)) {
            fields.push_back({"APPLICATION_ID", file});
        }
    }
    fields.push_back({"TIMESTAMP", QByteArray::number(time)});
    StartupNotification::Send(*self->x11, StartupNotification::Message("new", fields));
    // GIO frees the returned id with g_free, hence a GLib copy and not the QByteArray's own
    // buffer.
    return g_strdup(id.constData());
}

void LaunchFailed(GAppLaunchContext* context, const char* startupId) {
    const auto* self = reinterpret_cast<TovixStartupContext*>(context);
    // A start that was given no id was never announced, so there is nothing to remove.
    if (self->x11 != nullptr && startupId != nullptr) {
        StartupNotification::Send(*self->x11,
                                  StartupNotification::Message("remove", {{"ID", startupId}}));
    }
}

void ClassInit(gpointer klass, gpointer) {
    auto* launchClass = G_APP_LAUNCH_CONTEXT_CLASS(klass);
    launchClass->get_startup_notify_id = &StartupNotifyId;
    launchClass->launch_failed = &LaunchFailed;
}

GType TovixStartupContextType() {
    // A type name can be registered once per process; the static local makes the first call do it
    // and later calls reuse the result.
    static const GType type = [] {
        const GTypeInfo info{
            sizeof(TovixStartupContextClass), nullptr, nullptr, &ClassInit, nullptr, nullptr,
            sizeof(TovixStartupContext),      0,       nullptr, nullptr};
        return g_type_register_static(G_TYPE_APP_LAUNCH_CONTEXT, "TovixStartupContext", &info,
                                      static_cast<GTypeFlags>(0));
    }();
    return type;
}

}  // namespace

GAppLaunchContext* StartupNotification::NewLaunchContext(const X11Connection* x11) {
    if (x11 == nullptr || !x11->connected()) {
        return g_app_launch_context_new();
    }
    auto* context =
        static_cast<TovixStartupContext*>(g_object_new(TovixStartupContextType(), nullptr));
    context->x11 = x11;
    // The address of the first member is the object's own address, so g_object_unref() on it
    // releases the whole instance.
    return &context->parent;
}

}  // namespace tovix
