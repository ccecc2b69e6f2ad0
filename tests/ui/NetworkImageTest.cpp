/*
 * Loads local JPEG files through NetworkImage by file URL and waits on its status to check the
 * decode size, that images destroyed at any stage of loading don't hold up later ones, and that
 * missing files end as Failed with a null image.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <vector>

#include "UiDriver.h"
#include "ui/NetworkImage.h"

using corvane::test::UiDriver;
using corvane::ui::NetworkImage;

namespace {

class NetworkImageTest : public testing::Test {
 protected:
  // A photo-sized JPEG file's address.
  QString photo() {
    // Writes a 4000 × 3000 JPEG once into the fixture's temporary folder and returns its file URL.
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    if (!QFile::exists(path)) {
      QImage image(4000, 3000, QImage::Format_RGB32);
      image.fill(Qt::darkCyan);
      EXPECT_TRUE(image.save(path, "JPEG"));
    }
    return QUrl::fromLocalFile(path).toString();
  }
  static bool loads(NetworkImage* image) {
    // Polls for Loaded for up to 20 seconds, returning false on timeout.
    return UiDriver::waitUntil([image] { return image->status() == NetworkImage::Status::Loaded; },
                               std::chrono::seconds(20));
  }

  QTemporaryDir folder;
};

TEST_F(NetworkImageTest, APhotoIsDecodedAtTheSizeThatCoversTheWidget) {
  NetworkImage image(photo(), Qt::red);
  image.resize(200, 235);
  ASSERT_TRUE(loads(&image));
  // 4:3 covering 200 × 235: 313 × 235, whatever the scaling rounds to.
  EXPECT_LE(image.image().height(), 236);
  EXPECT_GE(image.image().height(), 235);
  // Width may round up to 314 but no larger.
  EXPECT_LE(image.image().width(), 314);
}

TEST_F(NetworkImageTest, PicturesThatGoAwayWhileTheyLoadLeaveTheOthersLoading) {
  const QString address = photo();
  // Gone at once: some fetching, the others waiting for a turn. Gone after the first picture:
  // some decoded, some decoding, some still waiting.
  for (const bool afterFirstPicture : {false, true, false, true}) {
    std::vector<std::unique_ptr<NetworkImage>> leaving;
    for (int i = 0; i < 12; ++i)
      leaving.push_back(std::make_unique<NetworkImage>(address, Qt::red));
    // On alternate rounds the first image is allowed to load before all twelve are destroyed.
    if (afterFirstPicture) ASSERT_TRUE(loads(leaving.front().get()));
    leaving.clear();
  }
  NetworkImage last(address, Qt::red);
  // A fresh image must still load after the 48 destroyed ones.
  EXPECT_TRUE(loads(&last));
}

TEST_F(NetworkImageTest, MissingFilesShowTheBrokenPictureAndLeaveTheirTurns) {
  const QString absent =
      QUrl::fromLocalFile(folder.filePath(QStringLiteral("absent.jpg"))).toString();
  std::vector<std::unique_ptr<NetworkImage>> missing;
  for (int i = 0; i < 6; ++i) missing.push_back(std::make_unique<NetworkImage>(absent, Qt::red));
  for (const auto& image : missing) {
    EXPECT_TRUE(
        UiDriver::waitUntil([&] { return image->status() == NetworkImage::Status::Failed; }));
    EXPECT_TRUE(image->image().isNull());
  }
  // After six failures a real file still loads, so failed images must give up their turns.
  NetworkImage present(photo(), Qt::red);
  EXPECT_TRUE(loads(&present));
}

}  // namespace
