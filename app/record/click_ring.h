#pragma once
// Where a replayed click lands: a ring around the element and a dot at the
// point, drawn for half a second over the window that took the click. It lies
// over the window's elements without being one of them: it takes no mouse
// event, has no name, and changes nothing the desk shows.

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

namespace zormia {

class ClickRing : public QWidget {
    Q_OBJECT
  public:
    // Shows the ring around `element` with the dot at `local` (in the element).
    static void show(QWidget* element, QPoint local);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    explicit ClickRing(QWidget* window);
    void showAt(QRect element, QPoint point);

    QRect element_;
    QPoint point_;
    QTimer hide_;
};

}  // namespace zormia
