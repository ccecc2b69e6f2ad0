#pragma once
// Section 3 of the shell, "Comptabilité": the header with "Export PDF", the choice of year and
// month, the row that adds a category, and two tabs, the first holding the ledger table whose
// amounts and descriptions are typed in place (each change saved at once), the second the
// month's supporting documents. The screen owns its ledger state, made when the shell shows the
// section and gone with it. Until the user's document has been read the table is disabled and
// says so. GUI thread only.

#include <qcoro/qcorotask.h>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace corvane::ui {
class Button;
class DropdownMenu;
class TextField;
}  // namespace corvane::ui

namespace corvane::app {

class DesktopComptabiliteScreenState;
class JustificatifsGallery;
class LedgerTable;
class LedgerTabs;
class SyncBadge;

class DesktopComptabiliteScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DesktopComptabiliteScreen(QWidget* parent = nullptr);

  DesktopComptabiliteScreenState* state() const { return _state; }
  JustificatifsGallery* gallery() const { return _gallery; }

 private:
  QWidget* buildHeader();
  QWidget* buildSelectionPanel();
  QWidget* buildAddRow(QWidget* parent);
  QWidget* buildTablePage();
  QWidget* buildDocumentsPage();
  void redraw();
  void onMonthChanged();
  // The badge says so and, once per run of failures, a red message shows the error.
  void showSaveFailure(const QString& errorText);
  void addTypedCategory();
  QCoro::Task<> _exportToPdf();

  DesktopComptabiliteScreenState* _state = nullptr;
  ui::DropdownMenu* _yearMenu = nullptr;
  ui::DropdownMenu* _monthMenu = nullptr;
  ui::DropdownMenu* _typeMenu = nullptr;
  ui::TextField* _newCategoryController = nullptr;
  ui::Button* _addButton = nullptr;
  SyncBadge* _syncBadge = nullptr;
  LedgerTabs* _tabs = nullptr;
  QStackedWidget* _pages = nullptr;
  QLabel* _loadStatus = nullptr;
  LedgerTable* _table = nullptr;
  JustificatifsGallery* _gallery = nullptr;
};

}  // namespace corvane::app
