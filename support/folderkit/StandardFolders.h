// The user's desktop, menu and data folders as the desktop's settings name them, each with a trailing
// "/". Kept in the header so that the uninstaller, which must still run once the installed libraries are
// gone, holds its own copy.
#pragma once

#include <QStandardPaths>
#include <QString>

#include <string>

// Empty when the desktop names no such folder.
inline std::string StandardFolder(QStandardPaths::StandardLocation location) {
    std::string folder = QStandardPaths::writableLocation(location).toStdString();
    if (!folder.empty() && !folder.ends_with('/')) {
        folder += '/';
    }
    return folder;
}
