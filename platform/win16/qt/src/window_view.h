// The layer's windows on the screen: each visible window a top-level widget
// that shows its backing image, with the class cursor over it.
#pragma once

#include <cstdint>

#include "win16/ui_backend.h"

class QWidget;

namespace win16ui {

// What the layer's handle stands for on the screen: a window's widget, or a
// dialog while it runs.
class LayerWindow {
 public:
  virtual ~LayerWindow() = default;
  virtual QWidget* Widget() = 0;
  // Takes the window's new state: place, visibility, picture.
  virtual void Apply(const Win16WindowView& view) = 0;
};

void RegisterLayerWindow(std::uint16_t handle, LayerWindow* window);
void ForgetLayerWindow(std::uint16_t handle);
// Null when the handle has nothing on the screen.
LayerWindow* LayerWindowOf(std::uint16_t handle);
// The widget of a handle, to own a box or dialog; null when none is shown.
QWidget* WidgetOfWindow(std::uint16_t handle);

int ScreenSize(std::int32_t* width, std::int32_t* height);
int UpdateWindowView(const Win16WindowView* view);
void DestroyWindowView(std::uint16_t handle);
int WaitForEvents(int timeoutMs);

}  // namespace win16ui
