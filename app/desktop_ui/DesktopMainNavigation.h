#pragma once
// The navigation shell a successful sign-in opens: a 280-wide sidebar (brand, user card, the
// seven section rows, sign-out) beside the content area showing the selected section's screen,
// over the page background gradient. Only the shown section's screen exists: choosing another
// section discards it with its state and makes the chosen one afresh; choosing the shown one
// keeps it. The shell holds the profile map it was given and never touches the database's
// records; it follows the database's connection only, to say above the content, while the
// service cannot be reached, that the data shown is from the last connection.
// GUI thread only; it must sit in a ui::Navigator for the sign-out to bring back the sign-in page.

#include <qcoro/qcorotask.h>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "desktop_ui/Section.h"
#include "desktop_ui/SectionContext.h"
#include "platform/DocumentDatabase.h"

namespace corvane::app {

class NavigationRow;

class DesktopMainNavigation : public QWidget {
  Q_OBJECT

 public:
  explicit DesktopMainNavigation(QVariantMap userData, QWidget* parent = nullptr);

  const QVariantMap& profile() const { return userData; }
  int selectedIndex() const { return _selectedIndex; }
  // The screen of the section shown now.
  QWidget* currentScreen() const { return _shownScreen; }

  // The user card's texts for a profile map.
  static QString avatarLetter(const QVariantMap& userData);
  static QString nameLine(const QVariantMap& userData);
  // The line shown while the database is offline; empty while it is not.
  static QString offlineLine(const platform::ConnectionState& state);
  const QLabel* offlineLabel() const { return _offlineLine; }

 private:
  // The seven sections in index order; a screen joins the shell by its line here.
  static QList<Section> _sectionTable();
  QWidget* _buildSidebar();
  QWidget* _buildBrand();
  QWidget* _buildUserCard();
  QWidget* _buildSectionList();
  QWidget* _buildSignOutRow();
  QLabel* _buildOfflineLine();
  void _showConnection(const platform::ConnectionState& state);
  SectionContext _sectionContext();

  void _onItemTapped(int index);
  void _showSelectedSection();
  QCoro::Task<> _signOut();

  QVariantMap userData;
  int _selectedIndex = 0;
  QList<Section> _sections;
  QList<NavigationRow*> _rows;
  QWidget* _content = nullptr;
  QLabel* _offlineLine = nullptr;
  platform::ListenerRegistration _connection;
  QPointer<QWidget> _shownScreen;
  int _shownIndex = -1;
};

}  // namespace corvane::app
