#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace tovix {

// The per-user settings store: sections of keys holding text, kept in one
// INI file. Section and key names compare without regard to letter case
// (the spelling first written is kept); values read back exactly as written.
//
// Every write is visible to the next read at once. Outside a batch a write
// replaces the file at once (atomically); inside a batch the file is
// replaced once, when the outermost batch ends. Before every read or write
// the store checks whether the file changed on disk (a hand edit) and
// reloads it, so such edits are neither missed nor overwritten.
class SettingsStore {
  public:
    // The application name every value lives under.
    static constexpr const char* kApplicationName = "TovixLanch";

    // Opens (or prepares to create) the store in the given file.
    explicit SettingsStore(QString filePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $XDG_CONFIG_HOME/TovixLanch/TovixLanch.ini (default ~/.config).
    static QString defaultFilePath();
    QString filePath() const;

    // The stored text, or defaultValue when the key has no value.
    QString ReadSetting(const QString& section, const QString& key,
                        const QString& defaultValue = QString());
    // False when the file could not be replaced; the value is kept in memory
    // and visible to reads all the same, and goes to the file with the next
    // replacement that succeeds. Inside a batch the answer only tells
    // whether the file can be written at all (see lastWriteSucceeded).
    // False too, and nothing is stored, for a value too long for one line of
    // the file (about a megabyte).
    bool WriteSetting(const QString& section, const QString& key, const QString& value);
    // False when the key does not exist (or the file could not be replaced).
    bool RemoveSetting(const QString& section, const QString& key);

    // Typed reads. On success the field takes the value and true is
    // returned; when the text is not a number or does not fit, the field
    // keeps what it held and false is returned.
    bool ReadInt16(const QString& section, const QString& key, std::int16_t defaultValue,
                   std::int16_t& field);
    // The default is given as its decimal text.
    bool ReadSingle(const QString& section, const QString& key, const QString& defaultText,
                    float& field);
    void ReadText(const QString& section, const QString& key, const QString& defaultValue,
                  QString& field);

    void WriteInt16(const QString& section, const QString& key, std::int16_t value);
    void WriteSingle(const QString& section, const QString& key, float value);

    // Groups the writes of one user action into one file replacement.
    class Batch {
      public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        SettingsStore& store_;
    };

    // A problem met while reading the file (it could not be parsed and was
    // kept as a dated backup, or it could not be read at all). Returned once:
    // the next call gives nothing until a new problem arises.
    std::optional<QString> takeProblem();

    // A number that changes whenever what the store holds may have changed:
    // a write or removal that changed something, or the file read again
    // after a change on disk (which it looks for first, as a read does).
    // Equal numbers mean that every read gives what it gave before.
    std::uint64_t revision();

    // Whether the last file replacement succeeded.
    bool lastWriteSucceeded() const;
    // Why the last replacement failed, in words (the system's reason where
    // it gave one); empty after a success.
    QString lastWriteError() const;
    // True while the store does not replace its file because it does not
    // know what the file holds: the file could not be read, or it could not
    // be parsed and could not be kept aside. Looks at the file first; every
    // write fails until a later look can read it.
    bool writesRefused();
    // The sections of the changes the file does not hold yet (their
    // replacement failed), in the order they were first changed; empty when
    // the file holds everything written.
    QStringList unsavedSections() const;
    // How many times this store has replaced its file.
    std::uint64_t replacementCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace tovix
