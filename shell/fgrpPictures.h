#pragma once
#include "framework/Framework.h"

// The picture file types that the application accepts as input.
namespace fgrpPictures {
extern Ref<FileType> pJpeg, pPng, pImageGif, pImagePict, pImageTiff, pImageXBmp;
extern std::vector<Ref<FileType>> pAllFileTypes;

void _Initialize();
Ref<FileType> Jpeg();
Ref<FileType> Png();
Ref<FileType> ImageGif();
Ref<FileType> ImagePict();
Ref<FileType> ImageTiff();
Ref<FileType> ImageXBmp();
// "image/jpeg;image/png;image/gif;image/pict;image/tiff;image/x-bmp"
String All();
}  // namespace fgrpPictures
