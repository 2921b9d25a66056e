#pragma once

#include "database/ListFiles.h"

#include <QObject>
#include <QString>

#include <memory>

class TProgress;
class TQIRAData;

// The working channel list of the program and its snapshot, the state last
// loaded or saved. The list counts as modified while the two differ; no flag
// is kept. Views, editors and tools change the list in place and call
// NotifyChanged; whatever replaces the whole list goes through here.
class TListDocument : public QObject {
    Q_OBJECT
public:
    explicit TListDocument(QObject *parent = nullptr);
    ~TListDocument() override;

    TQIRAData &Data() { return *FData; }
    const TQIRAData &Data() const { return *FData; }
    const TQIRAData &Snapshot() const { return *FSnapshot; }
    bool Modified() const;
    // A list has been loaded, adopted or created since the start.
    bool IsOpen() const { return FOpen; }
    // The file the list came from or last went to; empty when it has none
    // (new, or read from the receiver).
    QString FileName() const { return FFileName; }
    TListFileKind FileKind() const { return FFileKind; }

    // Reads the file into a scratch list that becomes the list and its
    // snapshot on success; on failure nothing changes.
    bool Load(const QString &fileName, TListFileKind kind, TListFileError &error, TProgress *progress = nullptr);
    // Writes the list; on success the snapshot becomes a copy of it. An image
    // save sets every channel's Favorite from its first list, as the receiver
    // keeps it.
    bool Save(const QString &fileName, TListFileKind kind, bool extended, TListFileError &error);
    // A list read elsewhere (from the receiver) becomes the list and its snapshot.
    void Adopt(const TQIRAData &list);
    // A list brought back from a recovery file becomes the list, with the
    // name it had; the snapshot is cleared, so it counts as modified until
    // it is saved.
    void Recover(const TQIRAData &list, const QString &fileName, TListFileKind kind);
    // An empty list with a signature. The snapshot is cleared without one, so
    // a new list counts as modified until it is saved.
    void New();
    // The list was stored elsewhere (written to the receiver).
    void MarkSaved();
    // The list was changed in place.
    void NotifyChanged();

signals:
    // Load, Adopt, Recover or New put another list in place.
    void Replaced();
    // The list or its modified state changed without being replaced.
    void Changed();

private:
    void replace(const TQIRAData &list, const QString &fileName, TListFileKind kind, bool saved = true);

    std::unique_ptr<TQIRAData> FData;
    std::unique_ptr<TQIRAData> FSnapshot;
    QString FFileName;
    TListFileKind FFileKind = TListFileKind::Image;
    bool FOpen = false;
};
