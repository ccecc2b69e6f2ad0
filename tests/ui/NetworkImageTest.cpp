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
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    if (!QFile::exists(path)) {
      QImage image(4000, 3000, QImage::Format_RGB32);
      image.fill(Qt::darkCyan);
      EXPECT_TRUE(image.save(path, "JPEG"));
    }
    return QUrl::fromLocalFile(path).toString();
  }
  static bool loads(NetworkImage* image) {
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
  EXPECT_LE(image.image().width(), 314);
}

TEST_F(NetworkImageTest, PicturesThatGoAwayWhileTheyLoadLeaveTheOthersLoading) {
  const QString address = photo();
  for (int round = 0; round < 3; ++round) {
    std::vector<std::unique_ptr<NetworkImage>> leaving;
    for (int i = 0; i < 12; ++i)
      leaving.push_back(std::make_unique<NetworkImage>(address, Qt::red));
    // Some decoded, some decoding, some waiting for their turn, some not even downloaded.
    ASSERT_TRUE(loads(leaving.front().get()));
    leaving.clear();
  }
  NetworkImage last(address, Qt::red);
  EXPECT_TRUE(loads(&last));
}

TEST_F(NetworkImageTest, AMissingFileShowsTheBrokenPicture) {
  NetworkImage image(QUrl::fromLocalFile(folder.filePath(QStringLiteral("absent.jpg"))).toString(),
                     Qt::red);
  EXPECT_TRUE(UiDriver::waitUntil([&] { return image.status() == NetworkImage::Status::Failed; }));
  EXPECT_TRUE(image.image().isNull());
}

}  // namespace
