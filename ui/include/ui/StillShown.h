#pragma once
// "Only while the screen is still shown": a screen takes one before its first co_await and
// tests it after every co_await before touching itself or its children.
//
//   const StillShown shown(this);
//   auto result = co_await service.load();
//   if (!shown) co_return;
//
// It holds a QPointer, so it turns false once the screen is deleted. GUI thread only.

#include <QPointer>
#include <QWidget>

namespace corvane::ui {

class StillShown {
 public:
  explicit StillShown(QWidget* screen) : _screen(screen) {}

  explicit operator bool() const { return !_screen.isNull(); }
  QWidget* screen() const { return _screen.data(); }

 private:
  QPointer<QWidget> _screen;
};

}  // namespace corvane::ui
