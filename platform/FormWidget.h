#pragma once

#include <QWidget>

class TForm;

// The Qt window behind a TForm: it shows the form's surface and turns Qt's events into the
// form's handlers.
class FormWidget : public QWidget
{
public:
    explicit FormWidget(TForm& form);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TForm& form_;
    int wheelAccumulator_ = 0;
};
