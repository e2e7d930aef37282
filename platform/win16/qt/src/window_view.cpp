/*
 * Keeps the layer's windows on the screen as Qt widgets, looked up by the layer's 16-bit handle.
 * UpdateWindowView finds the handle's LayerWindow in one process-wide map, or makes a WindowView
 * at the first visible update, and passes it the new state through Apply. The map holds plain
 * pointers, so an entry has to be forgotten before its object goes away. DestroyWindowView ends
 * only the windows made here, and WaitForEvents runs the event loop only while some registered
 * widget is visible.
 */
#include "window_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <map>

#include "application.h"
#include "layer_host.h"
#include "qt_rect.h"
#include "win16/windows.h"

namespace win16ui {

using namespace win16;  // the constants under their Windows names
namespace {

std::map<std::uint16_t, LayerWindow*>& Registry() {
  static std::map<std::uint16_t, LayerWindow*> registry;
  return registry;
}

// A popup or overlapped window of the layer.  What it shows is a copy of the
// layer's backing image, taken each time the layer hands one over.
class WindowView : public QWidget, public LayerWindow {
 public:
  explicit WindowView(std::uint16_t handle) : handle_(handle) {
    // Qt does not erase the background for an opaque widget, so paintEvent has to cover the whole
    // area itself; its black fill does that where the picture is smaller.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("win16-window-%1").arg(handle));
  }

  QWidget* Widget() override { return this; }

  void Apply(const Win16WindowView& view) override {
    setWindowTitle(QString::fromUtf8(view.title ? view.title : ""));
    // A window without a caption has no frame of the window manager's.
    const bool framed = (view.style & WS_CAPTION) == WS_CAPTION;
    // The two values are opposites, so equality means the frame has to change. Otherwise the flag
    // is left alone, because setting it hides a shown window until the next show.
    if (framed == windowFlags().testFlag(Qt::FramelessWindowHint)) {
      setWindowFlag(Qt::FramelessWindowHint, !framed);
    }
    if (view.cursor == IDC_WAIT_ID) {
      setCursor(Qt::WaitCursor);
    } else {
      unsetCursor();
    }
    // The icon is told apart by the address of its pixels, so the same array is converted only
    // once.
    if (view.icon != nullptr && view.icon->pixels != iconPixels_) {
      iconPixels_ = view.icon->pixels;
      const QImage icon(reinterpret_cast<const uchar*>(view.icon->pixels), view.icon->width,
                        view.icon->height, QImage::Format_ARGB32);
      setWindowIcon(QIcon(QPixmap::fromImage(icon.copy())));
    }
    if (view.image != nullptr) {
      // QImage only wraps the layer's pixels; the copy lets picture_ be painted after this call
      // has returned.
      picture_ = QImage(reinterpret_cast<const uchar*>(view.image->pixels), view.image->width,
                        view.image->height, QImage::Format_RGB32)
                     .copy();
    }
    Place(view, framed);
    if (!view.visible) {
      hide();
    } else if (view.maximized) {
      if (!isFullScreen()) framed ? showMaximized() : showFullScreen();
    } else {
      if (isFullScreen() || isMaximized()) showNormal();
      show();
    }
    // repaint draws before Apply returns, where update would wait for the event loop to run.
    if (view.image != nullptr && isVisible()) repaint();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, picture_);
  }

  // The window manager's close goes to the window procedure as WM_CLOSE;
  // the window stays until the program destroys it.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    RequestClose(handle_);
  }

 private:
  void Place(const Win16WindowView& view, bool framed) {
    const QRect client = QtRect(view.client);
    if (framed) {
      // The frame is the window manager's: its corner goes where the layer
      // put the frame's.
      resize(client.size());
      // resize counts the client area while move places the frame's corner, hence the two
      // different rectangles.
      move(view.frame.left, view.frame.top);
    } else {
      setGeometry(client);
    }
  }

  std::uint16_t handle_;
  QImage picture_;
  const std::uint32_t* iconPixels_ = nullptr;
};

}  // namespace

void RegisterLayerWindow(std::uint16_t handle, LayerWindow* window) { Registry()[handle] = window; }

void ForgetLayerWindow(std::uint16_t handle) { Registry().erase(handle); }

LayerWindow* LayerWindowOf(std::uint16_t handle) {
  auto found = Registry().find(handle);
  return found == Registry().end() ? nullptr : found->second;
}

QWidget* WidgetOfWindow(std::uint16_t handle) {
  LayerWindow* window = LayerWindowOf(handle);
  return window && window->Widget()->isVisible() ? window->Widget() : nullptr;
}

int ScreenSize(std::int32_t* width, std::int32_t* height) {
  if (!EnsureApplication()) return 0;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 0;
  *width = screen->geometry().width();
  *height = screen->geometry().height();
  return 1;
}

int UpdateWindowView(const Win16WindowView* view) {
  if (!EnsureApplication()) return 0;
  LayerWindow* window = LayerWindowOf(view->window);
  if (window == nullptr) {
    // A window not yet shown needs no widget while it is hidden, and the call still counts as
    // done.
    if (!view->visible) return 1;
    auto* made = new WindowView(view->window);
    RegisterLayerWindow(view->window, made);
    window = made;
  }
  window->Apply(*view);
  return 1;
}

void DestroyWindowView(std::uint16_t handle) {
  auto* view = dynamic_cast<WindowView*>(LayerWindowOf(handle));
  if (view == nullptr) return;  // a dialog ends through endDialog
  // Forgotten first, so that a reused handle gets a new view. deleteLater keeps the object until
  // the event loop runs again, so a handler of it still on the stack can finish.
  ForgetLayerWindow(handle);
  view->hide();
  view->deleteLater();
}

int WaitForEvents(int timeoutMs) {
  // Zero means that nothing was waited for. No application is started here, unlike in ScreenSize
  // and UpdateWindowView.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr || NobodyCanAnswer()) return 0;
  bool anyShown = false;
  for (const auto& entry : Registry()) anyShown = anyShown || entry.second->Widget()->isVisible();
  if (!anyShown) return 0;
  WaitInEventLoop(timeoutMs);
  return 1;
}

}  // namespace win16ui
