/*
 * Keeps a flat map of nodes; the tree exists only in the paths, a parent being what stands before
 * the last separator. Paths pass through absolute and then key, so that different spellings of one
 * place meet at the same entry. Lookups go through find, and additions through addNode, which also
 * fills in the parents. A relative path depends on current_, so its meaning changes after
 * setCurrentFolder.
 */
#include "FakeFileSystem.h"

#include <QStringList>
#include <algorithm>

namespace tovix {

// The root is added as a folder at once, so the current folder exists before the test adds
// anything.
FakeFileSystem::FakeFileSystem(Style style)
    : style_(style),
      current_(style == Style::Windows ? QStringLiteral("C:\\") : QStringLiteral("/")) {
    addNode(current_, true, false);
}

// In Windows style "C:\x" and "\\server" are absolute, while "C:", "C:x" and "\x" count as
// relative. The size test guards the two index reads.
bool FakeFileSystem::isAbsolute(const QString& path) const {
    if (style_ == Style::Windows) {
        return path.startsWith(QStringLiteral("\\\\")) ||
               (path.size() >= 3 && path[1] == u':' && path[2] == u'\\');
    }
    return path.startsWith(u'/');
}

// Splits the path after its root and rebuilds it part by part. With the current folder C:\,
// "TOOLS\.\grep." first becomes "C:\\TOOLS\.\grep."; skipping empty parts drops the doubled
// separator, and the result is "C:\TOOLS\grep".
QString FakeFileSystem::absolute(const QString& path) const {
    const QChar sep = separator();
    QString full = isAbsolute(path) ? path : current_ + sep + path;
    QString root;
    if (style_ == Style::Windows) {
        if (full.startsWith(QStringLiteral("\\\\"))) {
            root = QStringLiteral("\\\\");
        } else {
            root = full.left(3);
        }
    } else {
        root = QStringLiteral("/");
    }
    QStringList parts;
    for (QString part : full.mid(root.size()).split(sep, Qt::SkipEmptyParts)) {
        if (style_ == Style::Windows) {
            // "TOOL.." loses both dots, but "." and ".." are left whole for the steps below.
            while (part.endsWith(u'.') && part != u"." && part != u"..") {
                part.chop(1);
            }
        }
        if (part == u".") {
            continue;
        }
        if (part == u"..") {
            // At the root ".." has nothing to remove, so "/../a" gives "/a".
            if (!parts.isEmpty()) {
                parts.removeLast();
            }
            continue;
        }
        parts.append(part);
    }
    return root + parts.join(sep);
}

// Only the map key is upper-cased; Node::path keeps the spelling that listings show.
QString FakeFileSystem::key(const QString& absolutePath) const {
    return style_ == Style::Windows ? absolutePath.toUpper() : absolutePath;
}

// "C:\TOOLS" is cut to "C:" and gets its backslash back; "/opt" is cut to nothing and becomes "/".
// A root comes out equal to itself and yields an empty string, which ends the loop in addNode.
QString FakeFileSystem::parentOf(const QString& absolutePath) const {
    const qsizetype cut = absolutePath.lastIndexOf(separator());
    if (cut < 0) {
        return QString();
    }
    QString parent = absolutePath.left(cut);
    if (style_ == Style::Windows && parent.size() == 2 && parent[1] == u':') {
        parent += u'\\';
    }
    if (parent.isEmpty() && style_ == Style::Posix) {
        parent = QStringLiteral("/");
    }
    return parent == absolutePath ? QString() : parent;
}

void FakeFileSystem::addNode(const QString& path, bool isDirectory, bool executable) {
    const QString full = absolute(path);
    // Adding a path again replaces its node, including its kind and executable flag.
    nodes_[key(full)] = Node{full, isDirectory, executable};
    for (QString parent = parentOf(full); !parent.isEmpty(); parent = parentOf(parent)) {
        auto& node = nodes_[key(parent)];
        // A parent just created by the lookup has isDirectory false, so this one test covers both
        // a missing parent and a file that must turn into a folder.
        if (!node.isDirectory) {
            node = Node{parent, true, false};
        }
        if (parent.size() <= 3 && style_ == Style::Windows) {
            break;
        }
    }
}

void FakeFileSystem::addFile(const QString& path, bool executable) {
    addNode(path, false, executable);
}

void FakeFileSystem::addFolder(const QString& path) {
    addNode(path, true, false);
}

// Erases this one entry; nodes below a folder keep theirs.
void FakeFileSystem::remove(const QString& path) {
    nodes_.erase(key(absolute(path)));
}

// The mark is kept apart from the nodes, so it can be set before the folder is added, and the
// folder still exists for the other queries.
void FakeFileSystem::makeUnreadable(const QString& path) {
    unreadable_.insert(key(absolute(path)));
}

const FakeFileSystem::Node* FakeFileSystem::find(const QString& path) const {
    // Without this an empty path would resolve to the current folder and be found.
    if (path.isEmpty()) {
        return nullptr;
    }
    const auto it = nodes_.find(key(absolute(path)));
    return it == nodes_.end() ? nullptr : &it->second;
}

bool FakeFileSystem::exists(const QString& path) const {
    return find(path) != nullptr;
}

// The separator is looked for in the path as given, because absolute has already dropped it: "/a/"
// finds the node of "/a".
bool FakeFileSystem::isFile(const QString& path) const {
    const Node* node = find(path);
    // A file path with a trailing separator names nothing.
    return node && !node->isDirectory && !path.endsWith(separator());
}

bool FakeFileSystem::isDirectory(const QString& path) const {
    const Node* node = find(path);
    return node && node->isDirectory;
}

bool FakeFileSystem::isExecutableFile(const QString& path) const {
    return isFile(path) && find(path)->executable;
}

// Files have no content here, so each has size 0; a folder or a missing path has none.
std::optional<qint64> FakeFileSystem::fileSize(const QString& path) const {
    if (!isFile(path)) {
        return std::nullopt;
    }
    return 0;
}

// Finds the direct children by scanning the whole table for nodes whose parent has this key. The
// listing is counted even when the path is no folder.
std::vector<FileSystem::Entry> FakeFileSystem::listDirectory(const QString& path) const {
    ++listings;
    std::vector<Entry> entries;
    if (!isDirectory(path)) {
        return entries;
    }
    const QString folderKey = key(absolute(path));
    if (unreadable_.count(folderKey)) {
        return entries;
    }
    for (const auto& [nodeKey, node] : nodes_) {
        if (nodeKey != folderKey && key(parentOf(node.path)) == folderKey) {
            entries.push_back(
                Entry{node.path.mid(node.path.lastIndexOf(separator()) + 1), node.isDirectory});
        }
    }
    // The map is ordered by key, which is upper case in Windows style; sorting by the stored name
    // puts "B" before "a".
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

bool FakeFileSystem::setCurrentFolder(const QString& path) {
    // Logged before the check, so refused calls are in the list too.
    setCurrentFolderCalls.push_back(path);
    const Node* node = find(path);
    if (!node || !node->isDirectory) {
        return false;
    }
    // Takes the spelling the folder was added with, not the caller's.
    current_ = node->path;
    return true;
}

// Refuses a path already taken by a file or a folder; missing parents are created along the way.
bool FakeFileSystem::makeFolder(const QString& path) {
    if (exists(path)) {
        return false;
    }
    addFolder(path);
    return true;
}

}  // namespace tovix
