#pragma once

#include <QMainWindow>

// The program's main window.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(QWidget *parent = nullptr);
    ~TFMain() override;
};
