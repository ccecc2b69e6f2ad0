/*
 * Builds snack bars with a background colour and a display time chosen per kind of outcome and
 * passes them to the page's messenger. Each public method fixes colour and duration and funnels
 * into show(), which drops the message once the messenger is gone. The failure overload that takes
 * an error only appends the error's text to the prefix.
 */
#include "services/Outcomes.h"

#include <chrono>

#include "records/ErrorText.h"
#include "theme/StatusColors.h"
#include "ui/SnackBar.h"
#include "ui/SnackBarMessenger.h"

namespace corvane::app {

namespace {

using namespace std::chrono_literals;

// Default time for plain outcomes; brief successes get less, and those with an action get more,
// leaving time to press it.
constexpr auto kShownFor = 4s;
constexpr auto kBrieflyShownFor = 2s;
constexpr auto kWithOpenShownFor = 5s;

}  // namespace

Outcomes::Outcomes(ui::SnackBarMessenger* messenger) : _messenger(messenger) {}

Outcomes Outcomes::of(QWidget* screen) { return Outcomes(ui::SnackBarMessenger::of(screen)); }

void Outcomes::success(const QString& text) const {
  show(ui::SnackBar(text).withBackground(successColour()).withDuration(kShownFor));
}

void Outcomes::briefSuccess(const QString& text) const {
  show(ui::SnackBar(text).withBackground(successColour()).withDuration(kBrieflyShownFor));
}

void Outcomes::successWithOpen(const QString& text, const QString& iconGlyph,
                               std::function<void()> open) const {
  show(ui::SnackBar(text)
           .withBackground(successColour())
           .withDuration(kWithOpenShownFor)
           .withIcon(iconGlyph)
           .withAction(QStringLiteral("OUVRIR"), std::move(open)));
}

void Outcomes::failure(const QString& text) const {
  show(ui::SnackBar(text).withBackground(failureColour()).withDuration(kShownFor));
}

void Outcomes::failure(const QString& prefix, const std::exception& error) const {
  // Concatenated with no separator, so the prefix must carry its own punctuation and spacing.
  failure(prefix + errorText(error));
}

void Outcomes::warning(const QString& text) const {
  show(ui::SnackBar(text).withBackground(warningColour()).withDuration(kShownFor));
}

void Outcomes::notice(const QString& text) const {
  // No background is set, so the snack bar keeps its own default look.
  show(ui::SnackBar(text).withDuration(kShownFor));
}

void Outcomes::show(const ui::SnackBar& message) const {
  // _messenger is a QPointer, which becomes null when the messenger is destroyed, so outcomes
  // arriving later are dropped without a trace.
  if (_messenger) _messenger->show(message);
}

QColor Outcomes::successColour() { return StatusColors::green(); }
QColor Outcomes::failureColour() { return StatusColors::red(); }
QColor Outcomes::warningColour() { return StatusColors::orange(); }

}  // namespace corvane::app
