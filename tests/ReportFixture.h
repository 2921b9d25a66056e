// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small reports for the printing tests: a measurer with a fixed advance and a
// table model built from rows of text.

#include "printing/QrManLst.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace reportfixture {

// Every character is 6 pixels wide, 7 in bold, at 10 points; other sizes scale.
class TFixedMeasure final : public TTextMeasure {
public:
    double TextWidth(const QString &text, int pointSize, bool bold) override
    {
        ++Calls;
        return double(text.size()) * (bold ? 7 : 6) * pointSize / 10.0;
    }
    int Calls = 0;
};

// Rows of cells; row pictures (PNG-like bytes) when given.
class TRowsModel final : public QAbstractTableModel {
public:
    TRowsModel(QStringList headers, QList<QStringList> rows, QList<QByteArray> pictures = {})
        : FHeaders(std::move(headers)), FRows(std::move(rows)), FPictures(std::move(pictures))
    {
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(FRows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(FHeaders.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return FRows.at(index.row()).value(index.column());
        if (role == RowPictureRole && index.column() == 0 && index.row() < FPictures.size())
            return FPictures.at(index.row());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(FHeaders.value(section)) : QVariant();
    }

private:
    QStringList FHeaders;
    QList<QStringList> FRows;
    QList<QByteArray> FPictures;
};

// `rows` rows of `columns` cells "r<row>c<col>"; headers "H0".."Hn".
inline TRowsModel *gridModel(int rows, int columns)
{
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers << QStringLiteral("H%1").arg(c);
    QList<QStringList> cells;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << QStringLiteral("r%1c%2").arg(r).arg(c);
        cells << row;
    }
    return new TRowsModel(headers, cells);
}

// Every column of `model` in order, "Núm" first when asked.
inline TReportRequest requestFor(const QAbstractItemModel &model, bool num = false, int blocks = 1)
{
    TReportRequest req;
    req.Title = QStringLiteral("Listado de Canales");
    if (num)
        req.Columns << TChosenColumn{QStringLiteral("Núm"), NumCode};
    for (int c = 0; c < model.columnCount(); ++c)
        req.Columns << TChosenColumn{model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), c};
    req.Blocks = blocks;
    return req;
}

inline void build(TFQrManLst &rep, const QAbstractItemModel &model, const TReportRequest &req)
{
    TFixedMeasure measure;
    rep.BeginRep(TReportData::FromModel(model), req, measure);
}

} // namespace reportfixture
