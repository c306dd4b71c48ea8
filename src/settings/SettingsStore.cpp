/*
 * Holds the settings file as an IniDocument in memory and keeps the two in step. Calls that read
 * or change values first run Impl::refresh, which has load take in a file changed on disk. A
 * change then goes into the document and onto the pending list, and finish flushes it to the file
 * or leaves it for the end of the batch. A failed flush keeps the pending list, so load can lay
 * those changes over a newer file and a later flush can try again.
 */
#include "settings/SettingsStore.h"

#include <QFile>
#include <QStandardPaths>
#include <vector>

#include "settings/AtomicFileWrite.h"
#include "settings/BrokenFileBackup.h"
#include "settings/FileWatch.h"
#include "settings/IniDocument.h"
#include "settings/NumberText.h"

namespace tovix {

namespace {

// A change made in memory that is not in the file yet. Kept so that it can
// be laid over the file again when the file changes on disk first.
struct PendingChange {
    // When true, the key is to be removed and value is ignored. A key may occur several times in
    // the list; replaying from front to back leaves its last change in force.
    bool remove = false;
    QString section;
    QString key;
    QString value;
};

QString ProblemReason(IniDocument::ProblemKind kind) {
    using Kind = IniDocument::ProblemKind;
    switch (kind) {
        case Kind::FileTooLarge:
            return QStringLiteral("ファイルが大きすぎます");
        case Kind::NulByte:
            return QStringLiteral("NUL 文字が含まれています");
        case Kind::InvalidUtf8:
            return QStringLiteral("UTF-8 の文字として読めないバイトがあります");
        case Kind::LineTooLong:
            return QStringLiteral("行が長すぎます");
        case Kind::StrayCarriageReturn:
            return QStringLiteral("行の途中に CR 文字があります");
        case Kind::BadSectionHeader:
            return QStringLiteral("セクション名の行が正しくありません");
        case Kind::KeyOutsideSection:
            return QStringLiteral("最初のセクションより前にキーがあります");
        case Kind::MissingEquals:
            return QStringLiteral("「=」のない行があります");
        case Kind::EmptyKey:
            return QStringLiteral("キー名が空です");
        case Kind::BadQuotedText:
            return QStringLiteral("引用符で囲んだ文字列が正しくありません");
    }
    return QString();
}

QString ProblemSummary(const std::vector<IniDocument::Problem>& problems) {
    const IniDocument::Problem& first = problems.front();
    QString summary =
        first.line > 0
            ? QStringLiteral("%1 行目: %2").arg(first.line).arg(ProblemReason(first.kind))
            : ProblemReason(first.kind);
    if (problems.size() > 1) {
        summary += QStringLiteral("、ほか %1 か所").arg(problems.size() - 1);
    }
    return summary;
}

}  // namespace

struct SettingsStore::Impl {
    // path must stay declared before watch: members are initialized in declaration order, and
    // watch is built from path because the parameter has been moved from.
    explicit Impl(QString filePath)
        : path(std::move(filePath)), watch(QFile::encodeName(path), IniDocument::kMaxFileBytes) {}

    QString path;
    IniDocument document;
    FileWatch watch;
    int batchDepth = 0;
    bool checkedInBatch = false;
    std::vector<PendingChange> pending;
    bool dirty = false;          // the document holds what the file does not
    bool writesBlocked = false;  // the file must not be replaced (it could not be kept)
    bool lastWriteOk = true;
    QString lastWriteError;
    // Why the file is not replaced while writesBlocked holds.
    QString blockedReason;
    std::uint64_t replacements = 0;
    std::uint64_t revision = 0;
    std::optional<QString> problem;

    // Before every operation: take in a change of the file on disk. Inside a
    // batch only the first operation looks; the batch's end looks again.
    void refresh() {
        if (batchDepth > 0) {
            if (checkedInBatch) {
                return;
            }
            checkedInBatch = true;
        }
        if (std::optional<FileSnapshot> snapshot = watch.check()) {
            load(*snapshot);
        }
    }

    void load(const FileSnapshot& snapshot) {
        watch.accept(snapshot);
        ++revision;
        if (snapshot.state == FileSnapshot::State::Unreadable) {
            // Its contents are unknown, so it is not replaced; the document
            // keeps what it held.
            writesBlocked = true;
            blockedReason =
                QStringLiteral("ファイルを読み込めません: %1").arg(qt_error_string(snapshot.error));
            problem = QStringLiteral(
                          "設定ファイル「%1」を読み込めません（%2）。\n"
                          "このファイルには書き込まないため、設定の変更は保存されません。")
                          .arg(path, qt_error_string(snapshot.error));
            return;
        }

        std::vector<IniDocument::Problem> problems;
        if (snapshot.state == FileSnapshot::State::Read) {
            document = IniDocument::Parse(snapshot.bytes, problems);
        } else {
            document = IniDocument();
            if (snapshot.state == FileSnapshot::State::TooLarge) {
                problems.push_back({0, IniDocument::ProblemKind::FileTooLarge});
            }
        }
        writesBlocked = false;
        dirty = false;
        if (!problems.empty()) {
            // The backup has to come before any flush, because a flush replaces the original with
            // only the parts that could be read. If no backup can be made, writing is blocked
            // instead.
            if (const std::optional<QString> backup = BackUpBrokenFile(path, snapshot)) {
                dirty = true;  // the file gets what could be read
                problem =
                    QStringLiteral(
                        "設定ファイル「%1」に読み取れない部分がありました（%2）。\n"
                        "読み取れた設定で続けます。元のファイルは「%3」として残してあります。")
                        .arg(path, ProblemSummary(problems), *backup);
            } else {
                writesBlocked = true;
                blockedReason = QStringLiteral(
                    "ファイルに読み取れない部分があり、元のファイルを残せませんでした");
                problem = QStringLiteral(
                              "設定ファイル「%1」に読み取れない部分がありました（%2）。\n"
                              "元のファイルを残せなかったため、このファイルには書き込みません。"
                              "設定の変更は保存されません。")
                              .arg(path, ProblemSummary(problems));
            }
        }
        // Changes not yet in the file win over the disk for their own keys; other keys keep what
        // was read. With StartMode=1 pending and StartPos edited to 2 by hand, the document ends
        // up with both.
        for (const PendingChange& change : pending) {
            if (change.remove) {
                document.remove(change.section, change.key);
            } else {
                document.set(change.section, change.key, change.value);
            }
            dirty = true;
        }
        if (dirty && batchDepth == 0) {
            flush();
        }
    }

    bool flush() {
        if (!dirty) {
            return true;
        }
        if (writesBlocked) {
            return failed(blockedReason);
        }
        const QByteArray bytes = document.serialize();
        // Checked before the file is touched. The watch was given the same limit, so a larger file
        // would not be read back.
        if (bytes.size() > IniDocument::kMaxFileBytes) {
            return failed(ProblemReason(IniDocument::ProblemKind::FileTooLarge));
        }
        const AtomicWriteResult result = ReplaceFileAtomically(path, bytes);
        if (!result.ok) {
            return failed(result.error);
        }
        lastWriteOk = true;
        lastWriteError.clear();
        // The watch learns the new fingerprint so that the store's own write is not taken for an
        // outside edit. pending may be cleared only after a successful replacement, since load
        // replays it after a failed one.
        watch.acceptWritten(result.fingerprint, bytes);
        pending.clear();
        dirty = false;
        ++replacements;
        return true;
    }

    // Records the reason and returns false for the caller to pass on. dirty and pending stay set,
    // so the next flush tries again.
    bool failed(const QString& reason) {
        lastWriteOk = false;
        lastWriteError = reason;
        return false;
    }

    // After a change to the document: outside a batch it goes to the file.
    bool finish() { return batchDepth > 0 ? !writesBlocked : flush(); }

    void endBatch() {
        // The depth must fall before refresh runs: at 0, refresh looks at the file again, which
        // merges a hand edit made during the batch before the file is replaced. With nested
        // batches, 2 falls to 1 here and nothing is written.
        if (--batchDepth > 0) {
            return;
        }
        checkedInBatch = false;
        refresh();
        flush();
    }
};

SettingsStore::SettingsStore(QString filePath) : d(std::make_unique<Impl>(std::move(filePath))) {
    // Reading at once lets takeProblem report trouble from the start. A broken file that could be
    // backed up is already rewritten here.
    d->refresh();
}

// Defined here because unique_ptr needs the complete Impl to delete it. It writes nothing, so
// changes still pending go with the object.
SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           QLatin1StringView(kApplicationName) + u'/' + QLatin1StringView(kApplicationName) +
           QStringLiteral(".ini");
}

QString SettingsStore::filePath() const {
    return d->path;
}

QString SettingsStore::ReadSetting(const QString& section, const QString& key,
                                   const QString& defaultValue) {
    d->refresh();
    const QString* value = d->document.value(section, key);
    return value ? *value : defaultValue;
}

bool SettingsStore::WriteSetting(const QString& section, const QString& key, const QString& value) {
    d->refresh();
    // A TooLong value leaves pending and revision alone. An unchanged one still goes on to finish,
    // which retries an earlier failed replacement when no batch is open.
    switch (d->document.set(section, key, value)) {
        case IniDocument::SetResult::TooLong:
            return false;
        case IniDocument::SetResult::Unchanged:
            break;
        case IniDocument::SetResult::Changed:
            d->pending.push_back(PendingChange{false, section, key, value});
            d->dirty = true;
            ++d->revision;
            break;
    }
    return d->finish();
}

bool SettingsStore::RemoveSetting(const QString& section, const QString& key) {
    d->refresh();
    if (!d->document.remove(section, key)) {
        return false;
    }
    d->pending.push_back(PendingChange{true, section, key, QString()});
    d->dirty = true;
    ++d->revision;
    return d->finish();
}

bool SettingsStore::ReadInt16(const QString& section, const QString& key, std::int16_t defaultValue,
                              std::int16_t& field) {
    // The default passes through the same parser as a stored value, but stands in only for a
    // missing key. A stored "40000" exceeds 32767, so the field stays as it was and the result is
    // false.
    const std::optional<std::int16_t> number =
        ParseInt16(ReadSetting(section, key, Int16Text(defaultValue)));
    if (!number) {
        return false;
    }
    field = *number;
    return true;
}

bool SettingsStore::ReadSingle(const QString& section, const QString& key,
                               const QString& defaultText, float& field) {
    const std::optional<float> number = ParseSingle(ReadSetting(section, key, defaultText));
    if (!number) {
        return false;
    }
    field = *number;
    return true;
}

void SettingsStore::ReadText(const QString& section, const QString& key,
                             const QString& defaultValue, QString& field) {
    field = ReadSetting(section, key, defaultValue);
}

void SettingsStore::WriteInt16(const QString& section, const QString& key, std::int16_t value) {
    WriteSetting(section, key, Int16Text(value));
}

void SettingsStore::WriteSingle(const QString& section, const QString& key, float value) {
    WriteSetting(section, key, SingleText(value));
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    // Only counts; the first operation in the batch looks at the file. The store must outlive the
    // batch, whose destructor uses it.
    ++store_.d->batchDepth;
}

SettingsStore::Batch::~Batch() {
    store_.d->endBatch();
}

std::optional<QString> SettingsStore::takeProblem() {
    d->refresh();
    std::optional<QString> problem = std::move(d->problem);
    // A moved-from optional still counts as holding a value, so without the reset the next call
    // would return an emptied problem.
    d->problem.reset();
    return problem;
}

bool SettingsStore::lastWriteSucceeded() const {
    return d->lastWriteOk;
}

QString SettingsStore::lastWriteError() const {
    return d->lastWriteError;
}

bool SettingsStore::writesRefused() {
    d->refresh();
    return d->writesBlocked;
}

QStringList SettingsStore::unsavedSections() const {
    QStringList sections;
    for (const PendingChange& change : d->pending) {
        // "VIEWMODE" followed by "ViewMode" gives one entry, spelled as first written. During a
        // batch the list also covers changes whose write has not been attempted yet.
        if (!sections.contains(change.section, Qt::CaseInsensitive)) {
            sections.push_back(change.section);
        }
    }
    return sections;
}

std::uint64_t SettingsStore::revision() {
    // A hand edit must be loaded before the number is returned, or equal numbers could hide
    // changed contents.
    d->refresh();
    return d->revision;
}

std::uint64_t SettingsStore::replacementCount() const {
    return d->replacements;
}

}  // namespace tovix
