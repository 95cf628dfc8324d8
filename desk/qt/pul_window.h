#pragma once
// The desk window: draws the desk's elements from the core's state, repaints an
// element when its state changes, and hands clicks and menu commands to the
// desk's handlers.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <vector>

#include "desk/pul.h"
#include "desk/qt/element_widgets.h"

class QMenu;
class QAction;
class QLabel;
class QScrollArea;

namespace zormia {

class PulWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window; its menus and the desk's element widgets come with
    // build(), which the window runs itself at the latest when it is first shown.
    PulWindow(Pul& desk, DisplayClock clock);

    // Creates the menus and the widget of every desk element in its start-up
    // look (once). The window program runs it right after the start window is on
    // screen, so that the start window appears as fast as a bare window does;
    // the script runner at once.
    void build();
    bool built() const { return built_; }
    // build(), then one paint of the desk off screen, so that the pictures the
    // elements make once and the glyphs of the desk's type are ready before the
    // desk is first shown.
    void prepare();

    Pul& desk() { return desk_; }
    // An element's widget; null before build().
    QWidget* elementWidget(ElementId id) const { return widgets_[static_cast<int>(id)]; }
    // Main menu, popup menu and submenus; null before build().
    QAction* menuAction(const QString& name) const;
    QMenu* popupMenu() const { return popup_; }
    QWidget* canvas() const { return widgets_[0]; }

    // Lamps flash and the clock runs on screen only when animated; the script
    // runner paints them at its virtual time instead.
    void setAnimated(bool animated);

    // ---- zoom ------------------------------------------------------------------
    // The whole desk (not its menus) is drawn at a zoom of 50 % to 400 %, 100 %
    // at start. The zoom is a view: it changes no element's state and no timer.
    static constexpr int kMinZoom = 50, kMaxZoom = 400;
    int zoomPercent() const { return zoomPercent_; }
    // Clamps to 50..400, lays the desk out and repaints it. The desk's point at
    // the top left of the view stays there (a desk scrolled to its top left
    // stays so).
    void setZoomPercent(int percent);
    // An element-local point in the element widget's current (zoomed) pixels to
    // the same point in the desk's own pixels (as at 100 %), and back: the
    // middle of the pixel maps to the pixel it lies in. Identity at 100 %.
    QPoint toDeskPixels(QPoint zoomedLocal) const;
    QPoint fromDeskPixels(QPoint deskLocal) const;
    // The point of element `id`'s widget that lies at `deskLocal` (in the desk's
    // own pixels): fromDeskPixels(), kept inside the widget for a point inside the
    // element, however the zoomed element's edges were rounded.
    QPoint elementPoint(ElementId id, QPoint deskLocal) const;
    // An element-local point of the element's widget (as zoomed) in the desk's own
    // pixels, kept inside the element where it was inside its widget: the way
    // back of elementPoint().
    QPoint deskPoint(ElementId id, QPoint zoomedLocal) const;

    // What the trainee's keys and wheel do (Ctrl++, Ctrl+-, Ctrl+wheel, Ctrl+0,
    // Ctrl+9): the next zoom step up or down, 100 %, and the largest zoom at
    // which the whole desk fits the window as it is now. Each shows the new
    // percentage for a second over the desk and tells zoomChosen().
    void zoomStep(int steps, QPoint anchor = QPoint());
    void zoomToActualSize();
    void zoomToFit();

    // Scrolls the desk, where it does not fit the window, so that the point
    // `local` of `element` (in its zoomed pixels) is in view.
    void bringIntoView(const QWidget* element, QPoint local);

  signals:
    // The trainee chose a zoom with the keys or the wheel.
    void zoomChosen(int percent);

  protected:
    // The wake-up for the next change of what moves on the desk, by default a
    // precise single-shot timer. Tests put wake-ups of their own in its place, on
    // a display clock they move themselves, and deliver them with animate().
    virtual void wakeAfter(int ms) { animationTimer_.start(ms); }
    virtual void cancelWake() { animationTimer_.stop(); }
    virtual bool wakePending() const { return animationTimer_.isActive(); }
    void animate();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildElements();
    void buildZoomControls();
    // Zooms to `percent`, keeping the desk point under `anchor` (a point of the
    // view) where it is.
    void applyZoom(int percent, QPoint anchor);
    void layOut(qreal zoom);
    void showZoom();
    void elementChanged(ElementId id);
    // Whether lamps flash and the clock runs on screen now: animated, shown and
    // not minimised.
    bool onScreen() const;
    void startOrStopAnimation();
    void scheduleAnimation();

    Pul& desk_;
    DisplayClock clock_;
    std::array<QWidget*, kElementCount> widgets_{};
    std::array<ElementView*, kElementCount> views_{};
    QScrollArea* scroll_ = nullptr;
    QMenu* popup_ = nullptr;
    std::vector<QAction*> actions_;
    std::vector<ElementId> flashing_;  // lamps that are lit and flash
    QTimer animationTimer_;            // flashing lamps and the clock, while on screen
    std::int64_t lampsCheckedAt_ = 0;  // on the display clock: the lamps last brought up to date
    std::int64_t nextSecond_ = 0;      // and the next second of the clock
    int zoomPercent_ = 100;
    int wheelTurn_ = 0;  // wheel turn with Ctrl held, short of a whole step
    QLabel* zoomOverlay_ = nullptr;
    QTimer zoomOverlayTimer_;
    bool animated_ = false;
    bool maximiseChecked_ = false;  // the first expose has been looked at
    bool built_ = false;
};

}  // namespace zormia
