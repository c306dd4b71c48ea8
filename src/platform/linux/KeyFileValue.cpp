/*
 * Parses the whole file afresh on each call and keeps nothing between calls, so a caller sees the
 * file's current contents.
 */
#include "platform/linux/KeyFileValue.h"

#include <glib.h>

#include <QFile>
#include <memory>

namespace tovix {

namespace {

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};

}  // namespace

QString KeyFileString(const QString& path, const char* group, const char* key) {
    const std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), QFile::encodeName(path).constData(), G_KEY_FILE_NONE,
                                   nullptr)) {
        return QString();
    }
    // The caller owns this copy, and it is null for a missing group or key; g_free accepts null.
    gchar* value = g_key_file_get_string(file.get(), group, key, nullptr);
    const QString text = value != nullptr ? QString::fromUtf8(value) : QString();
    g_free(value);
    return text;
}

}  // namespace tovix
