#pragma once
#include "framework/core/Types.h"

class FolderItem;
class Graphics;

// A raster picture: 32-bit pixels with alpha, a pixel size and a resolution in dpi.
class Picture {
 public:
  // The Picture.Formats codes of Save; 0 is none.
  enum Formats : Integer { Unknown = 0, PNG = 150, JPEG = 151, BMP = 350, GIF = 402, TIFF = 403 };

  // A new, fully transparent picture of width x height pixels; depth must be 32.
  // Throws OutOfMemoryException when the buffer cannot be had.
  Picture(Integer width, Integer height, Integer depth = 32);
  struct Impl;
  // Framework-internal: a picture around pixels that already exist (fw::PictureFromImage).
  explicit Picture(std::unique_ptr<Impl> impl);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // The picture in the file, or Nil when it cannot be read as a picture.
  static Ref<Picture> Open(const Ref<FolderItem>& file);
  // A picture resource of the application bundle by name, or Nil.
  static Ref<Picture> _OpenFromApp(const String& name);

  Integer Width() const;
  Integer Height() const;
  double HorizontalResolution() const;
  void HorizontalResolution(double dpi);
  double VerticalResolution() const;
  void VerticalResolution(double dpi);

  // The drawing context whose drawing changes this picture's pixels (the same one each call).
  Ref<class Graphics> Graphics();

  // Writes the picture to `file` in `format` with `quality` (-1 for the format's default,
  // else 0 to 100). Throws IOException (or another RuntimeException) when it cannot.
  void Save(const Ref<FolderItem>& file, Formats format, Integer quality = -1);

  Impl& _Impl() { return *impl_; }
  const Impl& _Impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  Ref<class Graphics> graphics_;
};
