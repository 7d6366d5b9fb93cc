/*
 * Creates the picture file types from one table and keeps them in shared pointers and in a list.
 * _Initialize has to run before the accessors are of use, since they just return the pointers,
 * which are null until then. All is a fixed text and needs no set-up, so a change to the table
 * must be repeated there by hand.
 */
#include "shell/fgrpPictures.h"

namespace fgrpPictures {
Ref<FileType> pJpeg, pPng, pImageGif, pImagePict, pImageTiff, pImageXBmp;
std::vector<Ref<FileType>> pAllFileTypes;

namespace {
// In each row, property and accessor must belong to the same pointer: Build stores the new type
// through the first and then reads it back through the second to register it.
struct TypeRow {
  Ref<FileType>* property;
  Ref<FileType> (*accessor)();
  const char* name;
  const char* extensions;
  const char* macType;
  const char* conformsTo;
  const char* uti;
};

// The six types in building order; `All` names them in the same order.
const TypeRow kRows[] = {
    {&pJpeg, Jpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "public.image, public.data", "public.jpeg"},
    {&pPng, Png, "image/png", ".png", "PNGf", "public.image, public.data", "public.png"},
    {&pImageGif, ImageGif, "image/gif", ".gif", "GIFf", ", public.data", "com.compuserve.gif"},
    {&pImagePict, ImagePict, "image/pict", ".pict;.pic;.pct", "PICT", ", public.data", "com.apple.pict"},
    {&pImageTiff, ImageTiff, "image/tiff", ".jfx;.tif;.tiff", "TIFF", ", public.data", "public.tiff"},
    {&pImageXBmp, ImageXBmp, "image/x-bmp", ".bmp;.dib", "BMPf", ", public.data", "com.microsoft.bmp"},
};

void Build(const TypeRow& row) {
  *row.property = std::make_shared<FileType>();
  FileType& type = **row.property;
  type.Name = row.name;
  type.Extensions = row.extensions;
  type.MacType = row.macType;
  type.MacCreator = "";
  type.MIMEType = "";
  type.Imported = true;
  type.ConformsTo = row.conformsTo;
  type.UTI = row.uti;
  pAllFileTypes.push_back(*row.property);
  (void)row.accessor()->ToString();  // converting it to text registers it
}
}  // namespace

// Meant to run once: another run would replace the objects and append their entries to
// pAllFileTypes again.
void _Initialize() {
  for (const TypeRow& row : kRows) Build(row);
}

Ref<FileType> Jpeg() { return pJpeg; }
Ref<FileType> Png() { return pPng; }
Ref<FileType> ImageGif() { return pImageGif; }
Ref<FileType> ImagePict() { return pImagePict; }
Ref<FileType> ImageTiff() { return pImageTiff; }
Ref<FileType> ImageXBmp() { return pImageXBmp; }

String All() { return "image/jpeg;image/png;image/gif;image/pict;image/tiff;image/x-bmp"; }
}  // namespace fgrpPictures
