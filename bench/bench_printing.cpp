// SPDX-License-Identifier: GPL-3.0-or-later
// Reports of a full list (2500 channels, "Núm" and the nine channel columns,
// contents fitted): snapshot and layout with 1 and 5 blocks, the measuring
// alone, the preview's open (layout, first pages, first page painted), a page
// or zoom change, the PDF, CSV and HTML files, and 10 000 rows against 2500.
#include "DbFixture.h"
#include "ReportFixture.h"

#include "database/QIRAData.h"
#include "printing/ListTable.h"
#include "printing/ReportExport.h"
#include "render/PrintMeasure.h"
#include "render/ReportPainter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

TQIRAData *gDb = nullptr;

void layout(TFQrManLst &rep, const QAbstractItemModel &model, int blocks)
{
    TFontMeasure measure;
    rep.BeginRep(TReportData::FromModel(model), reportfixture::requestFor(model, true, blocks), measure);
}

void BM_BeginRep(benchmark::State &state)
{
    TListTableModel model(*gDb, TListTableModel::Channels);
    for (auto _ : state) {
        TFQrManLst rep;
        layout(rep, model, int(state.range(0)));
        benchmark::DoNotOptimize(rep.ContentRight());
    }
}
BENCHMARK(BM_BeginRep)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_MeasureOnly(benchmark::State &state)
{
    TListTableModel model(*gDb, TListTableModel::Channels);
    const TReportData data = TReportData::FromModel(model);
    for (auto _ : state) {
        TFontMeasure measure;
        double w = 0;
        for (const QStringList &row : data.Cells)
            for (const QString &cell : row)
                w += measure.TextWidth(cell, 10, false);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_MeasureOnly)->Unit(benchmark::kMillisecond);

QImage screenPage()
{
    QImage img(640, 860, QImage::Format_RGB32);
    img.fill(Qt::gray);
    return img;
}

// "Imprimir" to the first page on screen: layout, the first pages, one paint.
void BM_FirstPage(benchmark::State &state)
{
    TListTableModel model(*gDb, TListTableModel::Channels);
    QImage img = screenPage();
    for (auto _ : state) {
        TFQrManLst rep;
        layout(rep, model, 1);
        rep.GeneratePages(2);
        TReportPainter painter(rep);
        QPainter p(&img);
        painter.PaintPage(p, 1, QRectF(10, 10, 600, 840), 1.0);
    }
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond);

// One page drawn at a zoom, as a page or zoom change redraws it.
void BM_PagePaint(benchmark::State &state)
{
    TListTableModel model(*gDb, TListTableModel::Channels);
    TFQrManLst rep;
    layout(rep, model, 1);
    while (!rep.GeneratePages(64)) {
    }
    TReportPainter painter(rep);
    QImage img(1600, 2300, QImage::Format_RGB32);
    const double zoom = state.range(0) / 100.0;
    int page = 1;
    for (auto _ : state) {
        QPainter p(&img);
        painter.PaintPage(p, page, QRectF(QPointF(0, 0), painter.PaperSize() * zoom), zoom);
        page = page % rep.PageCount() + 1;
    }
}
BENCHMARK(BM_PagePaint)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_Pdf(benchmark::State &state)
{
    TListTableModel model(*gDb, TListTableModel::Channels);
    TFQrManLst rep;
    layout(rep, model, 1);
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QString error;
        WriteReportPdf(rep, &buffer, error);
        state.counters["bytes"] = double(bytes.size());
    }
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond);

void BM_CsvHtml(benchmark::State &state)
{
    TListTableModel model(*gDb, TListTableModel::Channels);
    TFQrManLst rep;
    layout(rep, model, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(state.range(0) ? ReportHtml(rep) : ReportCsv(rep));
    }
}
BENCHMARK(BM_CsvHtml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Rows of ten columns: the layout and the pages grow linearly with the rows.
void BM_Rows(benchmark::State &state)
{
    std::unique_ptr<reportfixture::TRowsModel> model(reportfixture::gridModel(int(state.range(0)), 9));
    for (auto _ : state) {
        TFQrManLst rep;
        layout(rep, *model, 1);
        while (!rep.GeneratePages(64)) {
        }
        benchmark::DoNotOptimize(rep.Pages().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Rows)->Arg(2500)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TQIRAData db;
    fixture::FillFullList(db);
    gDb = &db;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
