#pragma once

#include <QString>
#include <QStringList>

namespace tovix {

// The kinds of server the network drive dialog connects to, as address
// schemes: Windows shares, SSH, FTP and WebDAV (plain and over TLS).
inline const QStringList kServerAddressSchemes = {QStringLiteral("smb"), QStringLiteral("sftp"),
                                                  QStringLiteral("ftp"), QStringLiteral("dav"),
                                                  QStringLiteral("davs")};

// Whether a typed text is a server address the dialog can connect to: one
// of those schemes and a server name, for example "smb://nas/photos" or
// "sftp://me@host:2222/". Blanks around the text are ignored.
bool IsServerAddress(const QString& text);

}  // namespace tovix
