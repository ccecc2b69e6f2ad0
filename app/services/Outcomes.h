#pragma once
// How the record and accounting screens tell the user how an action went: snack bars at the
// bottom of the page, green for a success, red for a failure or a refusal, orange for a payment
// kept without its PDF. Every screen words its outcomes through this one place; console lines
// go through records/ConsoleLine.h. GUI thread only.
//
//   const Outcomes outcomes = Outcomes::of(this);
//   try { ... outcomes.success("Appartement ajouté avec succès!"); }
//   catch (const std::exception& error) { outcomes.failure("Erreur lors de l'ajout: ", error); }

#include <QColor>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>

namespace corvane::ui {
class SnackBarMessenger;
struct SnackBar;
}  // namespace corvane::ui

class QWidget;

namespace corvane::app {

class Outcomes {
 public:
  // Messages shown by `messenger`; none at all once it is gone.
  explicit Outcomes(ui::SnackBarMessenger* messenger);
  // The messenger of the page that holds `screen` (also from inside its sheets and dialogs).
  static Outcomes of(QWidget* screen);

  // Green, 4 s.
  void success(const QString& text) const;
  // Green, 2 s: a step confirmed on the way (the computed amount).
  void briefSuccess(const QString& text) const;
  // Green, 5 s, with `iconGlyph` before the text and the action "OUVRIR" running `open`.
  void successWithOpen(const QString& text, const QString& iconGlyph,
                       std::function<void()> open) const;
  // Red, 4 s: `text` as it stands (a refusal such as a missing field).
  void failure(const QString& text) const;
  // Red, 4 s: `prefix` followed by the error's own text.
  void failure(const QString& prefix, const std::exception& error) const;
  // Orange, 4 s.
  void warning(const QString& text) const;
  // The theme's plain message, 4 s: news that is neither a success nor a failure.
  void notice(const QString& text) const;

  static QColor successColour();
  static QColor failureColour();
  static QColor warningColour();

 private:
  void show(const ui::SnackBar& message) const;

  QPointer<ui::SnackBarMessenger> _messenger;
};

}  // namespace corvane::app
