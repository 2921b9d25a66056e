// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/printing/PreviewView.h"

#include "render/ReportPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
// Draws one page of a report on a scrollable desk. Scale() turns the percentage or fit into a
// factor, PageRect() places the page with it and with the bar positions, and paintEvent() hands
// both to the painter. The setters store their value and schedule a repaint; those that can change
// the drawn size also refresh the bars first. The painter is borrowed, so its owner must keep it
// alive or call SetPainter(nullptr) before freeing it.
constexpr int Desk = 10; // grey border around the page
}

TPreviewView::TPreviewView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setAutoFillBackground(false);
    // paintEvent() must cover the whole viewport, because Qt no longer erases it beforehand.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPreviewView::SetPainter(const TReportPainter *painter)
{
    FPainter = painter;
    updateBars();
    viewport()->update();
}

void TPreviewView::SetPage(int page)
{
    // Setting the page already shown schedules no repaint.
    if (page == FPage)
        return;
    FPage = page;
    viewport()->update();
}

void TPreviewView::SetZoom(int percent)
{
    FFit = TFit::None;
    FPercent = std::clamp(percent, 5, 800);
    updateBars();
    viewport()->update();
}

void TPreviewView::SetFit(TFit fit)
{
    FFit = fit;
    updateBars();
    viewport()->update();
}

double TPreviewView::Scale() const
{
    if (!FPainter)
        return 1.0;
    const QSizeF paper = FPainter->PaperSize();
    // The floor of 10 keeps the fit from going negative: a viewport 15 wide would otherwise leave
    // -5.
    const double w = std::max(10, viewport()->width() - 2 * Desk);
    const double h = std::max(10, viewport()->height() - 2 * Desk);
    switch (FFit) {
    case TFit::Page:
        // The smaller ratio shows the whole page: 800 x 600 free for paper of 1000 x 1200 gives
        // 0.8 and 0.5, so 0.5.
        return std::min(w / paper.width(), h / paper.height());
    case TFit::Width:
        // The vertical bar will take room: fit without it.
        return (w - (verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width())) /
               paper.width();
    default:
        return FPercent / 100.0;
    }
}

QRectF TPreviewView::PageRect() const
{
    if (!FPainter)
        return {};
    const QSizeF size = FPainter->PaperSize() * Scale();
    // In a view 800 wide, a page of 600 starts at x = 100; a page of 1000 with the bar at 50
    // starts at 10 - 50 = -40.
    const QSize view = viewport()->size();
    // Centred while it fits, else scrolled.
    const double x = size.width() + 2 * Desk <= view.width() ? (view.width() - size.width()) / 2
                                                              : Desk - horizontalScrollBar()->value();
    const double y = size.height() + 2 * Desk <= view.height() ? (view.height() - size.height()) / 2
                                                                : Desk - verticalScrollBar()->value();
    return {QPointF(x, y), size};
}

void TPreviewView::updateBars()
{
    if (!FPainter) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    const QSizeF size = FPainter->PaperSize() * Scale();
    const QSize view = viewport()->size();
    // The range is the overflow with the desk on both sides: a page of 1000 in a view of 800 gives
    // 220, and at 220 its right edge lies at 790, leaving the border visible.
    horizontalScrollBar()->setRange(0, std::max(0, int(size.width()) + 2 * Desk - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, int(size.height()) + 2 * Desk - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void TPreviewView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (!FPainter)
        return;
    const QRectF page = PageRect();
    p.fillRect(page.translated(3, 3), QColor(0x50, 0x50, 0x50));
    p.fillRect(page, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Keeps report items that reach past the paper off the desk.
    p.setClipRect(page);
    FPainter->PaintPage(p, FPage, page, Scale());
}

void TPreviewView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The fits depend on the viewport size, so the drawn size and the overflow change with it.
    updateBars();
}

void TPreviewView::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit DoubleClicked();
    event->accept();
}

void TPreviewView::scrollContentsBy(int, int)
{
    // The deltas are not needed, since PageRect() reads the bar positions when painting.
    viewport()->update();
}
