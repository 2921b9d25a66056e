// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CRC32.h"

#include <QTest>

// Compares CalcCRC32 with fixed results through both of its overloads, then uses it as the
// reference for UpdateCRC32 fed in two pieces. Qt Test pairs knownValues with knownValues_data by
// name and runs it once for each row.
class TstCrc32 : public QObject {
    Q_OBJECT
private slots:
    void knownValues_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint32>("crc");
        // With no data the start value and the final inversion cancel out: 0xFFFFFFFF ^ 0xFFFFFFFF
        // = 0.
        QTest::newRow("empty") << QByteArray() << 0x00000000u;
        QTest::newRow("check") << QByteArray("123456789") << 0xCBF43926u;
        QTest::newRow("a") << QByteArray("a") << 0xE8B7BE43u;
        QTest::newRow("zero byte") << QByteArray(1, '\0') << 0xD202EF8Du;
        QTest::newRow("fox") << QByteArray("The quick brown fox jumps over the lazy dog") << 0x414FA339u;
        QTest::newRow("2048 zeros") << QByteArray(2048, '\0') << 0xF1E8BA9Eu;
    }
    void knownValues()
    {
        QFETCH(QByteArray, data);
        QFETCH(quint32, crc);
        QCOMPARE(CalcCRC32(data), crc);
        QCOMPARE(CalcCRC32(data.constData(), data.size()), crc);
    }

    // The running register gives the same result in any split.
    void pieces()
    {
        QByteArray data;
        for (int i = 0; i < 5000; ++i)
            data.append(char(i * 7 + (i >> 3)));
        // Cuts 0 and 5000 make one piece empty, so an update of length zero has to return the
        // register unchanged.
        for (int cut : {0, 1, 2047, 4999, 5000}) {
            // The register passes between the calls uninverted; the inversion belongs after the
            // last piece.
            quint32 r = UpdateCRC32(data.constData(), cut, 0xFFFFFFFFu);
            r = UpdateCRC32(data.constData() + cut, data.size() - cut, r);
            QCOMPARE(r ^ 0xFFFFFFFFu, CalcCRC32(data));
        }
    }
};

QTEST_GUILESS_MAIN(TstCrc32)
#include "tst_crc32.moc"
