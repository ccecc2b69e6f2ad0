// The supporting documents' gallery with 50 photos of 12 megapixels (4000 × 3000 JPEG) in one
// month: from the choice of that month until every tile shows its picture, and the memory that
// takes above the same screen on a month without documents, at its peak during the loads and
// once they are done (target: under 100 MB). Also reported: the size of one photo file and the
// longest the event loop went without turning while the pictures came in.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include "BenchmarkTarget.h"
#include "SignedInScreen.h"
#include "TestBackend.h"
#include "UiDriver.h"
#include "WidgetBenchmark.h"
#include "desktop_comptabilite/DesktopComptabiliteScreen.h"
#include "desktop_comptabilite/JustificatifTile.h"
#include "desktop_comptabilite/JustificatifsGallery.h"
#include "desktop_comptabilite/JustificatifsGrid.h"
#include "desktop_comptabilite/ledger/DesktopComptabiliteScreenState.h"
#include "platform/Value.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"
#include "ui/NetworkImage.h"

namespace {

using namespace corvane;
using bench::BenchmarkTarget;
namespace keys = app::keys;

constexpr int kPhotos = 50;
const QString kEmptyMonth = QStringLiteral("03 Mars");
const QString kFullMonth = QStringLiteral("02 Février");

// A photo-like picture: smooth light over the frame with grain, which JPEG compresses about as
// much as a camera's photo (a few megabytes at 12 megapixels).
QByteArray photoJpeg() {
  QImage image(4000, 3000, QImage::Format_RGB32);
  QRandomGenerator grain(12);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int noise = static_cast<int>(grain.bounded(48));
      line[x] = qRgb((x / 16 + noise) % 256, (y / 12 + noise) % 256, ((x + y) / 28 + noise) % 256);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes;
}

class GalleryOnScreen {
 public:
  GalleryOnScreen() {
    user_ = bench::signInBenchUser(backend_, QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    storePhotos();
    screen_ = bench::showFilling<app::DesktopComptabiliteScreen>(window_);
    test::UiDriver::click(test::UiDriver::findButton(QStringLiteral("Justificatifs"), screen_));
  }

  // Shows the month without documents, then waits until its empty gallery is on screen.
  bool showEmptyMonth() {
    screen_->state()->_onMonthOrYearChanged(kEmptyMonth, true);
    return test::UiDriver::waitUntil([&] {
      return !gallery()->isLoadingJustificatifs() && gallery()->justificatifs().isEmpty() &&
             test::UiDriver::findLabel(QStringLiteral("Aucun justificatif"), screen_);
    });
  }
  double photoMegabytes() const { return photoBytes_ / (1024.0 * 1024.0); }
  void chooseFullMonth() { screen_->state()->_onMonthOrYearChanged(kFullMonth, true); }
  bool everyPictureShown() {
    return test::UiDriver::waitUntil(
        [&] {
          if (gallery()->isLoadingJustificatifs() || !gallery()->grid()) return false;
          const QList<QWidget*> tiles = gallery()->grid()->tiles();
          return tiles.size() == kPhotos &&
                 std::all_of(tiles.begin(), tiles.end(), [](QWidget* tile) {
                   const ui::NetworkImage* picture =
                       qobject_cast<app::JustificatifTile*>(tile)->picture();
                   return picture->status() == ui::NetworkImage::Status::Loaded &&
                          picture->isVisible();
                 });
        },
        std::chrono::minutes(2));
  }

 private:
  app::JustificatifsGallery* gallery() const { return screen_->gallery(); }

  void storePhotos() {
    const QByteArray photo = photoJpeg();
    photoBytes_ = photo.size();
    platform::ObjectStorage& storage = *app::services().storage;
    for (int i = 0; i < kPhotos; ++i) {
      const QString path = QStringLiteral("accounting_proofs/%1/2025/%2/%3_photo.jpg")
                               .arg(user_.uid, kFullMonth)
                               .arg(1739000000000 + i);
      test::await(storage.putData(path, photo, QStringLiteral("image/jpeg")));
      test::await(
          backend_.unrestricted().add(app::collections::kAccountingProofs,
                                      {{keys::kUserId, user_.uid},
                                       {keys::kYear, 2025},
                                       {keys::kMonth, kFullMonth},
                                       {keys::kImageUrl, test::await(storage.downloadUrl(path))},
                                       {keys::kStoragePath, storage.fullPath(path)},
                                       {keys::kTitle, QStringLiteral("Facture %1").arg(i + 1)},
                                       {keys::kCreatedAt, platform::serverTimestamp()}}));
    }
  }

  test::TestBackend backend_;
  platform::AuthUser user_;
  QWidget window_;
  app::DesktopComptabiliteScreen* screen_ = nullptr;
  qsizetype photoBytes_ = 0;
};

// The longest gap between two turns of the event loop while it lives: how long the screen
// stopped answering the user.
class StallWatch {
 public:
  StallWatch() {
    QObject::connect(&ticks_, &QTimer::timeout,
                     [this] { longest_ = std::max(longest_, since_.restart()); });
    since_.start();
    ticks_.start(1);
  }
  double longestMilliseconds() const { return static_cast<double>(longest_); }

 private:
  QTimer ticks_;
  QElapsedTimer since_;
  qint64 longest_ = 0;
};

void FiftyPhotosShown(benchmark::State& state) {
  GalleryOnScreen gallery;
  double peakAboveMB = 0;
  double settledAboveMB = 0;
  double longestStall = 0;
  for (auto _ : state) {
    if (!gallery.showEmptyMonth()) {
      state.SkipWithError("the empty month never showed");
      return;
    }
    const long before = bench::residentKilobytes();
    bench::resetPeakResident();
    const auto start = std::chrono::steady_clock::now();
    const StallWatch stalls;
    gallery.chooseFullMonth();
    if (!gallery.everyPictureShown()) {
      state.SkipWithError("the pictures never all showed");
      return;
    }
    longestStall = std::max(longestStall, stalls.longestMilliseconds());
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    peakAboveMB = std::max(peakAboveMB, (bench::peakResidentKilobytes() - before) / 1024.0);
    settledAboveMB = std::max(settledAboveMB, (bench::residentKilobytes() - before) / 1024.0);
  }
  state.counters["peak_above_MB"] = peakAboveMB;
  state.counters["settled_above_MB"] = settledAboveMB;
  state.counters["photo_MB"] = gallery.photoMegabytes();
  state.counters["longest_stall_ms"] = longestStall;
}
BENCHMARK(FiftyPhotosShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
const BenchmarkTarget kPeakTarget("FiftyPhotosShown", "peak_above_MB", 100);
const BenchmarkTarget kSettledTarget("FiftyPhotosShown", "settled_above_MB", 100);

}  // namespace
