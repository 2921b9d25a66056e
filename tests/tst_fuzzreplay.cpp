// SPDX-License-Identifier: GPL-3.0-or-later
// One fuzz target's harness, built with the normal compiler, over the crash
// reproducers kept for it, its seeds and the generated full-size lists: what
// once broke a reader must not again, and the harness itself stays in use.

#include "SeedLists.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

class TstFuzzReplay : public QObject {
    Q_OBJECT

private slots:
    void replay_data();
    void replay();
};

void TstFuzzReplay::replay_data()
{
    QTest::addColumn<QByteArray>("bytes");
    int rows = 0;
    for (const char *kind : {"regressions", "seeds"}) {
        const QDir dir(QStringLiteral(QIRA_FUZZ_DIR "/%1/" QIRA_FUZZ_TARGET).arg(QLatin1String(kind)));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            QTest::addRow("%s/%s", kind, qPrintable(name)) << file.readAll();
            ++rows;
        }
    }
    for (const TSeedFile &seed : GeneratedSeeds(QIRA_FUZZ_TARGET)) {
        QTest::addRow("generated/%s", seed.Name.constData()) << seed.Bytes;
        ++rows;
    }
    if (rows == 0)
        QSKIP("nothing to replay for " QIRA_FUZZ_TARGET);
}

void TstFuzzReplay::replay()
{
    QFETCH(QByteArray, bytes);
    // libFuzzer cuts what it reads at the target's max_len: a longer seed
    // would never reach the harness whole.
    QVERIFY(bytes.size() <= QIRA_FUZZ_MAX_LEN);
    // A broken check aborts, and QtTest's crash report names no row: this
    // line does.
    qInfo("%lld bytes", qlonglong(bytes.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
}

QTEST_GUILESS_MAIN(TstFuzzReplay)
#include "tst_fuzzreplay.moc"
