// The picture file types: the group before and after it is built, every field of the six
// types, and which file names the registry then matches.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/Framework.h"
#include "shell/fgrpPictures.h"

namespace {
// Checks the group of six picture types behind fgrpPictures: the accessors give null and the list
// pAllFileTypes is empty until _Initialize runs, and the registry then matches paths against the
// type names joined in kAll. The group is shared by the whole process and no test takes it down,
// so order matters. The first test needs it unbuilt, while the later ones build it on demand
// through EnsureBuilt.
const String kAll = "image/jpeg;image/png;image/gif;image/pict;image/tiff;image/x-bmp";

// Built once for the suites after the first (which looks at the group before).
void EnsureBuilt() {
  // An empty list stands for "not built yet", so the later tests can run alone or in any order and
  // _Initialize still runs once.
  if (fgrpPictures::pAllFileTypes.empty()) fgrpPictures::_Initialize();
}
}  // namespace

// Runs first in the process: nothing has built the group yet.
TEST(PictureFileTypes, BeforeTheyAreBuiltTheGroupIsEmptyAndAllIsAlreadyTheFixedText) {
  // When tests are shuffled or repeated the group may exist already, and nothing here can undo
  // that, so the test is skipped.
  if (!fgrpPictures::pAllFileTypes.empty()) GTEST_SKIP() << "the group was built by an earlier test";
  for (auto accessor : {fgrpPictures::Jpeg, fgrpPictures::Png, fgrpPictures::ImageGif, fgrpPictures::ImagePict,
                        fgrpPictures::ImageTiff, fgrpPictures::ImageXBmp})
    EXPECT_EQ(accessor(), nullptr);
  EXPECT_EQ(fgrpPictures::All(), kAll);
  // The six names have 59 characters and the five semicolons between them make it 64.
  EXPECT_EQ(fgrpPictures::All().size(), 64u);
}

TEST(PictureFileTypes, TheSixTypesAreBuiltListedAndRegisteredInTableOrder) {
  EnsureBuilt();
  struct Expected {
    Ref<FileType> (*accessor)();
    const char *name, *extensions, *macType, *conformsTo, *uti;
  };
  const Expected table[] = {
      {fgrpPictures::Jpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "public.image, public.data", "public.jpeg"},
      {fgrpPictures::Png, "image/png", ".png", "PNGf", "public.image, public.data", "public.png"},
      {fgrpPictures::ImageGif, "image/gif", ".gif", "GIFf", ", public.data", "com.compuserve.gif"},
      {fgrpPictures::ImagePict, "image/pict", ".pict;.pic;.pct", "PICT", ", public.data", "com.apple.pict"},
      {fgrpPictures::ImageTiff, "image/tiff", ".jfx;.tif;.tiff", "TIFF", ", public.data", "public.tiff"},
      {fgrpPictures::ImageXBmp, "image/x-bmp", ".bmp;.dib", "BMPf", ", public.data", "com.microsoft.bmp"},
  };
  // Stops the test on a wrong count, because the loop below indexes the list up to 5.
  ASSERT_EQ(fgrpPictures::pAllFileTypes.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    const Expected& e = table[i];
    SCOPED_TRACE(e.name);
    Ref<FileType> type = e.accessor();
    ASSERT_NE(type, nullptr);
    // The accessor and the list must hand out the same object, in the order of the table.
    EXPECT_EQ(fgrpPictures::pAllFileTypes[i], type);
    EXPECT_EQ(type->Name, e.name);
    EXPECT_EQ(type->Extensions, e.extensions);
    EXPECT_EQ(type->MacType, e.macType);
    EXPECT_EQ(type->MacCreator, "");
    EXPECT_EQ(type->MIMEType, "");
    EXPECT_TRUE(type->Imported);
    EXPECT_EQ(type->ConformsTo, e.conformsTo);
    EXPECT_EQ(type->UTI, e.uti);
    EXPECT_TRUE(fw::FileTypeRegistry::IsRegistered(e.name));
  }
  EXPECT_EQ(fgrpPictures::All(), kAll);
}

TEST(PictureFileTypes, TheRegistryMatchesEveryExtensionOfTheGroupInAnyCaseAndNothingElse) {
  EnsureBuilt();
  struct Case {
    const char* path;
    bool matches;
  };
  // The refused names mark the limits: the whole extension has to fit (jpgx), the last one decides
  // (a.png.txt), a dot is needed (jpg), and so is a name before it (.png).
  const Case cases[] = {
      {"/in/scan.jfx", true},   {"/in/scan.tif", true},    {"/in/scan.TIFF", true}, {"/in/card.dib", true},
      {"/in/card.BMP", true},   {"/in/photo.jfif", true},  {"/in/photo.jpe", true}, {"/in/photo.JPG", true},
      {"/in/old.pic", true},    {"/in/old.pct", true},     {"/in/old.pict", true},  {"/in/a.png", true},
      {"/in/a.Gif", true},      {"/in/a.webp", false},     {"/in/a.txt", false},    {"/in/a.jpgx", false},
      {"/in/jpg", false},       {"/in/a.png.txt", false},  {"/in/.png", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fw::FileTypeRegistry::Matches(fgrpPictures::All(), c.path), c.matches) << c.path;

  // The open dialog's patterns offer the less common extensions too.
  std::vector<String> patterns = fw::FileTypeRegistry::Patterns(fgrpPictures::All());
  for (const char* p : {"*.jfx", "*.dib", "*.jfif", "*.jpe", "*.pic", "*.pct"})
    EXPECT_NE(std::find(patterns.begin(), patterns.end(), p), patterns.end()) << p;
}
