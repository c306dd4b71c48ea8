#pragma once

#include <QString>

#include "platform/linux/GioHandles.h"

namespace tovix {

// The freedesktop file associations as GIO applies them: a file's content
// type (from its name, and from its contents where the name is not
// enough) and the default application for that type, found through the
// mimeapps.list files and the installed .desktop entries.
class GioAssociation {
  public:
    // The content type of an existing file or folder; empty when it cannot
    // be examined.
    static QString contentType(const QString& file);
    // The default application for a content type (its parent types
    // included); null when there is none.
    static GObjectPtr<GAppInfo> defaultApplication(const QString& contentType);
    // The default application for a URI scheme ("https", "mailto");
    // null when there is none.
    static GObjectPtr<GAppInfo> defaultApplicationForScheme(const QString& scheme);
    // Whether the file exists and a default application is associated with
    // its content type.
    static bool hasAssociation(const QString& file);
};

}  // namespace tovix
