#pragma once

#include <gio/gio.h>

#include <QString>
#include <QStringList>

#include "platform/linux/GioHandles.h"

namespace tovix {

// GSettings opened only where its schema is installed: GLib ends the
// process when asked for a schema it does not have, so every schema is
// looked up first.

// The settings of schemaId (at path, for a relocatable schema; nullptr for
// the schema's own path), or nullptr when the schema is not installed, a
// relocatable schema is given no path, or a fixed one is given another.
GObjectPtr<GSettings> OpenInstalledSettings(const char* schemaId, const char* path = nullptr);

// Whether the settings' schema has the key.
bool SettingsHaveKey(GSettings* settings, const char* key);

// The keys of the settings' schema whose values are texts or lists of
// texts (type "s" or "as"), in the schema's order.
QStringList TextKeys(GSettings* settings);

// The value of a key of type "as" as a list, or of type "s" as a list of
// that one text (empty when the text is); empty for any other key.
QStringList ReadTexts(GSettings* settings, const char* key);

// The schema's default value of a key of type "as" (empty for another type).
QStringList DefaultTexts(GSettings* settings, const char* key);

}  // namespace tovix
