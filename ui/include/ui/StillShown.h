#pragma once
// "Only while the screen is still shown": a screen takes one before its first co_await and
// tests it after every co_await before touching itself or its children.
//
//   const StillShown shown(this);
//   auto result = co_await service.load();
//   if (!shown) co_return;
//
// It turns false once the screen is deleted, and already when the screen, or a widget holding
// it, is withdrawn from the shown page: pages and sections are removed with deleteLater, and a
// result arriving before that deletion must not land on a screen the user no longer sees.
// Whoever removes a page or a section calls withdraw() on it first. GUI thread only.

#include <QPointer>
#include <QWidget>

namespace corvane::ui {

class StillShown {
 public:
  explicit StillShown(QWidget* screen) : _screen(screen) {}

  explicit operator bool() const { return !_screen.isNull() && !isWithdrawn(_screen); }
  QWidget* screen() const { return _screen.data(); }

  // Marks `removed` as no longer part of the shown page, for good.
  static void withdraw(QWidget* removed) { removed->setProperty(kWithdrawn, true); }
  // True when `widget` or one of its ancestors has been withdrawn.
  static bool isWithdrawn(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
      if (w->property(kWithdrawn).toBool()) return true;
    }
    return false;
  }

 private:
  static constexpr const char* kWithdrawn = "corvaneWithdrawn";

  QPointer<QWidget> _screen;
};

}  // namespace corvane::ui
