#include "platform/linux/X11Monitors.h"

#include <xcb/randr.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "platform/linux/X11WorkArea.h"
#include "platform/linux/XcbLookups.h"
#include "platform/linux/XcbReply.h"

namespace tovix {

namespace {

constexpr std::array<const char*, 2> kAtomNames = {"_NET_CLIENT_LIST", "EDID"};
// EDID blocks read: the base block is all the identity needs.
constexpr std::uint32_t kEdidLongs = 32;
// The largest client list read, in windows.
constexpr std::uint32_t kMaxClients = 1u << 16;

}  // namespace

X11Monitors::X11Monitors(X11Connection& x11) : x11_(x11) {
    if (!x11_.connected()) {
        return;
    }
    xcb_connection_t* c = x11_.connection();
    const auto names = InternAtoms(c, kAtomNames);
    std::copy(names.begin(), names.end(), atoms_.begin());
    if (const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
        randr != nullptr && randr->present != 0) {
        const auto version =
            xcbReply(xcb_randr_query_version_reply, c, xcb_randr_query_version(c, 1, 5));
        randr15_ = version && (version->major_version > 1 ||
                               (version->major_version == 1 && version->minor_version >= 5));
        randrFirstEvent_ = randr->first_event;
        xcb_randr_select_input(c, x11_.root(),
                               XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
    }
    // The root's properties: the work area and the client list change with
    // the panels. This connection selects nothing else on the root.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, x11_.root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    listenerToken_ =
        x11_.addEventListener([this](const xcb_generic_event_t& event) { handleEvent(event); });
    if (QCoreApplication::instance() != nullptr) {
        tell_ = std::make_unique<QTimer>();
        tell_->setSingleShot(true);
        QObject::connect(tell_.get(), &QTimer::timeout, tell_.get(), [this] {
            if (listener_) {
                listener_();
            }
        });
        if (randr15_) {
            poll_ = std::make_unique<QTimer>();
            QObject::connect(poll_.get(), &QTimer::timeout, poll_.get(), [this] { recheck(); });
        }
    }
    seen(readSignature());
}

X11Monitors::~X11Monitors() {
    if (listenerToken_ != 0) {
        x11_.removeEventListener(listenerToken_);
    }
}

void X11Monitors::setChangeListener(std::function<void()> listener) {
    listener_ = std::move(listener);
}

PixelSize X11Monitors::screenSize() const {
    xcb_connection_t* c = x11_.connection();
    auto geometry = xcbReply(xcb_get_geometry_reply, c, xcb_get_geometry(c, x11_.root()));
    if (!geometry) {
        return {};
    }
    return {geometry->width, geometry->height};
}

QString X11Monitors::atomName(xcb_atom_t atom) const {
    if (atom == XCB_ATOM_NONE) {
        return {};
    }
    xcb_connection_t* c = x11_.connection();
    auto reply = xcbReply(xcb_get_atom_name_reply, c, xcb_get_atom_name(c, atom));
    if (!reply) {
        return {};
    }
    return QString::fromUtf8(xcb_get_atom_name_name(reply.get()),
                             xcb_get_atom_name_name_length(reply.get()));
}

MonitorIdentity X11Monitors::identityOf(const xcb_randr_output_t* outputs, int count,
                                        xcb_atom_t name) const {
    MonitorIdentity identity;
    xcb_connection_t* c = x11_.connection();
    if (count > 0) {
        auto info = xcbReply(xcb_randr_get_output_info_reply, c,
                             xcb_randr_get_output_info(c, outputs[0], XCB_CURRENT_TIME));
        if (info) {
            identity.output = QString::fromUtf8(
                reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
                xcb_randr_get_output_info_name_length(info.get()));
        }
        if (atoms_[static_cast<std::size_t>(Atom::Edid)] != XCB_ATOM_NONE) {
            auto property =
                xcbReply(xcb_randr_get_output_property_reply, c,
                         xcb_randr_get_output_property(c, outputs[0],
                                                       atoms_[static_cast<std::size_t>(Atom::Edid)],
                                                       XCB_ATOM_ANY, 0, kEdidLongs, 0, 0));
            if (property && property->format == 8) {
                const QByteArray edid(reinterpret_cast<const char*>(
                                          xcb_randr_get_output_property_data(property.get())),
                                      xcb_randr_get_output_property_data_length(property.get()));
                const EdidIdentity fromEdid = ParseEdid(edid);
                identity.maker = fromEdid.maker;
                identity.model = fromEdid.model;
                identity.serial = fromEdid.serial;
            }
        }
    }
    // A monitor without an output (one a client declared) goes by its own
    // name.
    if (identity.output.isEmpty()) {
        identity.output = atomName(name);
    }
    return identity;
}

X11Monitors::Signature X11Monitors::readSignature() const {
    Signature signature;
    if (!x11_.connected() || !randr15_) {
        return signature;
    }
    xcb_connection_t* c = x11_.connection();
    auto reply =
        xcbReply(xcb_randr_get_monitors_reply, c, xcb_randr_get_monitors(c, x11_.root(), 1));
    if (!reply) {
        return signature;
    }
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t* m = it.data;
        std::vector<std::uint32_t>& values = signature.values;
        values.insert(values.end(), {m->name, m->primary, static_cast<std::uint32_t>(m->x),
                                     static_cast<std::uint32_t>(m->y), m->width, m->height});
        const xcb_randr_output_t* outputs = xcb_randr_monitor_info_outputs(m);
        values.insert(values.end(), outputs, outputs + xcb_randr_monitor_info_outputs_length(m));
        signature.declared = signature.declared || m->automatic == 0;
    }
    return signature;
}

void X11Monitors::seen(Signature signature) {
    lastSeen_ = std::move(signature.values);
    if (!poll_) {
        return;
    }
    if (signature.declared && !poll_->isActive()) {
        poll_->start(kPollMilliseconds);
    } else if (!signature.declared && poll_->isActive()) {
        poll_->stop();
    }
}

std::vector<X11Monitors::Outline> X11Monitors::readOutlines() const {
    std::vector<Outline> outlines;
    if (!x11_.connected()) {
        return outlines;
    }
    xcb_connection_t* c = x11_.connection();
    if (randr15_) {
        auto reply =
            xcbReply(xcb_randr_get_monitors_reply, c, xcb_randr_get_monitors(c, x11_.root(), 1));
        if (reply) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
                 xcb_randr_monitor_info_next(&it)) {
                const xcb_randr_monitor_info_t* m = it.data;
                if (m->width == 0 || m->height == 0) {
                    continue;
                }
                Outline outline;
                outline.identity = identityOf(xcb_randr_monitor_info_outputs(m),
                                              xcb_randr_monitor_info_outputs_length(m), m->name);
                outline.rect = {m->x, m->y, m->x + m->width, m->y + m->height};
                outline.primary = m->primary != 0;
                outlines.push_back(outline);
            }
        }
    }
    if (outlines.empty()) {
        const PixelSize screen = screenSize();
        if (screen.width > 0 && screen.height > 0) {
            Outline whole;
            whole.rect = {0, 0, screen.width, screen.height};
            whole.primary = true;
            outlines.push_back(whole);
        }
    }
    return outlines;
}

std::vector<PanelStrut> X11Monitors::readStruts(PixelSize screen) const {
    std::vector<PanelStrut> struts;
    const auto clients = x11_.property32(
        x11_.root(), atoms_[static_cast<std::size_t>(Atom::ClientList)], XCB_ATOM_WINDOW);
    if (!clients) {
        return struts;
    }
    using A = X11Connection::Atom;
    const std::size_t count = std::min<std::size_t>(clients->size(), kMaxClients);
    for (std::size_t i = 0; i < count; ++i) {
        const xcb_window_t window = (*clients)[i];
        auto values = x11_.property32(window, x11_.atom(A::NetWmStrutPartial), XCB_ATOM_CARDINAL);
        if (!values || values->size() != 12) {
            values = x11_.property32(window, x11_.atom(A::NetWmStrut), XCB_ATOM_CARDINAL);
        }
        if (values) {
            if (const auto strut = StrutFromValues(*values, screen)) {
                struts.push_back(*strut);
            }
        }
    }
    return struts;
}

std::vector<Monitor> X11Monitors::monitors() const {
    if (!known_) {
        known_ = readMonitors();
    }
    return *known_;
}

std::vector<Monitor> X11Monitors::readMonitors() const {
    std::vector<Monitor> result;
    const std::vector<Outline> outlines = readOutlines();
    if (outlines.empty()) {
        return result;
    }
    const PixelSize screen = screenSize();
    const std::vector<PanelStrut> struts = readStruts(screen);
    const std::optional<WinRect> desktopArea =
        struts.empty() ? ReadDesktopWorkArea(x11_) : std::nullopt;
    for (const Outline& outline : outlines) {
        Monitor monitor;
        monitor.identity = outline.identity;
        monitor.rect = outline.rect;
        monitor.primary = outline.primary;
        if (!struts.empty()) {
            monitor.workArea = MonitorWorkArea(outline.rect, screen, struts);
        } else if (desktopArea) {
            monitor.workArea = MonitorWorkAreaFromDesktop(outline.rect, *desktopArea);
        } else {
            monitor.workArea = outline.rect;
        }
        monitor.taskBar = MonitorTaskBar(monitor.rect, monitor.workArea);
        result.push_back(monitor);
    }
    return result;
}

void X11Monitors::handleEvent(const xcb_generic_event_t& event) {
    const std::uint8_t type = event.response_type & 0x7F;
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (property.window == x11_.root() &&
            (property.atom == x11_.atom(X11Connection::Atom::NetWorkArea) ||
             property.atom == atoms_[static_cast<std::size_t>(Atom::ClientList)])) {
            changed();
        }
        return;
    }
    if (randrFirstEvent_ != 0 && (type == randrFirstEvent_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                                  type == randrFirstEvent_ + XCB_RANDR_NOTIFY)) {
        seen(readSignature());
        changed();
    }
}

bool X11Monitors::recheck() {
    if (!x11_.connected() || !randr15_) {
        return false;
    }
    Signature now = readSignature();
    if (now.values == lastSeen_) {
        return false;
    }
    seen(std::move(now));
    changed();
    return true;
}

void X11Monitors::changed() {
    known_.reset();
    if (tell_ && !tell_->isActive()) {
        tell_->start(0);
    }
}

}  // namespace tovix
