/*
 * Asks GIO for the content type of a file and for the default application of a type or a URI
 * scheme. A step that fails gives an empty text or a null pointer, and the lookups answer empty
 * input with null, so hasAssociation can chain them without checks between.
 */
#include "platform/linux/GioAssociation.h"

#include <QFile>
#include <QFileInfo>

#include "platform/NativeName.h"

namespace tovix {

QString GioAssociation::contentType(const QString& file) {
    // A name with half a surrogate pair would be asked of another file.
    if (file.isEmpty() || !SurvivesAsNativeName(file)) {
        return {};
    }
    GObjectPtr<GFile> gfile(g_file_new_for_path(QFile::encodeName(file).constData()));
    GError* rawError = nullptr;
    GObjectPtr<GFileInfo> info(g_file_query_info(gfile.get(),
                                                 G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                 G_FILE_QUERY_INFO_NONE, nullptr, &rawError));
    // Takes ownership so that the error is freed on each return; its text is not used.
    GErrorPtr error(rawError);
    if (!info) {
        return {};
    }
    const char* type = g_file_info_get_content_type(info.get());
    return type != nullptr ? QString::fromUtf8(type) : QString();
}

GObjectPtr<GAppInfo> GioAssociation::defaultApplication(const QString& contentType) {
    if (contentType.isEmpty()) {
        return nullptr;
    }
    // FALSE also admits applications that take only file paths, not URIs.
    return GObjectPtr<GAppInfo>(
        g_app_info_get_default_for_type(contentType.toUtf8().constData(), FALSE));
}

GObjectPtr<GAppInfo> GioAssociation::defaultApplicationForScheme(const QString& scheme) {
    if (scheme.isEmpty()) {
        return nullptr;
    }
    return GObjectPtr<GAppInfo>(g_app_info_get_default_for_uri_scheme(scheme.toUtf8().constData()));
}

bool GioAssociation::hasAssociation(const QString& file) {
    if (!QFileInfo::exists(file)) {
        return false;
    }
    return defaultApplication(contentType(file)) != nullptr;
}

}  // namespace tovix
