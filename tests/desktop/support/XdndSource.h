#pragma once
// Another program dragging something onto the test desktop's windows by
// the XDND protocol (version 5), as a file manager does: a connection and
// a window of its own own the drag data, the window under a point of the
// screen is told of the drag and asked to take it, and the data is handed
// over when the target asks for it, before or after the drop.

#include <xcb/xcb.h>

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

#include "X11TestClient.h"

namespace tovix {

class XdndSource {
  public:
    // One form of the data: its type ("text/uri-list") and its bytes.
    struct Offer {
        QByteArray type;
        QByteArray data;
    };
    // What came of a drag.
    struct Outcome {
        bool targetFound = false;  // a window that takes XDND drops was under the point
        bool accepted = false;     // the target's status said it would take the drop
        QByteArray statusAction;   // the action it said it would take ("XdndActionLink")
        bool finished = false;     // the target said it was done with the drop
        bool succeeded = false;    // ... and that it took it
    };

    // The offers of a list of local files (text/uri-list with file: URLs)
    // and of a text.
    static std::vector<Offer> Files(const QStringList& paths);
    static std::vector<Offer> Text(const QString& text);

    XdndSource();
    ~XdndSource();
    XdndSource(const XdndSource&) = delete;
    XdndSource& operator=(const XdndSource&) = delete;

    bool connected() const;

    // Drags the offers to the point (root coordinates) and drops them there
    // when the target accepts them, offering copy, move and link; a target
    // that refuses is left again. Each step waits for the target's answer
    // for a few seconds at most.
    Outcome Drop(QPoint rootPosition, const std::vector<Offer>& offers);

  private:
    xcb_atom_t atom(const char* name) const;
    // The window that takes XDND drops at the point, and its version.
    xcb_window_t TargetAt(QPoint rootPosition, std::uint32_t& version) const;
    void Send(xcb_window_t target, const char* message, const std::uint32_t (&data)[5]);
    // Handles events until a client message of the given type arrives from
    // the target; the data requests met meanwhile are answered.
    bool WaitForMessage(const char* message, xcb_client_message_event_t& answer);
    void AnswerRequest(const xcb_selection_request_event_t& request);
    std::uint32_t ServerTime();

    // A connection of its own: the drag comes from another client.
    X11TestClient x_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    std::vector<Offer> offers_;
};

}  // namespace tovix
