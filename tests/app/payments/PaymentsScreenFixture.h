#pragma once
// A signed-in user on the embedded store at 14 July 2026, and the payments section in a window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include <memory>

#include "TestBackend.h"
#include "TestClock.h"
#include "UiDriver.h"
#include "desktop_ui/cards/AnimatedPaymentCard.h"
#include "desktop_ui/payments/DesktopPaiementsScreen.h"
#include "platform/Value.h"
#include "theme/AppTheme.h"
#include "ui/LazyRecordView.h"
#include "ui/ModalDialog.h"
#include "ui/ModalRoute.h"
#include "ui/SearchField.h"
#include "ui/SnackBarMessenger.h"

namespace corvane::test {

class PaymentsScreenFixture : public testing::Test {
 protected:
  TestBackend backend;
  std::shared_ptr<TestClock> clock =
      std::make_shared<TestClock>(QDateTime(QDate(2026, 7, 14), QTime(9, 30)));
  platform::AuthUser user;
  QWidget window;
  QVBoxLayout* windowLayout = new QVBoxLayout(&window);
  app::DesktopPaiementsScreen* screen = nullptr;

  PaymentsScreenFixture() {
    app::AppTheme::darkTheme().applyTo(*qApp);
    backend.setClock(clock);
    user = backend.signInNewAccount(QStringLiteral("syndic@exemple.fr"), QStringLiteral("secret"));
    window.resize(1100, 900);
  }

  QString add(const QString& collection, QVariantMap values) {
    values.insert(QStringLiteral("userId"), user.uid);
    return await(backend.unrestricted().add(collection, values));
  }

  static QVariant stamp(qint64 seconds) {
    return QVariant::fromValue(platform::Timestamp{seconds, 0});
  }

  void open() {
    screen = new app::DesktopPaiementsScreen();
    windowLayout->addWidget(screen);
    UiDriver::showActive(&window);
    ASSERT_TRUE(UiDriver::waitUntil([this] { return !screen->isLoading(); }));
    settle();
  }

  // The store answers in order: once a later read of the same store is back, the screen's reads
  // started before it are answered too, and their results are applied with the events posted.
  void settle() {
    await(backend.database().runQuery(backend.database()
                                          .collection(QStringLiteral("apartments"))
                                          .query()
                                          .where(QStringLiteral("userId"), user.uid)));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  QList<app::AnimatedPaymentCard*> cards() const {
    QList<app::AnimatedPaymentCard*> shown;
    for (QWidget* card : screen->list()->builtCards()) {
      shown << static_cast<app::AnimatedPaymentCard*>(card);
    }
    return shown;
  }

  app::AnimatedPaymentCard* cardOf(const QString& id) const {
    return static_cast<app::AnimatedPaymentCard*>(screen->list()->cardFor(id));
  }

  QString message() const { return ui::SnackBarMessenger::of(screen)->currentText(); }

  bool waitForMessage(const QString& text) {
    return UiDriver::waitUntil([&] { return message() == text; });
  }

  // The button of the dialog on top, once it shows, not one of the same name under it.
  QAbstractButton* dialogButton(const QString& text) const {
    QAbstractButton* button = nullptr;
    UiDriver::waitUntil([&] {
      ui::ModalRoute* top = ui::ModalRoute::topmostOver(&window);
      return top && qobject_cast<ui::ModalDialog*>(top) &&
             (button = UiDriver::findButton(text, top));
    });
    return button;
  }

  void chooseOption(const QString& cardId, const QString& option) {
    UiDriver::click(cardOf(cardId));
    QAbstractButton* button = nullptr;
    ASSERT_TRUE(UiDriver::waitUntil([&] { return (button = UiDriver::findButton(option)); }));
    UiDriver::click(button);
  }
};

}  // namespace corvane::test
