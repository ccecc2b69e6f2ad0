#pragma once
// What a widget test does as a user: find a control by the text it shows, click it, type into
// it, wait for the screen to change, and keep a picture of it. `root` null searches every
// top-level window. Finders see only widgets that are visible on screen. GUI thread only.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <functional>

#include "QtPrinters.h"

namespace corvane::ui {
class TextField;
}

namespace corvane::test {

class UiDriver {
 public:
  UiDriver() = delete;

  // A button whose label (or accessible name, for icon buttons) is `text`.
  static QAbstractButton* findButton(const QString& text, QWidget* root = nullptr);
  // A kit text field whose label or hint is `labelOrHint`.
  static ui::TextField* findField(const QString& labelOrHint, QWidget* root = nullptr);
  // A label showing exactly `text`.
  static QLabel* findLabel(const QString& text, QWidget* root = nullptr);
  // A control that a screen reader names `name` and can press.
  static QWidget* findAccessible(const QString& name, QWidget* root = nullptr);
  // Runs the control's press action, as a screen reader does.
  static bool pressAccessibly(QWidget* widget);
  // Every text shown by visible labels and buttons, in widget order.
  static QStringList visibleTexts(QWidget* root = nullptr);

  // Shows the window and makes it the active one, as a user's click on it would; keyboard focus
  // only exists in the active window.
  static bool showActive(QWidget* window);
  static void click(QWidget* widget);
  // Focuses the field and types `text` key by key at the end of what it holds.
  static void type(ui::TextField* field, const QString& text);
  static void type(QLineEdit* edit, const QString& text);
  // Puts `text` on the clipboard and pastes it with Ctrl+V at the end of what the field holds.
  static void paste(ui::TextField* field, const QString& text);

  // Runs the event loop until `condition` holds; false if it still does not after `timeout`.
  static bool waitUntil(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Saves what `widget` shows as a PNG file.
  static bool grabPng(QWidget* widget, const QString& path);
};

}  // namespace corvane::test
