#pragma once

#include <sys/types.h>

#include <QString>

namespace tovix {

// Whether the folder is a real folder (not a link to one) owned by user,
// with mode 0700: nobody else may list, enter or write it.
bool IsPrivateFolder(const QString& folder, uid_t user);

// The user's runtime folder as this program trusts it: runtimeFolder when
// it is an absolute path naming a private folder (IsPrivateFolder);
// otherwise nothing (an empty text). A relative path is ignored, as the
// XDG base directory rules say, whatever the current folder holds.
QString PrivateRuntimeFolder(const QString& runtimeFolder, uid_t user);
// The same for this process: $XDG_RUNTIME_DIR (ignored as well when its
// bytes are not a name a QString carries unchanged) and the real user.
QString PrivateRuntimeFolder();

}  // namespace tovix
