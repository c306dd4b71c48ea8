/*
 * Reads GSettings values as lists of texts without running into the checks with which GLib ends
 * the process. OpenInstalledSettings looks the schema up before it makes a settings object, and
 * both readers ask SettingsHaveKey before they touch a key. They then pass the value to textsOf,
 * which sorts out its type. TextKeys picks keys by the same two types, from the schema alone.
 */
#include "platform/linux/GSettingsAccess.h"

namespace tovix {
namespace {

struct SchemaUnref {
    void operator()(GSettingsSchema* schema) const {
        if (schema != nullptr) {
            g_settings_schema_unref(schema);
        }
    }
};
using SchemaPtr = std::unique_ptr<GSettingsSchema, SchemaUnref>;

struct VariantUnref {
    void operator()(GVariant* value) const {
        if (value != nullptr) {
            g_variant_unref(value);
        }
    }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;

// g_object_get hands out a reference of the caller's own, which the returned pointer gives back.
SchemaPtr schemaOf(GSettings* settings) {
    GSettingsSchema* schema = nullptr;
    g_object_get(settings, "settings-schema", &schema, nullptr);
    return SchemaPtr(schema);
}

QStringList textsOf(GVariant* value) {
    QStringList texts;
    if (value == nullptr) {
        return texts;
    }
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
        const QString text = QString::fromUtf8(g_variant_get_string(value, nullptr));
        // An empty single text yields an empty list, whereas empty texts inside an array are kept.
        if (!text.isEmpty()) {
            texts.push_back(text);
        }
    } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
        gsize count = 0;
        const gchar** strings = g_variant_get_strv(value, &count);
        for (gsize i = 0; i < count; ++i) {
            texts.push_back(QString::fromUtf8(strings[i]));
        }
        // Frees only the array; the strings in it belong to the value, so they are copied before
        // this point.
        g_free(strings);
    }
    return texts;
}

}  // namespace

GObjectPtr<GSettings> OpenInstalledSettings(const char* schemaId, const char* path) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return nullptr;
    }
    // TRUE extends the search to the parent sources, where system-wide schemas may lie. The source
    // itself is borrowed and not released here.
    const SchemaPtr schema(g_settings_schema_source_lookup(source, schemaId, TRUE));
    if (!schema) {
        return nullptr;
    }
    const gchar* fixedPath = g_settings_schema_get_path(schema.get());
    // A null fixedPath marks a relocatable schema, which needs a path from the caller. A fixed
    // schema accepts nullptr or exactly its own path.
    if (fixedPath == nullptr ? path == nullptr
                             : path != nullptr && g_strcmp0(fixedPath, path) != 0) {
        return nullptr;
    }
    return GObjectPtr<GSettings>(g_settings_new_full(schema.get(), nullptr, path));
}

bool SettingsHaveKey(GSettings* settings, const char* key) {
    const SchemaPtr schema = schemaOf(settings);
    return schema && g_settings_schema_has_key(schema.get(), key);
}

QStringList TextKeys(GSettings* settings) {
    QStringList keys;
    const SchemaPtr schema = schemaOf(settings);
    if (!schema) {
        return keys;
    }
    gchar** names = g_settings_schema_list_keys(schema.get());
    for (gchar** name = names; name != nullptr && *name != nullptr; ++name) {
        GSettingsSchemaKey* key = g_settings_schema_get_key(schema.get(), *name);
        const GVariantType* type = g_settings_schema_key_get_value_type(key);
        if (g_variant_type_equal(type, G_VARIANT_TYPE_STRING) ||
            g_variant_type_equal(type, G_VARIANT_TYPE_STRING_ARRAY)) {
            keys.push_back(QString::fromUtf8(*name));
        }
        // Each key looked up is a reference of its own, released once its type, which the key
        // owns, has been compared.
        g_settings_schema_key_unref(key);
    }
    g_strfreev(names);
    return keys;
}

QStringList ReadTexts(GSettings* settings, const char* key) {
    if (!SettingsHaveKey(settings, key)) {
        return {};
    }
    const VariantPtr value(g_settings_get_value(settings, key));
    return textsOf(value.get());
}

QStringList DefaultTexts(GSettings* settings, const char* key) {
    if (!SettingsHaveKey(settings, key)) {
        return {};
    }
    // Ignores what the user has set, so a caller can tell whether a list equals the one the schema
    // ships.
    const VariantPtr value(g_settings_get_default_value(settings, key));
    return textsOf(value.get());
}

}  // namespace tovix
