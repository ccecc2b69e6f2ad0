#pragma once
// Section 0 of the shell: live totals of the user's apartments, owners, payments and receipts,
// the six-month revenue chart, the five most recent receipts, the update notice and two quick
// actions. It writes nothing; five live subscriptions feed it while it exists, and their
// results apply only while it is still shown. GUI thread only.

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <vector>

#include "desktop_ui/dashboard/DashboardFigures.h"
#include "platform/DocumentDatabase.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace corvane::ui {
class LineChart;
}

namespace corvane::app {

class DesktopStatCard;

class DesktopTableauDeBordScreen : public QWidget {
  Q_OBJECT

 public:
  // `onNavigate` shows a section of the shell by its index (the quick actions use 4 and 5).
  DesktopTableauDeBordScreen(QVariantMap userData, std::function<void(int)> onNavigate,
                             QWidget* parent = nullptr);

  const QString& userId() const { return _uid; }
  bool isLoadingStats() const { return _isLoadingStats; }
  bool isUpdateAvailable() const { return _isUpdateAvailable; }
  int apartmentCount() const { return _apartmentCount; }
  int ownerCount() const { return _ownerCount; }
  int paymentCount() const { return _paymentCount; }
  double totalRevenue() const { return _totalRevenue; }
  const QList<QVariantMap>& recentReceipts() const { return _recentReceipts; }
  const ui::LineChart* chart() const { return _chart; }

  // The left-axis text of a grid value: thousands with a "K" that fits the 40-wide band.
  static QString thousandsLabel(qreal value);

 private:
  QString _resolveUid() const;
  void _loadStats();
  void _setupFirebaseListeners();
  void _processReceiptsData(const QList<platform::DocumentSnapshot>& documents);
  void _onUpdateSnapshot(const platform::DocumentSnapshot& general);
  void _copyWebsite();
  bool _shown() const;

  QWidget* _buildHeader();
  QWidget* _buildUpdateNotice();
  QWidget* _buildStatistics();
  QWidget* _buildBottomRow();
  QWidget* _buildRevenuePanel();
  QWidget* _buildQuickActions();
  QWidget* _buildActivityPanel();
  QWidget* _activityRow(const QVariantMap& receipt, QWidget* parent) const;

  void _showStats();
  void _showChart();
  void _showRecentReceipts();

  QVariantMap userData;
  std::function<void(int)> onNavigate;

  int _apartmentCount = 0;
  int _ownerCount = 0;
  int _paymentCount = 0;
  double _totalRevenue = 0;
  bool _isLoadingStats = true;
  QString _uid;
  QList<QPointF> _revenueSpots;
  double _chartMaxY = 1000;
  QStringList _chartMonthLabels;
  QList<QVariantMap> _recentReceipts;
  bool _isUpdateAvailable = false;

  QWidget* _updateNotice = nullptr;
  QStackedWidget* _statistics = nullptr;
  QList<DesktopStatCard*> _cards;
  ui::LineChart* _chart = nullptr;
  QStackedWidget* _activity = nullptr;
  QVBoxLayout* _activityList = nullptr;
  std::vector<platform::ListenerRegistration> _subscriptions;
};

}  // namespace corvane::app
