// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>

class TReportPainter;

// The preview's page view: only the page on screen is drawn, at the zoom
// chosen, on a grey desk with scroll bars when it is larger than the view.
class TPreviewView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class TFit { None, Page, Width };

    explicit TPreviewView(QWidget *parent = nullptr);

    // The pages to show (not owned); null shows the empty desk.
    void SetPainter(const TReportPainter *painter);
    void SetPage(int page);
    int Page() const { return FPage; }
    // Percent of the page's own size, or one of the fits.
    void SetZoom(int percent);
    void SetFit(TFit fit);
    TFit Fit() const { return FFit; }
    // Screen pixels per report pixel now.
    double Scale() const;
    // Where the page lies in the viewport.
    QRectF PageRect() const;

signals:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateBars();

    const TReportPainter *FPainter = nullptr;
    int FPage = 1;
    int FPercent = 100;
    TFit FFit = TFit::Page;
};
