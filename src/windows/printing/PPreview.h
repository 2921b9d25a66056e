// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QProgressBar;
class QSlider;
class QToolBar;
class QToolButton;
class TFQrManLst;
class TPreviewView;
class TReportPainter;

// The print preview: pages a report, zooms it, prints it, saves it as a
// report file or exports it. Made once and kept; while it is open the column
// chooser that asked for it is disabled. The pages are built in memory a few
// at a time while the window runs; until the last one is there every command
// waits and the window cannot be closed.
class TFPPreview : public QMainWindow {
    Q_OBJECT
public:
    explicit TFPPreview(QWidget *parent = nullptr);
    ~TFPPreview() override;

    // Shows `report` for `chooser` and returns when the window has closed.
    void ShowPrev(TFQrManLst &report, QWidget *chooser);

    void Progreso(int min, int max, int position);
    void Final();
    void EnableAll(bool on);
    void SetNumPages(int n);
    void T1Change();
    void ZoomChange();
    // Ctrl+plus and Ctrl+minus: the next zoom of the list.
    void ZoomIn();
    void ZoomOut();
    void ToolButton2Click();
    void SaveClick();
    void CerrarExecute();
    void Translate();
    // Page buttons.
    void SpinButton2UpClick();   // first page
    void SpinButton2DownClick(); // previous page
    void SpinButton1UpClick();   // next page
    void SpinButton1DownClick(); // last page

    // All pages are there and the commands are enabled.
    bool Ready() const;
    // Pages built so far.
    int PageCount() const;
    TFQrManLst *Report() const { return FReport; }

    QMenu *PrepararPagina1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Print = nullptr;
    QAction *Save = nullptr;
    QAction *Cerrar = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *Zoom = nullptr;
    TPreviewView *Preview = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Label22 = nullptr;
    QLabel *Label1 = nullptr;
    QSlider *T1 = nullptr;
    QToolButton *SpinButton1Up = nullptr;
    QToolButton *SpinButton1Down = nullptr;
    QToolButton *SpinButton2Up = nullptr;
    QToolButton *SpinButton2Down = nullptr;
    QLabel *StatusText = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void PreviewPageAvailable(int pageNumber);
    void PreviewProgressUpdate(int percent);
    void PreviewDblClick();
    void StatusBar1Resize();
    void generate();
    void goToPage(int page);
    void stepZoom(bool in);
    void statusPage();
    bool printPages(QPrinter &printer);
    bool saveAs(const QString &fileName, int kind, QString &error);

    TFQrManLst *FReport = nullptr;
    QPointer<QWidget> FChooser;
    std::unique_ptr<TReportPainter> FPainter;
    QEventLoop *FLoop = nullptr;
    bool FFirstPage = false;
    bool FModeless = false;
};

// Shows `report` in the program's preview window (made on first use) and
// returns when it has closed.
void ShowPreview(TFQrManLst &report, QWidget *chooser);
// The kept preview window; null before the first preview.
TFPPreview *PreviewWindow();
// Closes and frees the kept window (the end of a test).
void DestroyPreviewWindow();
