// The application icon: opened from the bundle once and cached, never caching a failure.
#include <gtest/gtest.h>

#include <QtCore/QtGlobal>

#include "framework/Framework.h"
#include "shell/App.h"

// The embedded "pictures" resource of the application bundle.
int qInitResources_pictures();
int qCleanupResources_pictures();

TEST(AppIcon, IsNilAndRetriedWhileTheResourceIsMissingThenTheSameObjectOnceOpened) {
  qCleanupResources_pictures();
  EXPECT_EQ(AppIconBase_128(), nullptr);
  EXPECT_EQ(AppIconBase_128(), nullptr);

  qInitResources_pictures();
  Ref<Picture> icon = AppIconBase_128();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Width(), 128);
  EXPECT_EQ(icon->Height(), 128);
  EXPECT_EQ(AppIconBase_128(), icon);

  qCleanupResources_pictures();  // once opened, the bundle is not asked again
  EXPECT_EQ(AppIconBase_128(), icon);
  qInitResources_pictures();
}
